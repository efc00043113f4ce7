#include "platform/Services.h"

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QTimer>

#include "platform/Drives.h"

namespace vt {
namespace {

QWidget* activeOwner()
{
    return QApplication::activeWindow();
}

void bringToFront(QMessageBox& box, bool foreground)
{
    if (foreground)
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

QString defaultTitle(const QString& title)
{
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

class RealMessages : public MessageService {
public:
    void message(const QString& text, const QString& title, bool foreground) override
    {
        QMessageBox box(QMessageBox::NoIcon, defaultTitle(title), text, QMessageBox::Ok, activeOwner());
        bringToFront(box, foreground);
        box.exec();
    }
    bool askYesNo(const QString& text, const QString& title, bool foreground) override
    {
        QMessageBox box(QMessageBox::NoIcon, defaultTitle(title), text, QMessageBox::Yes | QMessageBox::No,
                        activeOwner());
        bringToFront(box, foreground);
        return box.exec() == QMessageBox::Yes;
    }
    std::optional<QString> input(const QString& prompt, const QString& title, const QString& defaultText) override
    {
        bool ok = false;
        const QString text = QInputDialog::getText(activeOwner(), defaultTitle(title), prompt, QLineEdit::Normal,
                                                   defaultText, &ok);
        if (!ok)
            return std::nullopt;
        return text;
    }
};

QString hostStart(const QString& startPath)
{
    if (startPath.trimmed().isEmpty())
        return {};
    return toHostPath(startPath.trimmed());
}

class RealDialogs : public DialogService {
public:
    QString openFile(QWidget* owner, const QString& title, const QString& startPath, const QString& filter) override
    {
        return toVirtualPath(QFileDialog::getOpenFileName(owner, title, hostStart(startPath), filter));
    }
    QString saveFile(QWidget* owner, const QString& title, const QString& startPath, const QString& filter) override
    {
        return toVirtualPath(QFileDialog::getSaveFileName(owner, title, hostStart(startPath), filter, nullptr,
                                                          QFileDialog::DontConfirmOverwrite));
    }
    QString chooseFolder(QWidget* owner, const QString& title) override
    {
        return toVirtualPath(QFileDialog::getExistingDirectory(owner, title));
    }
    std::optional<QFont> chooseFont(QWidget* owner, const QFont& initial) override
    {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, initial, owner);
        if (!ok)
            return std::nullopt;
        return font;
    }
    std::optional<QColor> chooseColour(QWidget* owner, const QColor& initial) override
    {
        const QColor colour = QColorDialog::getColor(initial, owner);
        if (!colour.isValid())
            return std::nullopt;
        return colour;
    }
};

// The event loop's own timer.
class EventLoopTimer : public ClockTimer {
public:
    explicit EventLoopTimer(std::function<void()> action)
    {
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [action = std::move(action)] { action(); });
    }
    void start(int ms) override { timer_.start(ms); }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }
    int interval() const override { return timer_.interval(); }

private:
    QTimer timer_;
};

class RealClock : public Clock {
public:
    RealClock() { timer_.start(); }
    std::int64_t tickCount() override { return timer_.elapsed(); }
    void pumpEvents() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    void idle(std::int64_t deadline) override
    {
        // A short sleep keeps the wait from burning a core; events are still handled
        // every few milliseconds by the next pump.
        const std::int64_t left = deadline - tickCount();
        if (left > 0)
            QThread::msleep(static_cast<unsigned long>(std::min<std::int64_t>(left, 5)));
    }

private:
    QElapsedTimer timer_;
};

} // namespace

std::unique_ptr<ClockTimer> Clock::makeTimer(std::function<void()> action)
{
    return std::make_unique<EventLoopTimer>(std::move(action));
}

namespace {

class RealLauncher : public ProcessLauncher {
public:
    bool start(const QString& program, const QStringList& arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }
    bool startIn(const QString& program, const QStringList& arguments, const QString& workingFolder,
                 std::int64_t* processId) override
    {
        qint64 pid = 0;
        const bool started = QProcess::startDetached(program, arguments, workingFolder, &pid);
        if (processId)
            *processId = started ? pid : 0;
        return started;
    }
};

class RealBeeper : public Beeper {
public:
    void beep() override { QApplication::beep(); }
};

class RealProgramEnd : public ProgramEnd {
public:
    void endProgram(int code) override
    {
        // Every file the program keeps is written whole before this is called; the
        // process ends here without unwinding the windows.
        std::fflush(nullptr);
        std::_Exit(code);
    }
};

class RealScreen : public ScreenInfo {
public:
    QSize sizeTwips() override
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QSize pixels = screen ? screen->size() : QSize(1024, 768);
        return {pixels.width() * twipsPerPixelX(), pixels.height() * twipsPerPixelY()};
    }
    int twipsPerPixelX() override { return 15; }
    int twipsPerPixelY() override { return 15; }
};

Services& current()
{
    static Services s = realServices();
    return s;
}

} // namespace

Services realServices()
{
    static RealMessages messages;
    static RealDialogs dialogs;
    static RealClock clock;
    static RealLauncher launcher;
    static RealBeeper beeper;
    static RealProgramEnd programEnd;
    static RealScreen screen;
    return Services{&messages, &dialogs, &clock, &launcher, &beeper, &programEnd, &screen};
}

Services& services()
{
    return current();
}

void setServices(const Services& replacement)
{
    current() = replacement;
}

bool startProgramWithFile(const QString& virtualProgram, const QString& virtualFile)
{
    const QString name = virtualProgram.trimmed();
    // A bare program name (no drive, no folder) is looked up in PATH, as the
    // system's own start of a program would look it up.
    const bool bare = !name.contains(u'\\') && !name.contains(u':') && !name.contains(u'/');
    const QString program = bare ? name : toHostPath(name);
    if (program.isEmpty())
        return false;
    QStringList arguments;
    if (!virtualFile.isEmpty()) {
        // A web address or a name without a drive goes to the program as it is.
        const QString host = virtualFile.contains(u"://") ? QString() : toHostPath(virtualFile);
        arguments << (host.isEmpty() ? virtualFile : host);
    }
    return services().launcher->start(program, arguments);
}

void Beep()
{
    services().beeper->beep();
}

void EndProgram(int code)
{
    services().programEnd->endProgram(code);
}

} // namespace vt
