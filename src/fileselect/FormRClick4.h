#pragma once

#include <cstdint>

#include "platform/FormRegistry.h"

class QPushButton;

namespace vt {

// The list text's right-click menu: shows the list text at once in the main window,
// saves it, steps the list view's size up or down, and sets its font and colours.
// Only its close button closes it, so the size can be stepped several times.
class FormRClick4 : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormRClick4";
    FormRClick4();

    void CommandOpenSee_Click();
    void CommandToFile_Click();
    void CommandClose_Click();
    void CommandBig_Click();
    void CommandSmall_Click();
    void CommandSetFont_Click();

    // Keeps `size` within 1 to 3 (writing the kept value back) and applies it to the
    // selection window's list view.
    void SetListViewSize(int& size);

    QPushButton* CommandOpenSee = nullptr;
    QPushButton* CommandToFile = nullptr;
    QPushButton* CommandClose = nullptr;
    QPushButton* CommandBig = nullptr;
    QPushButton* CommandSmall = nullptr;
    QPushButton* CommandSetFont = nullptr;
};

} // namespace vt
