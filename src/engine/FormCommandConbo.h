#pragma once

#include <QString>

#include "platform/FormRegistry.h"

class QComboBox;
class QPushButton;

namespace vt {

// The command window: one action word of the command vocabulary, picked from the
// list or typed, executed at once on the main window by "実行". It stays open, so
// that several words can be executed in a row. Its list is filled when it loads,
// with the words loaded then; a word that is no longer loaded does nothing.
class FormCommandConbo : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormCommandConbo";
    FormCommandConbo();

    void Form_Load() override;
    void CommandDo_Click();

    // The preset loaders as the window offers them to the showing: each looks the
    // name up trimmed and upper-cased in the data folder.
    static void CallCommentSetting(QString& name);
    static void CallTextSetting(QString& name);
    static void CallPictureBackColor(QString& name);

    QComboBox* ComboCommandList = nullptr;
    QPushButton* CommandDo = nullptr;
};

} // namespace vt
