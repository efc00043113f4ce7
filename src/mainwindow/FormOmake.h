#pragma once

#include "platform/FormRegistry.h"

class QRadioButton;

namespace vt {

// The comment window's menu: option buttons used as menu entries. A click on an
// entry acts at once; the erase entry closes the menu, the colour entry is cleared
// again so that it can be chosen once more.
class FormOmake : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormOmake";
    FormOmake();

    // Clears both entries.
    void Form_Load() override;

    // "コメント消去": closes the comment window, the style window and this menu.
    void Option1_Click();
    // "文字、背景色変更": opens the comment style in the style window at the menu's
    // own position; the menu stays open.
    void Option2_Click();

    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
};

} // namespace vt
