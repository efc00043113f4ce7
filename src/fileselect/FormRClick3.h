#pragma once

#include <QStringList>

#include "platform/FormRegistry.h"

class QPushButton;

namespace vt {

// The file list's right-click menu: acts on the file last clicked in the selection
// window or on every file the list shows. A single delete keeps a backup in the
// shared one-level delete record, so a restore here or in the main window brings
// back the last file deleted by either.
class FormRClick3 : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormRClick3";
    FormRClick3();

    // Shows the clicked file alone as a list in the main window.
    void CommandOpen_Click();
    // The application panel on the clicked file.
    void CommandOpenEdit_Click();
    // Deletes the clicked file after a checked backup.
    void CommandDel1_Click();
    // Deletes every file the list shows, after a question that names their number.
    void CommandDelAll_Click();
    // Puts the last deleted file back.
    void CommandRecover_Click();
    void CommandRefresh_Click();
    void CommandClose_Click();

    QPushButton* CommandOpen = nullptr;
    QPushButton* CommandOpenEdit = nullptr;
    QPushButton* CommandDel1 = nullptr;
    QPushButton* CommandDelAll = nullptr;
    QPushButton* CommandRecover = nullptr;
    QPushButton* CommandRefresh = nullptr;
    QPushButton* CommandClose = nullptr;
};

// The question of delete-all for `count` files of `folder`.
QString deleteAllQuestion(const QString& folder, int count);

} // namespace vt
