#pragma once

#include "platform/FormRegistry.h"

namespace vt {

// The main window: the viewer of the picture book.
class FormMain : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormMain";
    FormMain();
};

} // namespace vt
