#pragma once

#include "apps/StyleKinds.h"
#include "platform/FormRegistry.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace vt {

// The kind word of the style kind the style window works on, for the run: the
// comment keyword in the vocabulary in force, "TEXT", "EDITTEXT" or "PICTBACKCOL".
QString presetKind();
void setPresetKind(const QString& kind);

// The style window: the font, back colour and text colour of one style kind (the
// comment, the text view, the editor view or the picture background). Every change
// goes into the settings record in memory and onto the windows of the kind at once;
// the exit button writes the record. The kind is presetKind(), which the window's
// openers set; the window never chooses it.
class FormSetFontAndColor : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormSetFontAndColor";
    FormSetFontAndColor();

    // The preset name list takes the comment font.
    void Form_Load() override;

    // What every opener does before the user acts: sets the kind, shows the
    // controls the kind has, puts its values on the samples and lists its five
    // preset names (the editor view has none: no list, no saving). The picture
    // background shows its back colour only.
    void prepareFor(StyleKind kind);

    // Font dialog for the kind; the chosen font is stored and shown at once.
    void CommandFont_Click();
    // Colour dialogs for the kind's back and text colour.
    void CommandBackColor_Click();
    void CommandForeColor_Click();
    // Back to the built-in values of the kind, stored and shown at once.
    void CommandReset_Click();
    // Saves the kind's values as a preset file under the name in Combo1.
    void CommandSaveAs_Click();
    // Writes the settings record and closes the window.
    void CommandExit_Click();

    QLabel* Label3 = nullptr;
    QPushButton* CommandFont = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* CommandBackColor = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* CommandForeColor = nullptr;
    QPushButton* CommandReset = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* CommandSaveAs = nullptr;
    QPushButton* CommandExit = nullptr;

private:
    void pickColour(bool back);
};

// Opens the style window for a kind: shown in front of the application panel (or of
// the main window while the panel is hidden), prepared for the kind.
FormSetFontAndColor& showStyleWindow(StyleKind kind);

} // namespace vt
