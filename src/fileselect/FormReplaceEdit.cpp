/*
 * Builds the directory-replacement window: a box for the text to find, a box for its replacement,
 * explanatory labels, and Replace, Undo and Exit buttons. It edits the selection window's list
 * text, not text of its own. Replace stores the current list text in the shared ReplaceEditState's
 * UndoCopy and writes back the text returned by SerchAndReplace. Undo writes UndoCopy back. While
 * ReplaceEditOpen is set, the selection window fills the two boxes with its marked text and its
 * current folder. Both ways of closing clear that flag.
 */
#include "fileselect/FormReplaceEdit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/PathText.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/StartUp.h"
#include "fileselect/FormSelectFile.h"
#include "platform/Controls.h"
#include "platform/ProgramStates.h"
#include "platform/Services.h"
#include "platform/Values.h"

namespace vt {
namespace {

// Plain-text, word-wrapped labels, so a long caption breaks onto a second line when given a taller
// box (450 twips for the second label).
QLabel* label(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* l = new QLabel(caption, parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    moveTwips(l, left, top, width, height);
    return l;
}

// Every button here is 720 x 375 twips; only its place varies.
QPushButton* button(QWidget* parent, const char* name, const QString& caption, int left, int top)
{
    return placedControl<QPushButton>(parent, name, caption, left, top, 720, 375);
}

// The text boxes line up with the labels: left 120 and width 6600, differing only in their top.
QLineEdit* textBox(QWidget* parent, const char* name, int top)
{
    return placedControl<QLineEdit>(parent, name, QString(), 120, top, 6600, 330);
}

} // namespace

ReplaceEditState& replaceEditState()
{
    // The state is read from programStates, not from a member, so the flag and the undo copy are
    // shared with the selection window.
    return programStates().get<ReplaceEditState>();
}

FormReplaceEdit::FormReplaceEdit() : Form(QString::fromLatin1(kFormName))
{
    setWindowTitle(QStringLiteral("ﾃﾞｨﾚｸﾄﾘｰの入れ替え"));
    resize(twipsToPixels(6840), twipsToPixels(2580));
    // The window is 6840 x 2580 twips, and each control is placed in twips.
    Label1[0] = label(this, QStringLiteral("ﾏｳｽを使い､ﾃｷｽﾄの中から変更部分を選択してください"), 120, 60, 6600, 255);
    Text1 = textBox(this, "Text1", 330);
    Label1[1] = label(this,
                      QStringLiteral("ﾏｳｽを使い､ﾃﾞｨﾚｸﾄﾘｰﾎﾞｯｸｽで新しいﾃﾞｨﾚｸﾄﾘｰを選んでください 又は直接変更したい文字を入力してください"),
                      120, 720, 6600, 450);
    Text2 = textBox(this, "Text2", 1200);
    Label1[2] = label(this, QStringLiteral("ﾄﾞﾗｲﾌﾞ記号 *：Vellumtroveを起動させたドライブに置き換わる"), 120, 1650, 5040, 255);
    Label1[3] = label(this, QStringLiteral("例：　c: を *:　に置きかえる。"), 120, 1920, 5040, 255);
    Label1[4] = label(this, QStringLiteral("ﾄﾞﾗｲﾌﾞ記号 ?：実行時にﾄﾞﾗｲﾌﾞを指定できる。"), 120, 2190, 5040, 255);
    CommandReplace = button(this, "CommandReplace", QStringLiteral("入替"), 5220, 1650);
    CommandUndo = button(this, "CommandUndo", QStringLiteral("復元"), 6000, 1650);
    CommandExit = button(this, "CommandExit", QStringLiteral("終了"), 6000, 2100);
    connect(CommandReplace, &QPushButton::clicked, this, [this] { CommandReplace_Click(); });
    connect(CommandUndo, &QPushButton::clicked, this, [this] { CommandUndo_Click(); });
    connect(CommandExit, &QPushButton::clicked, this, [this] { CommandExit_Click(); });
}

void FormReplaceEdit::Form_Load()
{
    createFolderWhenEmpty(shared().DataDir);
    SettingsRecord& record = DirecData();
    // The trimmed comment font name is written back into the record. When it is empty, the boxes
    // keep their default font and the edit-text fields are not trimmed.
    record.CommentFontName = TrimCrLfNull(record.CommentFontName);
    if (record.CommentFontName.isEmpty())
        return;
    // The boxes take the list text's style, so the marked text reads as it did there.
    record.EditTextFontName = TrimFixStr(record.EditTextFontName);
    record.EditTextFontSize = TrimFixStr(record.EditTextFontSize);
    for (QLineEdit* box : {Text1, Text2})
        applyFontTexts(box, record.EditTextFontName, record.EditTextFontSize);
}

void FormReplaceEdit::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    // However the window goes, the selection window stops handing it texts.
    replaceEditState().ReplaceEditOpen = false;
}

void FormReplaceEdit::CommandReplace_Click()
{
    FormSelectFile* select = forms().ifLoaded<FormSelectFile>();
    if (!select)
        return;
    ReplaceEditState& state = replaceEditState();
    // The list text is read with CRLF line ends. Each Replace overwrites UndoCopy, so Undo reaches
    // back only one replacement.
    const QString before = crLfText(select->Text1);
    state.UndoCopy = before;
    // With "c:" in Text1 and "*:" in Text2, the list's c: folders become *: folders, which the
    // labels describe as the start drive.
    setCrLfText(select->Text1, SerchAndReplace(before, Text1->text(), Text2->text()));
    Beep();
}

void FormReplaceEdit::CommandUndo_Click()
{
    const ReplaceEditState& state = replaceEditState();
    FormSelectFile* select = forms().ifLoaded<FormSelectFile>();
    // Nothing happens before any Replace (no copy) or without the selection window. UndoCopy is
    // not cleared, so a second Undo writes the same text again.
    if (!state.UndoCopy || !select)
        return;
    setCrLfText(select->Text1, *state.UndoCopy);
    Beep();
}

void FormReplaceEdit::CommandExit_Click()
{
    // The flag is cleared here as well as in Form_Unload, which covers closes that do not pass
    // through this button.
    replaceEditState().ReplaceEditOpen = false;
    forms().unload<FormReplaceEdit>();
}

} // namespace vt
