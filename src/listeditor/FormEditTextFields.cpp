// The list editor's fields: loading a row, the field operations, insert, undo, row
// steps, the rebuild of the view, the comment boxes and the file choosers; and the
// guidance: hover help, the highlight of the targets and the picture preview.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/PathText.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "corewindows/FormMessage.h"
#include "corewindows/HoverHelp.h"
#include "engine/PicturePreview.h"
#include "listeditor/FormEditText.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"
#include "platform/Values.h"
#include "ports/Ports.h"
#include "ports/SelectionListTextPort.h"

namespace vt {
namespace {

constexpr int kEsc = 27;

int leftTwips(const QWidget* control)
{
    return control->x() * kTwipsPerPixel;
}

int topTwips(const QWidget* control)
{
    return control->y() * kTwipsPerPixel;
}

} // namespace

// OptionNone is checked first and gives None. Otherwise the first checked button in the listed
// order gives its target. With no button checked at all, the result is Unselected, which is kept
// apart from an explicit None.
EditTarget FormEditText::chosenTarget() const
{
    if (OptionNone->isChecked())
        return EditTarget::None;
    const std::pair<QRadioButton*, EditTarget> options[] = {
        {OptionSelectMain, EditTarget::Main},       {OptionSelectWith, EditTarget::With},
        {OptionSelectComment, EditTarget::Comment}, {OptionSelectTextComment, EditTarget::CommentFile},
        {OptionSelectDelay, EditTarget::Delay},     {OptionSelectOption, EditTarget::Option},
    };
    for (const auto& [option, target] : options) {
        if (option->isChecked())
            return target;
    }
    return EditTarget::Unselected;
}

// ---- a row into the fields ----------------------------------------------------------------

void FormEditText::clearFields()
{
    // Every field is emptied and OptionNone is checked, so a row that lacks a field never keeps
    // the previous row's value.
    for (QCheckBox* check : {CheckMain, CheckWith, CheckDelay, CheckComment, CheckTextComment, CheckOption})
        check->setChecked(false);
    for (QLineEdit* edit : {TextFileName, TextSubFileName, TextWaitTime, TextCommentFileName})
        edit->clear();
    TextText->clear();
    ComboCommandList->setEditText(QString());
    TextBigger->clear();
    OptionNone->setChecked(true);
}

// The fields are cleared first, so an index with no entry leaves them all empty and the position
// label shows 0 rather than the index.
void FormEditText::showRow(std::int32_t row)
{
    clearFields();
    const ListEntry* entry = listEditor().row(row);
    if (entry) {
        const EditorRowFields f = fieldsOfRow(*entry);
        if (f.hasMain) {
            CheckMain->setChecked(true);
            TextFileName->setText(f.main);
        }
        if (f.hasWith) {
            CheckWith->setChecked(true);
            TextSubFileName->setText(f.with);
        }
        if (f.hasDelay) {
            CheckDelay->setChecked(true);
            TextWaitTime->setText(f.delay);
        }
        // A comment file wins over an inline comment. When a row has both, TextText stays empty
        // and TextBigger shows the file's contents, disabled so that they are not taken for an
        // editable comment.
        if (f.hasCommentFile) {
            CheckTextComment->setChecked(true);
            TextCommentFileName->setText(f.commentFile);
            setCrLfText(TextBigger, ReadTextFile(f.commentFile));
            TextBigger->setEnabled(false);
        } else if (f.hasComment) {
            CheckComment->setChecked(true);
            setCrLfText(TextText, f.comment);
            setCrLfText(TextBigger, f.comment);
            TextBigger->setEnabled(true);
        }
        if (f.hasOption) {
            CheckOption->setChecked(true);
            ComboCommandList->setEditText(f.option);
        }
    }
    // The preview follows the table's current row, not `row` itself.
    PictureInImage1();
    LabelYourPos->setText(QString::number(entry ? row : 0));
}

// ---- field operations ------------------------------------------------------------------------

void FormEditText::fieldOperation(FieldOperation operation)
{
    // All six field texts are gathered whatever the target is; apply picks the one the chosen
    // target needs.
    EditorFieldTexts fields;
    fields.main = TextFileName->text();
    fields.with = TextSubFileName->text();
    fields.comment = crLfText(TextText);
    fields.commentFile = TextCommentFileName->text();
    fields.delay = TextWaitTime->text();
    fields.option = ComboCommandList->currentText();
    // A false result means the table did not change: there is no beep and no rebuild.
    if (!listEditor().apply(operation, chosenTarget(), fields))
        return;
    Beep();
    finishChange();
}

void FormEditText::finishChange()
{
    // With always-update on, the view is rebuilt at once, which CommandUpdate_Click does only
    // while EditorTextMode is set. Otherwise the update button turns yellow to mark a pending
    // rebuild, and a finished rebuild turns it dark yellow again.
    if (CheckAllwaysUpdate->isChecked())
        CommandUpdate_Click();
    else
        setBackColor(CommandUpdate, kYellow);
}

void FormEditText::CommandAdd_Click()
{
    fieldOperation(FieldOperation::Add);
}

void FormEditText::CommandCut_Click()
{
    fieldOperation(FieldOperation::Cut);
}

void FormEditText::CommandCopy_Click()
{
    fieldOperation(FieldOperation::Copy);
}

void FormEditText::CommandPast_Click()
{
    fieldOperation(FieldOperation::Paste);
}

void FormEditText::CommandInsertLine_Click()
{
    // The insert's result is not checked, so it always beeps and finishes like a change.
    listEditor().insertLine();
    Beep();
    finishChange();
}

void FormEditText::CommandRecover_Click()
{
    if (!listEditor().undo())
        return;
    // Undo rebuilds directly instead of through finishChange. The always-update choice therefore
    // does not matter here, and the update button's colour is left as it was.
    if (shared().EditorTextMode) {
        WaitTime(100);
        rebuildView();
    }
    Beep();
}

void FormEditText::stepRow(int step)
{
    // An empty result means there is no row in that direction. Otherwise the caret is put at that
    // position in the list text with an empty selection, and the selection window's click handler
    // is run as if the user had clicked there.
    const std::optional<qsizetype> caret = listEditor().caretForStep(step);
    if (!caret)
        return;
    SelectionListTextPort& select = selectWindow();
    select.selectListText(*caret, 0);
    select.Text1_Click();
}

void FormEditText::CommandUp_Click()
{
    stepRow(-1);
}

void FormEditText::CommandDoun_Click()
{
    stepRow(+1);
}

void FormEditText::CommandUpdate_Click()
{
    // Only the editor's view is rebuilt: while the list text is the user's own, the
    // table must not be written over it.
    if (!shared().EditorTextMode)
        return;
    SelectionListTextPort& select = selectWindow();
    // The caret is taken before the rebuild and put back after it, because the list text is
    // cleared and rendered anew in between.
    const qsizetype caret = select.listCaret();
    rebuildView();
    setBackColor(CommandUpdate, kDarkYellow);
    select.selectListText(caret, 0);
}

void FormEditText::rebuildView()
{
    // Written and parsed again, the table takes the form every later save gives it.
    // When the scratch file cannot be written the table is shown as it stands.
    if (ArrayToStanderdFile()) {
        WaitTime(100);
        PutDataFromFileToArray();
    }
    // The view is cleared before it is rendered, so no text of the old view remains.
    selectWindow().clearListText();
    WaitTime(100);
    ArrayToEditorText();
}

void FormEditText::CheckAllwaysUpdate_Click()
{
    // The check box and its shape share one colour: dark yellow while on, yellow while off.
    const std::uint32_t colour = CheckAllwaysUpdate->isChecked() ? kDarkYellow : kYellow;
    setBackColor(CheckAllwaysUpdate, colour);
    setForeColor(ShapeAllwaysUpdate, colour);
}

// ---- the comment boxes and the choosers ----------------------------------------------------

void FormEditText::TextText_Change()
{
    // Only a non-blank comment is remembered. Clearing the box and pressing Esc therefore brings
    // back the last real comment, not an empty one.
    const QString text = crLfText(TextText);
    if (!stripBlanks(text).isEmpty())
        listEditor().LastCommentText = text;
    // Setting the same text again would only start the round of changes anew.
    if (crLfText(TextBigger) != text)
        setCrLfText(TextBigger, text);
}

void FormEditText::TextBigger_Change()
{
    // When the current row's fourth column names a .TXT file, in any case and without the comment
    // marker, TextBigger holds that file's contents and is not copied into TextText. For example,
    // "notes.txt" becomes "NOTES.TXT" upper-cased, contains ".TXT", and is not copied. Either way
    // the comment target is then chosen.
    const ListEntry* row = listEditor().currentRow();
    const bool commentFile =
        row && (*row)[3].toUpper().contains(QStringLiteral(".TXT")) && !holdsCommentMarker((*row)[3]);
    if (!commentFile) {
        const QString text = crLfText(TextBigger);
        if (crLfText(TextText) != text)
            setCrLfText(TextText, text);
    }
    OptionSelectComment->setChecked(true);
}

void FormEditText::TextText_KeyDown(int keyCode)
{
    if (keyCode == kEsc)
        setCrLfText(TextText, listEditor().LastCommentText);
}

void FormEditText::chooseFile(QLineEdit* target)
{
    // The dialog starts from the file chosen last with any of the three buttons. An empty result
    // means the dialog was cancelled, and both the box and the remembered name are left unchanged.
    const QString chosen =
        dialogs().openFile(this, QString(), FixDoubleYen(chooserFileName_), QStringLiteral("(*.*)|*.*"));
    if (chosen.isEmpty())
        return;
    chooserFileName_ = chosen;
    target->setText(chosen);
}

void FormEditText::CommandMainFileOpen_Click()
{
    chooseFile(TextFileName);
}

void FormEditText::CommandSab_Click()
{
    chooseFile(TextSubFileName);
}

void FormEditText::CommandFileComment_Click()
{
    chooseFile(TextCommentFileName);
}

// ---- guidance --------------------------------------------------------------------------------

void FormEditText::ShowMessageBalloon(int x, int y, const QString& text)
{
    // The balloon is tied to the selection window's widget, not to this window.
    showStayingBalloon(x, y, text, selectWindow().widget());
}

void FormEditText::startHighlight(bool withShapes, int x, int y, const QString& text)
{
    // If the timed balloon is not shown, nothing is highlighted and the timer is not started.
    if (!showTimedBalloon(x, y, text))
        return;
    // Only the Add hint raises the two frames above the other controls; the Cut, Copy and Paste
    // hint does not show them.
    if (withShapes) {
        for (QFrame* shape : Shape1) {
            shape->show();
            shape->raise();
        }
    }
    for (QLabel* label : LabelItem)
        label->setAutoFillBackground(true);
    // The six target buttons take the labels' background colour, so they stand out together with
    // the filled labels.
    for (QRadioButton* option : {OptionSelectMain, OptionSelectWith, OptionSelectComment, OptionSelectTextComment,
                                 OptionSelectDelay, OptionSelectOption})
        setBackColor(option, backColor(LabelItem[0]));
    // One second of highlight; a newer highlight meanwhile starts the second afresh.
    highlightTimer_->start(1000);
}

// Everything startHighlight set is undone: the labels lose their fill and the target buttons take
// Frame1's background again. The message balloon is hidden only if that window is already loaded,
// so it is not created here.
void FormEditText::endHighlight()
{
    highlightTimer_->stop();
    for (QLabel* label : LabelItem)
        label->setAutoFillBackground(false);
    for (QRadioButton* option : {OptionSelectMain, OptionSelectWith, OptionSelectComment, OptionSelectTextComment,
                                 OptionSelectDelay, OptionSelectOption})
        setBackColor(option, backColor(Frame1));
    for (QFrame* shape : Shape1)
        shape->hide();
    if (FormMessage* balloon = forms().ifLoaded<FormMessage>())
        balloon->hide();
}

void FormEditText::BlinkTargetField(int x, int y, const QString& text)
{
    startHighlight(false, x, y, text);
}

void FormEditText::BlinkAddTarget(int x, int y, const QString& text)
{
    startHighlight(true, x, y, text);
}

void FormEditText::CheckEnglishCommand_MouseMove()
{
    const QRect outer = outerTwips(*this);
    ShowMouseMessage(hintPosition(outer.left() + 100), hintPosition(outer.top() + 100),
                     QStringLiteral(" 標準コマンドは英語です。コマンドは[ｺﾏﾝﾄﾞ設定]で、自分で作った単語で定義できます\u3000"));
}

void FormEditText::CommandCut_MouseMove()
{
    // The hint appears only while no target is chosen. It is placed from the window's outer corner
    // plus the button's own position, 300 twips right of it and 100 above its top. Copy and Paste
    // reuse it.
    if (!OptionNone->isChecked())
        return;
    const QRect outer = outerTwips(*this);
    BlinkTargetField(hintPosition(outer.left() + leftTwips(CommandCut) + 300),
                     hintPosition(outer.top() + topTwips(CommandCut) - 100),
                     QStringLiteral("実行前に、対象となる項目を選んでください "));
}

void FormEditText::CommandCopy_MouseMove()
{
    CommandCut_MouseMove();
}

void FormEditText::CommandPast_MouseMove()
{
    CommandCut_MouseMove();
}

void FormEditText::CommandAdd_MouseMove()
{
    if (!OptionNone->isChecked())
        return;
    const QRect outer = outerTwips(*this);
    // The Add hint sits 1300 twips left of the button, and unlike the Cut hint it also shows the
    // two frames.
    BlinkAddTarget(hintPosition(outer.left() + leftTwips(CommandAdd) - 1300),
                   hintPosition(outer.top() + topTwips(CommandAdd) - 100),
                   QStringLiteral("実行前に、対象となる項目を選んでください\r\n黄色で囲まれたテキストが書き込まれる対象となります"));
}

void FormEditText::PictureInImage1()
{
    const ListEntry* row = listEditor().currentRow();
    // Only a row whose first column is a previewable picture is shown. Picture2 is made visible
    // for it, while Picture1 keeps the picture at its own size.
    if (!row || !isPreviewedPicture((*row)[0]))
        return;
    Picture2->show();
    previewPictureFile((*row)[0], *Picture1, *Picture2);
}

} // namespace vt
