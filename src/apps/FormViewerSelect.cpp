/*
 * Lets the 3D View button pick a viewer: each button starts the launcher file in the WRL or NFF
 * program field of the settings record, then unloads the window even when nothing was started.
 * layOutViewerChoice gives this window and the viewer-dir chooser the same tool-window frame and
 * geometry.
 */
#include "apps/FormViewerSelect.h"

#include <QPushButton>

#include "apps/ProgramLaunch.h"
#include "core/SettingsRecord.h"
#include "platform/ControlFactory.h"
#include "platform/Controls.h"
#include "platform/Values.h"

namespace vt {

void layOutViewerChoice(QWidget& window, QPushButton* upper, QPushButton* lower)
{
    window.setWindowFlag(Qt::Tool);
    window.setWindowTitle(QStringLiteral("Viewer for"));
    moveTwips(upper, 120, 120, 1200, 405);
    moveTwips(lower, 120, 645, 1200, 405);
    // Fixed at 1440 x 1170 twips: 120-twip margins around two 1200 x 405 buttons whose tops are
    // 525 apart.
    window.setFixedSize(twipsToPixels(1440), twipsToPixels(1170));
}

FormViewerSelect::FormViewerSelect() : Form(QString::fromLatin1(kFormName))
{
    CommandWRLViewer = controls::button(this, "CommandWRLViewer", QStringLiteral("WRL"));
    CommandPrismcaster = controls::button(this, "CommandPrismcaster", QStringLiteral("NFF"));
    layOutViewerChoice(*this, CommandWRLViewer, CommandPrismcaster);
    connect(CommandWRLViewer, &QPushButton::clicked, this, [this] { CommandWRLViewer_Click(); });
    connect(CommandPrismcaster, &QPushButton::clicked, this, [this] { CommandPrismcaster_Click(); });
}

void FormViewerSelect::CommandWRLViewer_Click()
{
    launchWithFile(DirecData().WrlDirectry, launcherFile());
    forms().unload<FormViewerSelect>();
}

void FormViewerSelect::CommandPrismcaster_Click()
{
    launchWithFile(DirecData().PrismcastDirectry, launcherFile());
    forms().unload<FormViewerSelect>();
}

} // namespace vt
