/*
 * Builds the tree-search menu and turns each button into a call on the selection window's
 * FileSelectQuick, with a word, an "INC" or "EXC" choice and "DIR". The two select buttons leave
 * the result in the selection window's list text. The two see buttons go through seeNow, which
 * runs the same walk on an emptied list text, writes what it found to the dropped-list file and
 * opens that file in the main window, unloading the selection window. The exit button shows the
 * selection window again and then unloads this menu.
 */
#include "fileselect/FormRClick2.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "corewindows/FormStop.h"
#include "core/ListReader.h"
#include "core/PathText.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/StopToken.h"
#include "core/TextFiles.h"
#include "engine/CleareDisp.h"
#include "fileselect/DroppedPaths.h"
#include "fileselect/FormSelectFile.h"
#include "platform/Controls.h"
#include "platform/Services.h"
#include "ports/FileWindowsMainPort.h"
#include "ports/Ports.h"

namespace vt {
namespace {

// Makes a button of the menu's common size, 1200 by 375 twips, at the given place, owned by the
// given parent.
QPushButton* menuButton(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    moveTwips(b, left, top, 1200, 375);
    return b;
}

} // namespace

FormRClick2::FormRClick2() : Form(QString::fromLatin1(kFormName))
{
    setWindowTitle(QStringLiteral("ﾂﾘｰ検索"));
    setWindowFlag(Qt::Tool);
    resize(twipsToPixels(2640), twipsToPixels(2100));
    TextSerchWord = new QLineEdit(this);
    TextSerchWord->setObjectName(QStringLiteral("TextSerchWord"));
    moveTwips(TextSerchWord, 60, 60, 2160, 330);
    CommandExit = menuButton(this, "CommandExit", QStringLiteral("×"), 2250, 60);
    // The helper's 1200-twip width is replaced by a 330-twip square, so the close box fits just
    // right of the search box, which ends at 2220 twips.
    moveTwips(CommandExit, 2250, 60, 330, 330);
    CheckNotInclude = new QCheckBox(QStringLiteral("含まない"), this);
    CheckNotInclude->setObjectName(QStringLiteral("CheckNotInclude"));
    moveTwips(CheckNotInclude, 60, 450, 1200, 300);
    Label1 = new QLabel(QStringLiteral("ﾃﾞｨﾚｸﾄﾘｰ名も検索対象"), this);
    Label1->setTextFormat(Qt::PlainText);
    moveTwips(Label1, 60, 780, 2520, 270);
    CommandCheckAndSelect = menuButton(this, "CommandCheckAndSelect", QStringLiteral("検出/選ぶ"), 60, 1140);
    CommandCheckAndSee = menuButton(this, "CommandCheckAndSee", QStringLiteral("検出/すぐ見る"), 1320, 1140);
    CommandSelectAll = menuButton(this, "CommandSelectAll", QStringLiteral("全て/選ぶ"), 60, 1590);
    CommandSenShow = menuButton(this, "CommandSenShow", QStringLiteral("全て/すぐ見る"), 1320, 1590);
    connect(CommandCheckAndSelect, &QPushButton::clicked, this, [this] { CommandCheckAndSelect_Click(); });
    connect(CommandCheckAndSee, &QPushButton::clicked, this, [this] { CommandCheckAndSee_Click(); });
    connect(CommandSelectAll, &QPushButton::clicked, this, [this] { CommandSelectAll_Click(); });
    connect(CommandSenShow, &QPushButton::clicked, this, [this] { CommandSenShow_Click(); });
    connect(CommandExit, &QPushButton::clicked, this, [this] { CommandExit_Click(); });
}

void FormRClick2::Form_Load()
{
    SettingsRecord& record = DirecData();
    // The font name is trimmed in the shared settings record itself, so later readers of the
    // record get the trimmed name as well.
    record.EditTextFontName = TrimFixStr(record.EditTextFontName);
    applyFontTexts(TextSerchWord, record.EditTextFontName, QStringLiteral("9"));
}

QString FormRClick2::choice() const
{
    // Passed to FileSelectQuick as the choice: "EXC" when the box is ticked, "INC" otherwise.
    return CheckNotInclude->isChecked() ? QStringLiteral("EXC") : QStringLiteral("INC");
}

void FormRClick2::CommandCheckAndSelect_Click()
{
    forms().get<FormSelectFile>().FileSelectQuick(TextSerchWord->text(), choice(), QStringLiteral("DIR"));
}

void FormRClick2::CommandSelectAll_Click()
{
    // An empty word with "INC" is the same request CommandSenShow makes for the see-now side.
    forms().get<FormSelectFile>().FileSelectQuick(QString(), QStringLiteral("INC"), QStringLiteral("DIR"));
}

void FormRClick2::CommandCheckAndSee_Click()
{
    seeNow(TextSerchWord->text(), choice());
}

void FormRClick2::CommandSenShow_Click()
{
    seeNow(QString(), QStringLiteral("INC"));
}

void FormRClick2::seeNow(const QString& word, const QString& choice)
{
    FormSelectFile& select = forms().get<FormSelectFile>();
    // The list text is kept in CR-LF form before it is cleared, so a stopped walk can put it back
    // unchanged.
    const QString kept = crLfText(select.Text1);
    select.Text1->clear();
    select.FileSelectQuick(word, choice, QStringLiteral("DIR"));
    // A stopped search shows nothing and gives the list being built back.
    if (selectFileState().LastWalkStopped) {
        setCrLfText(select.Text1, kept);
        return;
    }
    const QString found = crLfText(select.Text1);
    if (found.trimmed().isEmpty())
        return;
    QString text = found;
    // A trailing CR-LF is cut so the written list has no empty last line: "a\r\nb\r\n" is written
    // as "a\r\nb".
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    if (!WriteTextFile(text, droppedListPath())) {
        messages().message(QStringLiteral("一時リストを書き込めませんでした。\r\n") + droppedListPath(), QString(), true);
        return;
    }
    // The lock info is saved before the selection window is unloaded; only then is the main window
    // shown, cleared and made to open the list just written.
    select.SaveLockInfo();
    forms().unload<FormSelectFile>();
    FileWindowsMainPort& main = port<FileWindowsMainPort>();
    main.widget()->show();
    main.tickThreeDView();
    CleareDisp(QString());
    main.openList(droppedListPath());
    // The stop request is cleared and the stop window unloaded after the list opens, so the next
    // walk does not begin already stopped.
    userStop().clear();
    forms().unload<FormStop>();
}

void FormRClick2::CommandExit_Click()
{
    // The selection window is shown again, with no owner, before this menu is unloaded.
    forms().get<FormSelectFile>().showOwned(nullptr);
    forms().unload<FormRClick2>();
}

} // namespace vt
