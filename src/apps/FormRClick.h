#pragma once

#include <cstdint>

#include "platform/FormRegistry.h"

class QPushButton;

namespace vt {

// Clears the bits that tell the popup which button opened it.
void clearPopupFlags();
// Which buttons opened the popup (RClickFor bits); an opener puts its own alone.
void setPopupOpener(std::uint16_t buttons);

// The popup of the application panel's launchers and of the selection window's
// command-editor button: choose the program the button starts, open the style of
// its kind, or close. The shared RClickFor bits say which button opened it; it
// stays open after either action.
class FormRClick : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormRClick";
    FormRClick();

    // Shows or hides the two action buttons for the flags that are set (the last
    // set flag in the popup's order decides); with no flag set nothing changes.
    void SetVisible();
    // The program choice of every set flag, in the popup's order.
    void CommandSetApli_Click();
    // The style window of every set flag, in the popup's order.
    void CommandSetFontCol_Click();
    // Closes the popup and brings back the window that opened it.
    void CommandExit_Click();

    QPushButton* CommandSetApli = nullptr;
    QPushButton* CommandSetFontCol = nullptr;
    QPushButton* CommandExit = nullptr;
};

} // namespace vt
