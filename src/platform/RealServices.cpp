/*
 * Backs the message, dialog and beep services with Qt's widgets and hands them out as one Services
 * value. realServices() starts from platformServices() and replaces only the messages, dialogs and
 * beeper. Those three are function-local statics, so every call returns pointers to the same three
 * objects. Message boxes are owned by the active window and take the application name when no
 * title is given. File dialogs take and return virtual paths: the start path goes to the host form
 * on the way in, and the chosen name comes back to the virtual form.
 */
#include "platform/RealServices.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>

#include "platform/Drives.h"

namespace vt {
namespace {

QWidget* activeOwner()
{
    // Null when no window of the application is active; the dialog then opens without a parent.
    return QApplication::activeWindow();
}

void bringToFront(QMessageBox& box, bool foreground)
{
    // Only adds the stay-on-top flag; a box not asked for the foreground keeps Qt's default flags.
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
        // ok is false on Cancel, so an accepted empty text stays apart from a cancelled box.
        if (!ok)
            return std::nullopt;
        return text;
    }
};

QString hostStart(const QString& startPath)
{
    // A blank or whitespace-only start gives an empty folder, and the dialog opens on its own
    // default.
    if (startPath.trimmed().isEmpty())
        return {};
    return toHostPath(startPath.trimmed());
}

class RealDialogs : public DialogService {
public:
    QString openFile(QWidget* owner, const QString& title, const QString& startPath, const QString& filter) override
    {
        return toVirtualPath(QFileDialog::getOpenFileName(owner, title, hostStart(startPath), qtFileFilter(filter)));
    }
    QString chooseSaveFile(QWidget* owner, const QString& title, const QString& startPath,
                           const QString& filter) override
    {
        // The dialog's own question would be in English; the seam asks in Japanese.
        return toVirtualPath(QFileDialog::getSaveFileName(owner, title, hostStart(startPath), qtFileFilter(filter), nullptr,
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
        // Qt returns an invalid colour when the dialog is cancelled, which becomes nothing here.
        if (!colour.isValid())
            return std::nullopt;
        return colour;
    }
};

class RealBeeper : public Beeper {
public:
    void beep() override { QApplication::beep(); }
};

} // namespace

Services realServices()
{
    static RealMessages messages;
    static RealDialogs dialogs;
    static RealBeeper beeper;
    // Starting from the widget-free services carries the clock, launcher, program end and screen
    // over unchanged.
    Services real = platformServices();
    real.messages = &messages;
    real.dialogs = &dialogs;
    real.beeper = &beeper;
    return real;
}

} // namespace vt
