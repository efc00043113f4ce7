#pragma once

#include <array>
#include <memory>
#include <optional>

#include "core/ListEditorTable.h"
#include "platform/FormRegistry.h"
#include "platform/Services.h"
#include "ports/ListEditorPort.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace vt {

class PictureBox;
class SelectionListTextPort;

// The list editor. While it is open the selection window's list text shows the
// editor table as an aligned view; a click on a row loads the row into this
// window's fields, and the field operations change the table (see
// core/ListEditorTable.h), which is then rendered into the view again.
class FormEditText : public Form, public ListEditorPort {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormEditText";
    FormEditText();

    void Form_Load() override;
    // Closing the window while the view is shown puts the table's standard text into
    // the list text, so that the box never keeps a view nobody can convert.
    void Form_Unload(int& cancel) override;

    // ---- the view and the table -----------------------------------------------------------
    // Parses the list text into the table, renders the view and opens this window.
    // While the view is already shown it is rendered from the table instead.
    void TextConvertToEditorText();
    // The scratch file back into the table; false when the user stopped the parse
    // (the table stays).
    bool PutDataFromFileToArray();
    void ArrayToEditorText();
    // `madeText`, when given, is the table's standard text made already (by the save
    // a moment before), which is then not made a second time.
    void ArrayToStanderdText(const std::optional<QString>& madeText = std::nullopt);
    // False (and the user is told) when the scratch file could not be written: the
    // table must then not be parsed back from an old file.
    bool ArrayToStanderdFile();
    // Loads a row into the fields (the selection window's row click).
    void showRow(std::int32_t row);

    // ---- field editing ----------------------------------------------------------------------
    void CommandAdd_Click();
    void CommandCut_Click();
    void CommandCopy_Click();
    void CommandPast_Click();
    void CommandInsertLine_Click();
    void CommandRecover_Click();
    void CommandUp_Click();
    void CommandDoun_Click();
    // Rebuilds the editor's aligned view with the command words loaded now.
    void CommandUpdate_Click() override;
    void bringToFront() override;
    void CheckAllwaysUpdate_Click();
    void TextText_Change();
    void TextBigger_Change();
    void TextText_KeyDown(int keyCode);
    void CommandMainFileOpen_Click();
    void CommandSab_Click();
    void CommandFileComment_Click();

    // ---- modes and language -----------------------------------------------------------------
    void Command1_Click();
    void CommandEditOff_Click();
    void CommandStanderdText_Click(const std::optional<QString>& madeText = std::nullopt);
    void CheckEnglishCommand_Click();
    void CommandSetCommand_Click();

    // ---- guidance -----------------------------------------------------------------------------
    void ShowMessageBalloon(int x, int y, const QString& text);
    void BlinkTargetField(int x, int y, const QString& text);
    void BlinkAddTarget(int x, int y, const QString& text);
    void PictureInImage1();
    void CheckEnglishCommand_MouseMove();
    void CommandCut_MouseMove();
    void CommandCopy_MouseMove();
    void CommandPast_MouseMove();
    void CommandAdd_MouseMove();

    // The option words of the vocabulary in force into the option list.
    void fillCommandList();

    // The target the option buttons choose now.
    EditTarget chosenTarget() const;

    QFrame* Frame1 = nullptr;
    QCheckBox* CheckMain = nullptr;
    QCheckBox* CheckWith = nullptr;
    QCheckBox* CheckComment = nullptr;
    QCheckBox* CheckTextComment = nullptr;
    QCheckBox* CheckDelay = nullptr;
    QCheckBox* CheckOption = nullptr;
    QRadioButton* OptionSelectMain = nullptr;
    QRadioButton* OptionSelectWith = nullptr;
    QRadioButton* OptionSelectComment = nullptr;
    QRadioButton* OptionSelectTextComment = nullptr;
    QRadioButton* OptionSelectDelay = nullptr;
    QRadioButton* OptionSelectOption = nullptr;
    QRadioButton* OptionNone = nullptr;
    std::array<QLabel*, 6> LabelItem{};
    std::array<QFrame*, 2> Shape1{};
    // The main file of the entry being edited; the application launchers take their
    // file from it while the list text shows the editor's view.
    QLineEdit* TextFileName = nullptr;
    QLineEdit* TextSubFileName = nullptr;
    QPlainTextEdit* TextText = nullptr;
    QLineEdit* TextCommentFileName = nullptr;
    QLineEdit* TextWaitTime = nullptr;
    QComboBox* ComboCommandList = nullptr;
    QPlainTextEdit* TextBigger = nullptr;
    QPushButton* CommandMainFileOpen = nullptr;
    QPushButton* CommandSab = nullptr;
    QPushButton* CommandFileComment = nullptr;

    QLabel* LabelYourPos = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* LabelNom = nullptr;
    QPushButton* CommandAdd = nullptr;
    QPushButton* CommandCut = nullptr;
    QPushButton* CommandCopy = nullptr;
    QPushButton* CommandPast = nullptr;
    QPushButton* CommandInsertLine = nullptr;
    QPushButton* CommandRecover = nullptr;
    QPushButton* CommandUp = nullptr;
    QPushButton* CommandDoun = nullptr;
    QPushButton* CommandUpdate = nullptr;
    QCheckBox* CheckAllwaysUpdate = nullptr;
    QFrame* ShapeAllwaysUpdate = nullptr;

    QPushButton* Command1 = nullptr;
    QPushButton* CommandEditOff = nullptr;
    QPushButton* CommandStanderdText = nullptr;
    QCheckBox* CheckEnglishCommand = nullptr;
    QPushButton* CommandSetCommand = nullptr;

    // Holds the previewed picture at its own size (never shown).
    PictureBox* Picture1 = nullptr;
    PictureBox* Picture2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createFieldLines();
    void createButtons();
    void connectHandlers();
    void fieldOperation(FieldOperation operation);
    void finishChange();
    void stepRow(int step);
    void chooseFile(QLineEdit* box);
    void clearFields();
    void showLeavingHint();
    // The table through the scratch file and back, then into the view.
    void rebuildView();
    void startHighlight(bool withShapes, int x, int y, const QString& text);
    void endHighlight();
    SelectionListTextPort& selectWindow();

    // The file the three choosers start from: the one chosen last with any of them.
    QString chooserFileName_;
    std::unique_ptr<ClockTimer> highlightTimer_;
};

} // namespace vt
