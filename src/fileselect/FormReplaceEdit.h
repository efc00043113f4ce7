#pragma once

#include <array>
#include <optional>

#include <QString>

#include "platform/FormRegistry.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vt {

// The window-level values of the directory replacement; they outlive an unload.
struct ReplaceEditState {
    // Set while the window is open: the selection window then hands it the text
    // marked in the list text and the folder it moves to.
    bool ReplaceEditOpen = false;
    // The list text from before the last replacement of the run; nothing until a
    // replacement was made, so an early undo cannot empty the list text.
    std::optional<QString> UndoCopy;
};
ReplaceEditState& replaceEditState();

// Replaces one string by another throughout the selection window's list text,
// typically an old folder by a new one or a drive by a placeholder drive, with one
// level of undo.
class FormReplaceEdit : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormReplaceEdit";
    FormReplaceEdit();

    void Form_Load() override;
    void Form_Unload(int& cancel) override;
    void CommandReplace_Click();
    void CommandUndo_Click();
    void CommandExit_Click();

    // The string to find (marked in the list text) and its replacement (a folder
    // chosen in the folder list, or typed).
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* CommandReplace = nullptr;
    QPushButton* CommandUndo = nullptr;
    QPushButton* CommandExit = nullptr;
    std::array<QLabel*, 5> Label1{};
};

} // namespace vt
