#pragma once

#include "platform/FormRegistry.h"

class QPushButton;

namespace vt {

// Asks which 3D viewer's program to choose: NFF or WRL. Either button runs the
// panel's chooser, closes this window and shows the popup again.
class FormViewerDir : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormViewerDir";
    FormViewerDir();

    void CommandNffView_Click();
    void CommandWRL_Click();

    QPushButton* CommandNffView = nullptr;
    QPushButton* CommandWRL = nullptr;

private:
    void chosen();
};

} // namespace vt
