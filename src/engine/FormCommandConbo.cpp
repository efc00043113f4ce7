/*
 * Builds the command window as a fixed tool window with an editable list and a run button, and
 * hands the chosen word to executeImmediateCommand. Form_Load applies the edit-text font from the
 * settings record and refills the list, and the click handler only passes the current text on. The
 * three static Call functions overwrite the given name with whatever the matching preset loader
 * returns.
 */
#include "engine/FormCommandConbo.h"

#include <QComboBox>
#include <QPushButton>

#include "core/CommandVocabulary.h"
#include "core/PathText.h"
#include "core/SettingsRecord.h"
#include "engine/ImmediateCommands.h"
#include "engine/StylePresets.h"
#include "platform/Controls.h"
#include "platform/WindowHints.h"

namespace vt {
namespace {

// Layout in twips.
constexpr int kWindowWidth = 4200;
constexpr int kWindowHeight = 600;
constexpr int kMargin = 60;
constexpr int kButtonWidth = 900;
constexpr int kRowHeight = 420;

} // namespace

FormCommandConbo::FormCommandConbo() : Form(QString::fromLatin1(kFormName))
{
    // A fixed tool window without a title.
    setFixedWindowFlags(*this, Qt::Tool);
    setWindowTitle(QString());
    setFixedSize(twipsToPixels(kWindowWidth), twipsToPixels(kWindowHeight));

    ComboCommandList = new QComboBox(this);
    ComboCommandList->setObjectName(QStringLiteral("ComboCommandList"));
    ComboCommandList->setEditable(true);
    // Typed words are executed, never added to the list.
    ComboCommandList->setInsertPolicy(QComboBox::NoInsert);
    // The list is 4200 - 900 - 3×60 = 3120 twips wide, from 60 to 3180. The button spans 3240 to
    // 4140, which leaves 60-twip gaps at the left, between the two controls and at the right.
    moveTwips(ComboCommandList, kMargin, kMargin, kWindowWidth - kButtonWidth - 3 * kMargin, kRowHeight);

    CommandDo = new QPushButton(QStringLiteral("実行"), this);
    CommandDo->setObjectName(QStringLiteral("CommandDo"));
    moveTwips(CommandDo, kWindowWidth - kButtonWidth - kMargin, kMargin, kButtonWidth, kRowHeight);
    connect(CommandDo, &QPushButton::clicked, this, [this] { CommandDo_Click(); });
}

void FormCommandConbo::Form_Load()
{
    const SettingsRecord& record = DirecData();
    applyFontTexts(ComboCommandList, TrimFixStr(record.EditTextFontName), TrimFixStr(record.EditTextFontSize));

    ComboCommandList->clear();
    // The loop is inclusive and fills slot order, from SlotStopSound up to four slots past
    // SlotPictBackCol1. The two auto-start words are appended after that range.
    for (int slot = SlotStopSound; slot <= SlotPictBackCol1 + 4; ++slot)
        ComboCommandList->addItem(commandWord(slot));
    ComboCommandList->addItem(commandWord(SlotListAutoStartOn));
    ComboCommandList->addItem(commandWord(SlotListAutoStartOff));
    // The first word is preselected, so clicking 実行 straight away executes it.
    ComboCommandList->setCurrentIndex(0);
}

void FormCommandConbo::CommandDo_Click()
{
    // On an editable combo, currentText is whatever the edit field holds. A typed word that is not
    // in the list is therefore executed as well.
    executeImmediateCommand(ComboCommandList->currentText());
}

void FormCommandConbo::CallCommentSetting(QString& name)
{
    name = loadCommentPreset(name);
}

void FormCommandConbo::CallTextSetting(QString& name)
{
    name = loadTextPreset(name);
}

void FormCommandConbo::CallPictureBackColor(QString& name)
{
    name = loadPictureBackPreset(name);
}

} // namespace vt
