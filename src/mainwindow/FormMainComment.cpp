// The main window's parts that belong to the comment and to the end of the program:
// the stamp marker of the comment on the picture, the exit button and the reset
// label.
#include "mainwindow/FormMain.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include "apps/FormEdit2.h"
#include "platform/PictureBox.h"
#include "platform/ProgramStates.h"
#include "platform/Values.h"

namespace vt {
namespace {

// The press point on the stamp marker, kept as the main window's own value.
struct MarkerPress {
    std::int16_t x = 0;
    std::int16_t y = 0;
};

MarkerPress& markerPress()
{
    return programStates().get<MarkerPress>();
}

} // namespace

// Hands the marker's mouse presses and moves to the main window, in twips.
class FormMain::MarkerMouse : public QObject {
public:
    MarkerMouse(FormMain* main, QLabel* marker) : QObject(marker), main_(main) { marker->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPointF at = mouse->position() * kTwipsPerPixel;
            main_->LabelComment_MouseDown(mouse->button(), at.x(), at.y());
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPointF at = mouse->position() * kTwipsPerPixel;
            main_->LabelComment_MouseMove(mouse->buttons(), at.x(), at.y());
            return true;
        }
        return false;
    }

private:
    FormMain* main_;
};

void FormMain::createCommentMarker()
{
    LabelComment = new QLabel(Picture2);
    LabelComment->setObjectName(QStringLiteral("LabelComment"));
    LabelComment->setTextFormat(Qt::PlainText);
    // The text stands at the top-left corner, where the stamp prints it.
    LabelComment->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LabelComment->hide();
    new MarkerMouse(this, LabelComment);
}

void FormMain::LabelComment_MouseDown(Qt::MouseButton button, double x, double y)
{
    Q_UNUSED(button);
    MarkerPress& press = markerPress();
    assignInt16(press.x, x);
    assignInt16(press.y, y);
}

void FormMain::LabelComment_MouseMove(Qt::MouseButtons buttons, double x, double y)
{
    if (buttons != Qt::MouseButtons(Qt::LeftButton))
        return;
    // The marker follows the pointer wherever it goes; the stamping that prints at
    // its place decides what to do with a place outside the picture.
    const MarkerPress& press = markerPress();
    const double left = x - press.x + pixelsToTwips(LabelComment->x());
    const double top = y - press.y + pixelsToTwips(LabelComment->y());
    LabelComment->move(twipsToPixels(left), twipsToPixels(top));
}

void FormMain::CommandExit_Click()
{
    forms().unload<FormMain>();
}

void FormMain::LabelReset_Click()
{
    forms().get<FormEdit2>().CommandClear_Click();
}

} // namespace vt
