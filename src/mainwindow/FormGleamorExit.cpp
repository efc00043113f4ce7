#include "mainwindow/FormGleamorExit.h"

#include <QFont>
#include <QPushButton>

#include "core/SettingsRecord.h"
#include "core/StartUp.h"
#include "mainwindow/ProgramStart.h"
#include "engine/MediaDisplay.h"
#include "mainwindow/FormMain.h"
#include "platform/Controls.h"
#include "platform/Services.h"
#include "platform/Values.h"
#include "platform/WindowHints.h"

namespace vt {
namespace {


} // namespace

FormGleamorExit::FormGleamorExit() : Form(QString::fromLatin1(kFormName))
{
    // A fixed dialog: no sizing, no minimise or maximise box.
    setFixedWindowFlags(*this, Qt::Dialog);
    setWindowTitle(QString());
    setFixedSize(twipsToPixels(kExitDialogWidthTwips), twipsToPixels(kExitDialogHeightTwips));
    // The stored font name; the font substitution maps it to the installed Japanese font.
    QFont dialogFont = font();
    dialogFont.setFamily(QStringLiteral("MS UI Gothic"));
    setFont(dialogFont);

    CommandEnd = new QPushButton(QStringLiteral("終了"), this);
    CommandEnd->setObjectName(QStringLiteral("CommandEnd"));
    setBackColor(CommandEnd, kGrey);
    CommandMainNormDisp = new QPushButton(QStringLiteral("標準表示"), this);
    CommandMainNormDisp->setObjectName(QStringLiteral("CommandMainNormDisp"));
    setBackColor(CommandMainNormDisp, kLightGreen);

    const int half = kExitDialogHeightTwips / 2;
    moveTwips(CommandEnd, 0, 0, kExitDialogWidthTwips, half);
    moveTwips(CommandMainNormDisp, 0, half, kExitDialogWidthTwips, kExitDialogHeightTwips - half);

    connect(CommandEnd, &QPushButton::clicked, this, [this] { CommandEnd_Click(); });
    connect(CommandMainNormDisp, &QPushButton::clicked, this, [this] { CommandMainNormDisp_Click(); });
}

void FormGleamorExit::CommandEnd_Click()
{
    SettingsRecord& record = DirecData();
    if (const FormMain* main = forms().ifLoaded<FormMain>()) {
        const QRect outer = outerTwips(*main);
        // A value that does not fit the 16-bit field leaves it as it was.
        assignInt16(record.FullLeft, outer.x());
        assignInt16(record.FullTop, outer.y());
        assignInt16(record.FullWidth, outer.width());
        assignInt16(record.FullHeight, outer.height());
    }
    // A record that cannot be written does not hold the program up.
    WriteDirecData();
    // This dialog is one of the windows unloaded here; its deletion waits until
    // this handler has returned, and nothing of it is touched after this point.
    UnloadAllForms();
    EndProgram(0);
}

void FormGleamorExit::CommandMainNormDisp_Click()
{
    forms().unload<FormGleamorExit>();
    FORMNORMALSIZE();
}

} // namespace vt
