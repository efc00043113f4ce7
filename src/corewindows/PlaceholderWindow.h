#pragma once

#include <QStringList>

#include "platform/FormRegistry.h"

class QLabel;

namespace vt {

// A window whose real content is not built yet: it carries its caption, so that
// the button that opens it shows something, and it records every time it is shown.
class PlaceholderWindow : public Form {
public:
    PlaceholderWindow(const char* formName, const QString& caption);

    QLabel* Label1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

// The names of the placeholder windows in the order they were shown.
QStringList& placeholderShowLog();

} // namespace vt
