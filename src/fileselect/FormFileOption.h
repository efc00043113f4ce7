#pragma once

#include "corewindows/PlaceholderWindow.h"

namespace vt {

// The file operations window on the files of the loaded list. Until it is built it
// only carries its caption.
class FormFileOption : public PlaceholderWindow {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormFileOption";
    FormFileOption();
};

} // namespace vt
