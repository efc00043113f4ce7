#pragma once

#include "corewindows/PlaceholderWindow.h"

namespace vt {

// The directory replacement window. Until it is built it only carries its caption.
class FormReplaceEdit : public PlaceholderWindow {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormReplaceEdit";
    FormReplaceEdit();
};

// The editor of the extension table and of the search words. Until it is built it
// only carries its caption.
class FormWordSet : public PlaceholderWindow {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormWordSet";
    FormWordSet();
};

} // namespace vt
