#pragma once

#include "platform/FormRegistry.h"

class QFrame;
class QPushButton;

namespace vt {

// The right-click menu of the file-operations window's file list: deletes or
// renames the file chosen in that list. It stays open after each action.
class FormRClick6 : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormRClick6";
    FormRClick6();

    void CommandDeleat_Click();
    void CommandRename_Click();
    void CommandClose_Click();

    QFrame* Frame2 = nullptr;
    QPushButton* CommandDeleat = nullptr;
    QPushButton* CommandClose = nullptr;
    QPushButton* CommandRename = nullptr;

private:
    // The chosen file's name in the file list, or "" when none is chosen (or the
    // list shows no folder of a drive).
    QString chosenFile() const;
    // The pressed button back to its colour after a beep and a moment; the file list
    // refreshed with `keep` chosen when it is there.
    void flash(QPushButton* button, const QString& keep);
    void refreshFileList(const QString& keep);
};

} // namespace vt
