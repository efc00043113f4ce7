#pragma once

namespace vt {

// What the application panels and their menu need of the selection window: to show
// it again (on its own, owned by no window), to bring it to the front if it is
// shown, and to open the style window for the editor view's font.
class SelectionPanelPort {
public:
    static constexpr const char* kFormName = "FormSelectFile";
    virtual ~SelectionPanelPort() = default;

    virtual void showUnowned() = 0;
    virtual void activateIfShown() = 0;
    virtual void CommandSetEditTextFont_Click() = 0;
};

} // namespace vt
