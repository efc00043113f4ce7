#pragma once

#include "platform/FormRegistry.h"

class QPushButton;

namespace vt {

// The small exit dialog the main window shows when it is closed in the full
// display: the way out of the program, or back to the normal display.
class FormGleamorExit : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormGleamorExit";
    FormGleamorExit();

    // "終了": keeps the main window's rectangle as the full-display one, writes the
    // settings record (the check-box states are not taken on this path), unloads the
    // other windows and ends the program.
    void CommandEnd_Click();
    // "標準表示": closes the dialog and returns the main window to the normal display.
    void CommandMainNormDisp_Click();

    QPushButton* CommandEnd = nullptr;
    QPushButton* CommandMainNormDisp = nullptr;
};

// The client size of the dialog, in twips.
inline constexpr int kExitDialogWidthTwips = 1020;
inline constexpr int kExitDialogHeightTwips = 720;

} // namespace vt
