#pragma once

#include "platform/FormRegistry.h"

class QPushButton;

namespace vt {

// The 3D View button's choice: starts the selected file in the WRL or the NFF
// viewer and closes.
class FormViewerSelect : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormViewerSelect";
    FormViewerSelect();

    void CommandWRLViewer_Click();
    void CommandPrismcaster_Click();

    QPushButton* CommandWRLViewer = nullptr;
    QPushButton* CommandPrismcaster = nullptr;
};

// The two viewer windows ("Viewer for") share one look: two buttons, one above the
// other.
void layOutViewerChoice(QWidget& window, QPushButton* upper, QPushButton* lower);

} // namespace vt
