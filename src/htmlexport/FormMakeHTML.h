#pragma once

#include "corewindows/PlaceholderWindow.h"

namespace vt {

// The HTML export window, which turns the loaded list into a picture book of web
// pages. Until it is built it only carries its caption.
class FormMakeHTML : public PlaceholderWindow {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormMakeHTML";
    FormMakeHTML();
};

} // namespace vt
