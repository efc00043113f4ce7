#pragma once

#include <QRect>

namespace vt {

// Where the main window's [SendTo] button is, so that the Send window opens
// beside it.
class SendToButtonPort {
public:
    static constexpr const char* kFormName = "FormMain";
    virtual ~SendToButtonPort() = default;

    // The button's rectangle in screen coordinates.
    virtual QRect sendToButtonOnScreen() const = 0;
};

} // namespace vt
