#pragma once

#include "corewindows/PlaceholderWindow.h"

namespace vt {

// The font and colour style window. Its controls come with the style presets; until
// then it is a placeholder that the comment menu and the application panel can
// place, show and unload.
class FormSetFontAndColor : public PlaceholderWindow {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormSetFontAndColor";
    FormSetFontAndColor();
};

} // namespace vt
