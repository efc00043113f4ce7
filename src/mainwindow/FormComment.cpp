#include "mainwindow/FormComment.h"

#include <cmath>

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include "core/PathText.h"
#include "core/SettingsRecord.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/FormOmake.h"
#include "platform/Controls.h"
#include "platform/ProgramStates.h"
#include "platform/Values.h"

namespace vt {
namespace {

// The label sits 100 twips in from the window's left and top edges, and the window
// leaves as much again below and to the right of it.
constexpr int kMarginTwips = 100;
// A press must travel further than this before the window follows the pointer, so
// that a click does not nudge it.
constexpr double kDragThresholdTwips = 10;

// Hands the label's mouse events to the window's handlers, in twips.
class LabelMouse : public QObject {
public:
    LabelMouse(FormComment* owner, QLabel* label) : QObject(label), owner_(owner) { label->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPointF at = mouse->position() * kTwipsPerPixel;
            owner_->Label1_MouseDown(mouse->button(), at.x(), at.y());
            return true;
        }
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPointF at = mouse->position() * kTwipsPerPixel;
            owner_->Label1_MouseMove(mouse->buttons(), at.x(), at.y());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const QPointF at = mouse->position() * kTwipsPerPixel;
            owner_->Label1_MouseUp(mouse->button(), at.x(), at.y());
            return true;
        }
        default:
            return false;
        }
    }

private:
    FormComment* owner_;
};

} // namespace

FormComment::FormComment() : Form(QString::fromLatin1(kFormName))
{
    setWindowTitle(QString());
    Label1 = new QLabel(QStringLiteral("ｺｺﾆ コメント"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    // Transparent: the window's back colour is the comment's background.
    Label1->setAutoFillBackground(false);
    Label1->adjustSize();
    moveTwips(Label1, kMarginTwips, kMarginTwips, pixelsToTwips(Label1->width()), pixelsToTwips(Label1->height()));
    new LabelMouse(this, Label1);
}

FormComment::DragState& FormComment::dragState()
{
    return programStates().get<DragState>();
}

void FormComment::Form_Load()
{
    const SettingsRecord& record = DirecData();
    applyFontTexts(Label1, TrimFixStr(record.CommentFontName), TrimFixStr(record.CommentFontSize));
    const QColor back = colourFromText(TrimFixStr(record.CommentBackColor));
    if (back.isValid())
        setBackColor(this, colourToBgr(back));
    const QColor fore = colourFromText(TrimFixStr(record.CommentForeColor));
    if (fore.isValid())
        setForeColor(Label1, colourToBgr(fore));
    Label1->move(twipsToPixels(kMarginTwips), twipsToPixels(kMarginTwips));
    // The label's size follows its font; the window follows the label.
    Label1_Change();
    raise();
}

void FormComment::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    // The menu is owned by this window. Its unload only hides it and deletes it
    // later, so this is safe even while the menu's own handler erases the comment.
    forms().unload<FormOmake>();
}

void FormComment::Form_Resize()
{
    Label1->move((width() - Label1->width()) / 2, (height() - Label1->height()) / 2);
}

void FormComment::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

void FormComment::setCaption(const QString& text)
{
    caption_ = text;
    // A label breaks lines at LF; a CR left in would show as a stray mark.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    Label1->setText(shown);
    Label1_Change();
}

CommentLook FormComment::look() const
{
    return {Label1->font(), foreColor(Label1), backColor(this), Label1->text(), Label1->size()};
}

void FormComment::restyleFont(StyleKind kind, const QString& name, const QString& size)
{
    if (kind != StyleKind::Comment)
        return;
    applyFontTexts(Label1, name, size);
    // The label's size follows its font; the window follows the label.
    Label1_Change();
}

void FormComment::restyleBack(StyleKind kind, std::uint32_t bgr)
{
    if (kind == StyleKind::Comment)
        setBackColor(this, bgr);
}

void FormComment::restyleFore(StyleKind kind, std::uint32_t bgr)
{
    if (kind == StyleKind::Comment)
        setForeColor(Label1, bgr);
}

void FormComment::Label1_Change()
{
    Label1->adjustSize();
    // The window is sized by its client area here, so the frame (outer minus client)
    // needs no arithmetic: the client gets the label and the margins.
    const QPoint topLeft = frameGeometry().topLeft();
    const int margin = twipsToPixels(2 * kMarginTwips);
    resize(Label1->width() + margin, Label1->height() + margin);
    if (frameGeometry().topLeft() != topLeft)
        move(topLeft);
    Form_Resize();
}

void FormComment::Label1_MouseDown(Qt::MouseButton button, double x, double y)
{
    Q_UNUSED(button);
    DragState& state = dragState();
    state.armed = true;
    assignInt16(state.pressX, x);
    assignInt16(state.pressY, y);
}

void FormComment::Label1_MouseMove(Qt::MouseButtons buttons, double x, double y)
{
    const DragState& state = dragState();
    if (buttons == Qt::MouseButtons(Qt::LeftButton) && state.armed) {
        const double dx = state.pressX - x;
        const double dy = state.pressY - y;
        if (std::sqrt(dx * dx + dy * dy) > kDragThresholdTwips) {
            const QPoint outer = frameGeometry().topLeft();
            const double left = pixelsToTwips(outer.x()) - dx;
            const double top = pixelsToTwips(outer.y()) - dy;
            move(twipsToPixels(left), twipsToPixels(top));
        }
    }
    raise();
}

void FormComment::Label1_MouseUp(Qt::MouseButton button, double x, double y)
{
    FormOmake* menu = nullptr;
    if (button == Qt::RightButton) {
        const QPoint outer = frameGeometry().topLeft();
        menu = &forms().get<FormOmake>();
        menu->move(twipsToPixels(pixelsToTwips(outer.x()) + x), twipsToPixels(pixelsToTwips(outer.y()) + y));
        menu->showOwned(this);
    }
    raise();
    // An owned window stays above its owner: the menu just opened must not end up
    // under the comment it belongs to.
    if (menu)
        menu->raise();
}

} // namespace vt
