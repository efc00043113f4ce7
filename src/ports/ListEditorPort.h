#pragma once

namespace vt {

// What the command word settings need of the list editor: its view follows the
// words just written, and it comes back in front when the settings close.
class ListEditorPort {
public:
    static constexpr const char* kFormName = "FormEditText";
    virtual ~ListEditorPort() = default;

    // Rebuilds the editor's view with the command words in force.
    virtual void CommandUpdate_Click() = 0;
    // Shows the editor, raised and active.
    virtual void bringToFront() = 0;
};

} // namespace vt
