#include "apps/FormViewerDir.h"

#include <QPushButton>

#include "apps/FormEdit2.h"
#include "apps/FormRClick.h"
#include "apps/FormViewerSelect.h"
#include "platform/ControlFactory.h"

namespace vt {

// Offers the two 3D viewer program choosers. Each button runs the panel's chooser for NFF or WRL,
// then chosen() unloads this window and shows the popup again, owned by the panel.
FormViewerDir::FormViewerDir() : Form(QString::fromLatin1(kFormName))
{
    CommandNffView = controls::button(this, "CommandNffView", QStringLiteral("NFF"));
    CommandWRL = controls::button(this, "CommandWRL", QStringLiteral("WRL"));
    layOutViewerChoice(*this, CommandNffView, CommandWRL);
    connect(CommandNffView, &QPushButton::clicked, this, [this] { CommandNffView_Click(); });
    connect(CommandWRL, &QPushButton::clicked, this, [this] { CommandWRL_Click(); });
}

void FormViewerDir::CommandNffView_Click()
{
    forms().get<FormEdit2>().CommandPrismcastDirectry_Click();
    chosen();
}

void FormViewerDir::CommandWRL_Click()
{
    forms().get<FormEdit2>().CommandWrlDirectry_Click();
    chosen();
}

void FormViewerDir::chosen()
{
    // Runs after the chooser returns, so the choice is already in the settings record when the
    // popup comes back.
    forms().unload<FormViewerDir>();
    forms().get<FormRClick>().showOwned(&forms().get<FormEdit2>());
}

} // namespace vt
