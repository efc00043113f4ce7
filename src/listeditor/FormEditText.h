#pragma once

#include "platform/FormRegistry.h"

class QLineEdit;

namespace vt {

// The list editor, which edits the selection window's list text entry by entry.
class FormEditText : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormEditText";
    FormEditText();

    // Rebuilds the editor's aligned view with the command words loaded now.
    void CommandUpdate_Click();

    // The main file of the entry being edited; the application launchers take their
    // file from it while the list text shows the editor's view.
    QLineEdit* TextFileName = nullptr;
};

} // namespace vt
