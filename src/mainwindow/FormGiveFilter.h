#pragma once

#include "platform/FormRegistry.h"
#include "mainwindow/ListSearch.h"
#include "ports/StyledWindows.h"

class QLineEdit;
class QPushButton;

namespace vt {

// Finds an entry of the loaded list whose main file path holds a word and shows
// it: from the top, forward or backward from the shown entry. Each search starts
// from the main window's counters; the caption tells "Got" or "Not Found".
class FormGiveFilter : public Form, public SearchWindowStyle {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormGiveFilter";
    FormGiveFilter();

    void Form_Load() override;
    void CommandFined_Click();
    void CommandNext_Click();
    void CommandBack_Click();

    // The word box takes the editor view's font; the window shows no colours of a style.
    void restyleFont(StyleKind kind, const QString& name, const QString& size) override;
    void restyleBack(StyleKind, std::uint32_t) override {}
    void restyleFore(StyleKind, std::uint32_t) override {}

    QLineEdit* TextFilter = nullptr;
    QPushButton* CommandFined = nullptr;
    QPushButton* CommandNext = nullptr;
    QPushButton* CommandBack = nullptr;

private:
    // The row found, or 0; the caption says "Not Found" then.
    int search(SearchDirection direction);
    // Makes the row the current entry and moves the main window's slider to it.
    void selectRow(int row);
};

} // namespace vt
