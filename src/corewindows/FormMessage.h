#pragma once

#include <memory>

#include "platform/FormRegistry.h"
#include "platform/Services.h"

class QLabel;

namespace vt {

// The hover-help balloon: one label in a small frameless window that stays on top,
// never takes the focus, and takes the size of its label.
class FormMessage : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormMessage";
    FormMessage();

    QLabel* LabelMessage1 = nullptr;

    // Puts the text into the label, lets the label take the size of its text, and
    // gives the window the label's size at left and top (twips, screen coordinates).
    void placeText(int left, int top, const QString& text);

    // Hides the balloon when it runs out; one timer on the program's clock,
    // restarted by each new balloon.
    std::unique_ptr<ClockTimer> hideTimer;
};

} // namespace vt
