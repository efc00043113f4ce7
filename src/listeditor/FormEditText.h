#pragma once

#include "platform/FormRegistry.h"

namespace vt {

// The list editor, which edits the selection window's list text entry by entry.
class FormEditText : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormEditText";
    FormEditText();

    // Rebuilds the editor's aligned view with the command words loaded now.
    void CommandUpdate_Click();
};

} // namespace vt
