#pragma once

#include "platform/FormRegistry.h"

class QLabel;

namespace vt {

// A window whose real content is not built yet: it carries its caption, so that
// the button that opens it shows something.
class PlaceholderWindow : public Form {
public:
    PlaceholderWindow(const char* formName, const QString& caption);

    QLabel* Label1 = nullptr;
};

} // namespace vt
