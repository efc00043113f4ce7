// The main window's file buttons: copy of the shown file into the base folder under
// the typed head name and serial, delete with a one-level undo, and restore; and the
// picture menu that a right click on the picture opens.
#include "mainwindow/FormMain.h"

#include <cmath>

#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

#include "core/ListModel.h"
#include "core/PathText.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "engine/FormOption.h"
#include "engine/MediaDisplay.h"
#include "engine/PlayState.h"
#include "engine/ShowEntry.h"
#include "core/DeleteRecord.h"
#include "mainwindow/FormRClick5.h"
#include "mainwindow/FormRightLeftNorm.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"
#include "platform/Services.h"

namespace vt {
namespace {

// The serial after `text`: the number at the start of the text plus one, at least
// three digits with leading zeros ("099" gives "100", "abc" gives "001").
QString nextSerial(const QString& text)
{
    const double next = Val(text) + 1;
    const long long value = std::llround(next);
    QString digits = QString::number(value < 0 ? -value : value).rightJustified(3, u'0');
    return value < 0 ? u'-' + digits : digits;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->resize(l->sizeHint());
    return l;
}

QPushButton* fileButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->resize(b->sizeHint());
    return b;
}

} // namespace

// Hands right-button releases on a picture box to the main window.
class FormMain::PictureMouseFilter : public QObject {
public:
    PictureMouseFilter(FormMain* main, PictureBox* picture) : QObject(picture), main_(main), picture_(picture)
    {
        picture->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == picture_ && event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint at = mouse->position().toPoint();
            if (picture_ == main_->Picture3)
                main_->Picture3_MouseUp(mouse->button(), at.x(), at.y());
            else if (mouse->button() == Qt::RightButton)
                openPictureMenu(*main_, *picture_, at.x(), at.y());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    FormMain* main_;
    PictureBox* picture_;
};

void FormMain::createFileControls()
{
    // The layout places the copy-name row and the buttons; they are made here only
    // when it has not made them.
    if (!Label5)
        Label5 = label(Frame3, "Label5", QStringLiteral("ｺﾋﾟｰ先は\"") + shared().BaseDir + u'\\');
    if (!Label6)
        Label6 = label(Frame3, "Label6", QStringLiteral("_"));
    if (!Label7)
        Label7 = label(Frame3, "Label7", QStringLiteral(".* \""));
    if (!CommandCopy)
        CommandCopy = fileButton(Frame3, "CommandCopy", QStringLiteral("ｺﾋﾟｰ"));
    if (!CommandDeleate)
        CommandDeleate = fileButton(Frame3, "CommandDeleate", QStringLiteral("削除"));
    if (!CommandRecov)
        CommandRecov = fileButton(Frame3, "CommandRecov", QStringLiteral("復元"));
    for (QPushButton* b : {CommandCopy, CommandDeleate, CommandRecov})
        setBackColor(b, kGrey);
    TextHeadName->setText(QStringLiteral("MyPicture"));
    TextNum->setText(QStringLiteral("001"));

    connect(CommandCopy, &QPushButton::clicked, this, [this] { CommandCopy_Click(); });
    connect(CommandDeleate, &QPushButton::clicked, this, [this] { CommandDeleate_Click(); });
    connect(CommandRecov, &QPushButton::clicked, this, [this] { CommandRecov_Click(); });
    connect(TextHeadName, &QLineEdit::textChanged, this, [this] { TextHeadName_Change(); });
    new PictureMouseFilter(this, Picture3);
}

void FormMain::TextHeadName_Change()
{
    TextNum->setText(QStringLiteral("001"));
}

void FormMain::CommandCopy_Click()
{
    if (!entryShown())
        return;
    setBackColor(CommandCopy, kGreen);
    const QString source = TextFileName->text().trimmed();
    const QString extension = fileNameExtension(source);
    const QString head = TextHeadName->text().trimmed();
    const QString serial = TextNum->text();
    const bool serialBlank = serial.trimmed().isEmpty();

    QString name = serialBlank ? head : head + u'_' + serial;
    if (!extension.isEmpty())
        name += u'.' + extension;
    const QString destination = shared().BaseDir + u'\\' + name;

    // The typed parts become one file name directly in BaseDir: nothing in them may
    // lead elsewhere.
    QString problem;
    if ((head.isEmpty() && serialBlank) || !isPlainNamePart(head) || !isPlainNamePart(serial)
        || !isPlainNamePart(extension) || GetParentFolder(destination) != shared().BaseDir + u'\\')
        problem = QStringLiteral("ｺﾋﾟｰ先の名前に使えない文字が含まれています。");
    else if (isSameFile(source, destination))
        problem = QStringLiteral("表示中のファイルがｺﾋﾟｰ先と同じファイルなので、ｺﾋﾟｰしません。");
    else if (!copyFileChecked(source, destination))
        problem = QStringLiteral("ｺﾋﾟｰできませんでした。\r\n") + source + QStringLiteral("\r\n→ ") + destination;
    if (!problem.isEmpty()) {
        messages().message(problem);
        setBackColor(CommandCopy, kGrey);
        return;
    }

    if (!serialBlank)
        TextNum->setText(nextSerial(serial));
    if (playState().AutoPagingRunning != True)
        Beep();
    WaitTime(300);
    setBackColor(CommandCopy, kGrey);
}

void FormMain::CommandDeleate_Click()
{
    if (!entryShown())
        return;
    setBackColor(CommandDeleate, kGreen);
    const DeleteResult result = deleteWithBackup(TextFileName->text());
    if (result.outcome != DeleteOutcome::Deleted) {
        const QString message = deleteOutcomeMessage(result.outcome);
        if (!message.isEmpty())
            messages().message(message);
        setBackColor(CommandDeleate, kGrey);
        return;
    }

    // The viewers let go of the deleted file. The second player, the CD window and
    // a playing WAV sound are left as they are.
    if (playState().WebShown == True)
        navigateWebBrowser(QString());
    stopAnimePlayback();
    Text1->clear();
    Picture3->setPicture(QImage());
    Picture2->setPicture(QImage());

    Beep();
    WaitTime(100);
    setBackColor(CommandDeleate, kGrey);
}

void FormMain::CommandRecov_Click()
{
    const std::optional<DeleteRecordEntry> record = readDeleteRecord();
    if (!record)
        return;
    shared().SelectedFileName = record->deletedPath;
    setBackColor(CommandRecov, kGreen);
    const RestoreResult result = restoreLastDeleted();
    if (result.outcome != RestoreOutcome::Restored) {
        const QString message = restoreOutcomeMessage(result.outcome);
        if (!message.isEmpty())
            messages().message(message);
        setBackColor(CommandRecov, kGrey);
        return;
    }
    TakeMainAction(listModel().currentIndex());
    Beep();
    WaitTime(100);
    setBackColor(CommandRecov, kGrey);
}

void FormMain::Picture3_MouseUp(Qt::MouseButton button, int x, int y)
{
    if (button == Qt::RightButton) {
        openPictureMenu(*this, *Picture3, x, y);
        return;
    }
    // Any other button: a click on the picture stops automatic paging and shows its
    // window, and in a maximised window brings up the navigation bar.
    if (playState().AutoPagingRunning == True) {
        FormOption& paging = forms().get<FormOption>();
        paging.CommandStop_Click();
        paging.showOwned(this);
    }
    if (isMaximized()) {
        FormRightLeftNorm& bar = forms().get<FormRightLeftNorm>();
        bar.showOwned(this);
        bar.HScroll1->setFocus();
    }
}

} // namespace vt
