#pragma once

#include "platform/FormRegistry.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vt {

// The folder list's right-click menu: searches the whole tree below the selection
// window's folder, for every file the filter shows or for the files whose full path
// holds (or lacks) a word, into the list text or shown at once in the main window.
class FormRClick2 : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormRClick2";
    FormRClick2();

    void Form_Load() override;
    void CommandCheckAndSelect_Click();
    void CommandCheckAndSee_Click();
    void CommandSelectAll_Click();
    void CommandSenShow_Click();
    void CommandExit_Click();

    QLineEdit* TextSerchWord = nullptr;
    QCheckBox* CheckNotInclude = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* CommandCheckAndSelect = nullptr;
    QPushButton* CommandCheckAndSee = nullptr;
    QPushButton* CommandSelectAll = nullptr;
    QPushButton* CommandSenShow = nullptr;
    QPushButton* CommandExit = nullptr;

private:
    QString choice() const;
    // Runs the walk on an emptied list text and shows what it found in the main
    // window; a stopped walk or an empty result shows nothing.
    void seeNow(const QString& word, const QString& choice);
};

} // namespace vt
