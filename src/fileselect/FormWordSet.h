#pragma once

#include "platform/FormRegistry.h"

class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace vt {

// Which file the table editor edits; the selection window's two setting buttons
// set one and clear the other before they show it.
struct WordSetState {
    bool WordSetExtType = false;   // DataDir\ExtType.dat
    bool WordSetSerchWord = false; // DataDir\SerchWordList.txt
};
WordSetState& wordSetState();

// Edits the extension table or the search-word list as free text, saves it and
// brings the program's tables up to date at once, or puts the default file back.
class FormWordSet : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormWordSet";
    FormWordSet();

    // Fills the text with the file being edited.
    void Form_Load() override;
    // Saves the text and applies it: the extension table and the captions of the
    // selection window's extension boxes, or the word filter's list.
    void CommandDo_Click();
    // Deletes the file, has the default one written and shows it; the tables in
    // force change only when that text is saved.
    void CommandReset_Click();
    void CommandExit_Click();

    QPlainTextEdit* Text1 = nullptr;
    QFrame* Frame2 = nullptr;
    QPushButton* CommandDo = nullptr;
    QPushButton* CommandReset = nullptr;
    QPushButton* CommandExit = nullptr;
};

} // namespace vt
