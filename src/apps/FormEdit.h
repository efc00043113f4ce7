#pragma once

#include "corewindows/PlaceholderWindow.h"

namespace vt {

// The item editor of the current entry. Until it is built it only carries its
// caption, so that the buttons that open it show a window of that name.
class FormEdit : public PlaceholderWindow {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormEdit";
    FormEdit();
};

} // namespace vt
