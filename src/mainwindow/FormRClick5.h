#pragma once

#include "platform/FormRegistry.h"

class QFrame;
class QPushButton;

namespace vt {

class FormMain;

// The picture's right-click menu: actions on the entry being shown. It stays open
// after an action until its close button; a later right click moves and shows the
// same window again.
class FormRClick5 : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormRClick5";
    FormRClick5();

    // Replaces the main file of the current entry (in the list table in memory only)
    // by a file chosen in the open dialog and shows the entry again. A cancelled
    // dialog shows the entry's own file again.
    void CommandOpenSee_Click();
    // Saves the main window's text view under a chosen name. The name proposed is
    // the shown file only for a text entry; an existing file is replaced only after
    // the user agrees.
    void CommandSave_Click();
    // The main window's delete and restore.
    void CommandDeleat_Click();
    void CommandRecover_Click();
    // The item editor, owned by the main window.
    void CommandOpenEdit_Click();
    // The automatic paging window, owned by the main window.
    void CommandShowAutoRun_Click();
    // Unloads the menu.
    void CommandClose_Click();

    QFrame* Frame2 = nullptr;
    QPushButton* CommandOpenSee = nullptr;
    QPushButton* CommandSave = nullptr;
    QPushButton* CommandDeleat = nullptr;
    QPushButton* CommandRecover = nullptr;
    QPushButton* CommandOpenEdit = nullptr;
    QPushButton* CommandShowAutoRun = nullptr;
    QPushButton* CommandClose = nullptr;
};

// Shows the picture menu where the click was on the screen (the click point is in
// pixels inside the picture), owned by the main window.
void openPictureMenu(FormMain& main, QWidget& picture, int x, int y);

// The name the save proposes for the shown entry's main file: the file itself when
// it is a text entry, otherwise the same name with the extension ".txt", so that
// accepting the proposal never writes text over a picture or another medium.
QString proposedTextSaveName(const QString& mainFile);

} // namespace vt
