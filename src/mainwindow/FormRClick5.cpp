/*
 * Builds the picture's right-click menu: one panel of seven stacked buttons, each wired to a
 * handler. Some handlers act on the list table's current entry through the file dialogs, with a
 * filter for any file. Open writes the chosen path into the entry's first field and shows it
 * again; save writes the main window's text view. The rest pass control to the main window or to
 * windows it owns. openPictureMenu places and shows the registered instance, and the close button
 * unloads it.
 */
#include "mainwindow/FormRClick5.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "apps/FormEdit.h"
#include "core/ListModel.h"
#include "core/PathText.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "engine/FormOption.h"
#include "engine/MediaKinds.h"
#include "engine/ShowEntry.h"
#include "mainwindow/FormMain.h"
#include "platform/Controls.h"
#include "platform/Services.h"

namespace vt {
namespace {

QPushButton* menuButton(QWidget* parent, const char* name, const QString& caption, int top)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Each button is 330 twips high and the next starts 360 twips lower, leaving a 30-twip gap
    // (60, 420, 780, …).
    moveTwips(b, 60, top, 1080, 330);
    return b;
}

// The current entry's row of the list table, or nothing without a shown list.
ListEntry* currentEntry()
{
    return listModel().currentEntry();
}

const QString kAnyFile = QStringLiteral("(*.*)|*.*");

} // namespace

FormRClick5::FormRClick5() : Form(QString::fromLatin1(kFormName))
{
    setWindowFlag(Qt::Tool);
    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::Panel);
    CommandOpenSee = menuButton(Frame2, "CommandOpenSee", QStringLiteral("Open"), 60);
    CommandSave = menuButton(Frame2, "CommandSave", QStringLiteral("Save"), 420);
    CommandDeleat = menuButton(Frame2, "CommandDeleat", QStringLiteral("削除"), 780);
    CommandRecover = menuButton(Frame2, "CommandRecover", QStringLiteral("復元"), 1140);
    CommandOpenEdit = menuButton(Frame2, "CommandOpenEdit", QStringLiteral("ｴﾃﾞｨﾀｰ"), 1500);
    CommandShowAutoRun = menuButton(Frame2, "CommandShowAutoRun", QStringLiteral("Auto"), 1860);
    CommandClose = menuButton(Frame2, "CommandClose", QString(), 2220);
    // The captionless close button is cut to a 150-twip strip at 2220, ending at 2370, inside the
    // 2430-twip panel.
    moveTwips(CommandClose, 60, 2220, 1080, 150);
    moveTwips(Frame2, 0, 0, 1200, 2430);
    // The window's client area takes the panel's pixel size, so nothing lies outside the panel.
    resize(Frame2->size());

    connect(CommandOpenSee, &QPushButton::clicked, this, [this] { CommandOpenSee_Click(); });
    connect(CommandSave, &QPushButton::clicked, this, [this] { CommandSave_Click(); });
    connect(CommandDeleat, &QPushButton::clicked, this, [this] { CommandDeleat_Click(); });
    connect(CommandRecover, &QPushButton::clicked, this, [this] { CommandRecover_Click(); });
    connect(CommandOpenEdit, &QPushButton::clicked, this, [this] { CommandOpenEdit_Click(); });
    connect(CommandShowAutoRun, &QPushButton::clicked, this, [this] { CommandShowAutoRun_Click(); });
    connect(CommandClose, &QPushButton::clicked, this, [this] { CommandClose_Click(); });
}

void FormRClick5::CommandOpenSee_Click()
{
    ListEntry* entry = currentEntry();
    if (!entry)
        return;
    FormMain& main = forms().get<FormMain>();
    const QString proposed = FixDoubleYen((*entry)[0]);
    QString chosen = dialogs().openFile(this, QString(), proposed, kAnyFile);
    // A cancel leaves the proposed name, so the entry is shown again as it was.
    if (chosen.isEmpty())
        chosen = proposed;
    main.TextFileName->setText(chosen);
    // Without a shown entry, only the main window's name box changes and the list table is left
    // alone.
    if (main.entryShown()) {
        (*entry)[0] = chosen;
        // Showing the current index again reads the field just replaced.
        TakeMainAction(listModel().currentIndex());
    }
}

QString proposedTextSaveName(const QString& mainFile)
{
    // An empty name stays empty and so proposes nothing.
    if (mainFile.isEmpty() || classifyMainFile(mainFile).flags.KindText == True)
        return mainFile;
    const qsizetype slash = mainFile.lastIndexOf(u'\\');
    const qsizetype dot = mainFile.lastIndexOf(u'.');
    // The dot counts only after the last backslash: "C:\p\a.jpg" becomes "C:\p\a.txt", while
    // "C:\d.v\f" has its dot before the slash and becomes "C:\d.v\f.txt".
    const QString stem = dot > slash ? mainFile.left(dot) : mainFile;
    return stem + QStringLiteral(".txt");
}

void FormRClick5::CommandSave_Click()
{
    const ListEntry* entry = currentEntry();
    const QString proposed = proposedTextSaveName(entry ? FixDoubleYen((*entry)[0]) : QString());
    const QString chosen = dialogs().saveFile(this, QString(), proposed, kAnyFile);
    // A cancelled dialog writes nothing.
    if (chosen.isEmpty())
        return;
    FormMain& main = forms().get<FormMain>();
    QString text = main.Text1->toPlainText();
    // CRLF goes to LF first so it is not doubled later, then lone CRs become LF, then every LF
    // becomes CRLF: "a\r\nb\rc" is written as "a\r\nb\r\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    WriteTextFile(text, chosen);
}

void FormRClick5::CommandDeleat_Click()
{
    forms().get<FormMain>().CommandDeleate_Click();
}

void FormRClick5::CommandRecover_Click()
{
    forms().get<FormMain>().CommandRecov_Click();
}

void FormRClick5::CommandOpenEdit_Click()
{
    FormMain& main = forms().get<FormMain>();
    forms().get<FormEdit>().showOwned(&main);
}

void FormRClick5::CommandShowAutoRun_Click()
{
    FormMain& main = forms().get<FormMain>();
    forms().get<FormOption>().showOwned(&main);
}

void FormRClick5::CommandClose_Click()
{
    forms().unload<FormRClick5>();
}

void openPictureMenu(FormMain& main, QWidget& picture, int x, int y)
{
    FormRClick5& menu = forms().get<FormRClick5>();
    // The click point, in pixels inside the picture, becomes the menu's top-left corner on the
    // screen.
    menu.move(picture.mapToGlobal(QPoint(x, y)));
    menu.showOwned(&main);
}

} // namespace vt
