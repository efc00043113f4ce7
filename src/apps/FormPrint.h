#pragma once

#include "platform/FormRegistry.h"

class QLabel;
class QPushButton;

namespace vt {

// The printing hint that the item editor shows beside itself: a short advice and an
// exit button. (The paint programs the hint once embedded do not exist here.)
class FormPrint : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormPrint";
    FormPrint();

    // Unloads the hint.
    void CommandExit_Click();

    QLabel* Label1 = nullptr;
    QPushButton* CommandExit = nullptr;
};

} // namespace vt
