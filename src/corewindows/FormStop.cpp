#include "corewindows/FormStop.h"

#include <cmath>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "core/StopToken.h"
#include "core/TextFiles.h"
#include "platform/Controls.h"
#include "platform/ProgramStates.h"
#include "platform/Values.h"

namespace vt {
namespace {

// The pointer must travel more than this before a drag moves the window, so that
// a plain click on the surface never nudges it.
constexpr double kDragThresholdTwips = 10;

// Layout in twips.
constexpr int kWindowWidth = 4560;
constexpr int kWindowHeight = 1080;
constexpr int kStopLeft = 3600;
constexpr int kStopTop = 135;
constexpr int kStopSize = 810;
constexpr int kSeparatorX = 3420;

// A circle drawn in the middle of its rectangle, with the diameter of the shorter
// side: the stop symbol.
class CircleShape : public QWidget {
public:
    explicit CircleShape(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int d = std::min(width(), height()) - 2;
        const QRectF r((width() - d) / 2.0, (height() - d) / 2.0, d, d);
        p.setPen(QPen(QColor(0x80, 0, 0), 2));
        p.setBrush(QColor(0xE0, 0x20, 0x20));
        p.drawEllipse(r);
        // A white bar across the circle, as on a no-entry sign.
        const double barHeight = d / 6.0;
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(r.left() + d * 0.2, r.center().y() - barHeight / 2, d * 0.6, barHeight));
    }
};

// A vertical line of one pixel filling its rectangle.
class VerticalLine : public QWidget {
public:
    VerticalLine(QWidget* parent, const QColor& colour) : QWidget(parent), colour_(colour) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(QRect(0, 0, 1, height()), colour_);
    }

private:
    QColor colour_;
};

double twipsX(const QMouseEvent* event)
{
    return pixelsToTwips(event->position().toPoint().x());
}

double twipsY(const QMouseEvent* event)
{
    return pixelsToTwips(event->position().toPoint().y());
}

StopFormPlace& droppedPlace()
{
    return programStates().get<StopFormPlace>();
}

// The font name survives unloads of the window, so every load applies it; it is
// kept in the program states under this key.
struct ProgressFontNameKey {};

QString& progressFontName()
{
    return programStates().get<ProgressFontNameKey, QString>();
}

void applyProgressFont(QLineEdit* text)
{
    const QString& name = progressFontName();
    if (name.isEmpty())
        return;
    QFont font = text->font();
    font.setFamily(name);
    font.setPointSize(8);
    text->setFont(font);
}

// ReadTextFile's progress goes to the progress window, loading it when needed.
class ProgressWindowSink : public ReadProgressSink {
public:
    void showProgress() override { forms().get<FormStop>().showProgress(); }
    void setProgressText(const QString& text) override { forms().get<FormStop>().Text1->setText(text); }
    void closeProgress() override { forms().unload<FormStop>(); }
};

} // namespace

StopFormPlace stopFormPos()
{
    return droppedPlace();
}

void setStopFormPos(StopFormPlace place)
{
    droppedPlace() = place;
}

FormStop::FormStop() : Form(QString::fromLatin1(kFormName))
{
    // No owner and no title bar: the window is moved by dragging its surface.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(twipsToPixels(kWindowWidth), twipsToPixels(kWindowHeight));
    createControls();
    applyProgressFont(Text1);
    Form_Load();
}

void FormStop::createControls()
{
    // Everything but the text box and the stop label lets the mouse through to the
    // window itself, so that the whole surface is a drag handle.
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Frame1->setLineWidth(2);
    Frame1->setAttribute(Qt::WA_TransparentForMouseEvents);
    moveTwips(Frame1, 0, 0, kWindowWidth, kWindowHeight);

    Label1 = new QLabel(QStringLiteral("ﾌｧｲﾙの読み込み中。ｽﾄｯﾌﾟできます。"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
    moveTwips(Label1, 120, 90, 3210, 300);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    moveTwips(Text1, 120, 465, 3210, 390);

    Line1 = new VerticalLine(this, QColor(0x80, 0x80, 0x80));
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setAttribute(Qt::WA_TransparentForMouseEvents);
    moveTwips(Line1, kSeparatorX, 90, 15, kWindowHeight - 180);

    Line2 = new VerticalLine(this, Qt::white);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line2->setAttribute(Qt::WA_TransparentForMouseEvents);
    moveTwips(Line2, kSeparatorX + 15, 90, 15, kWindowHeight - 180);

    Shape1 = new CircleShape(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    moveTwips(Shape1, kStopLeft, kStopTop, kStopSize, kStopSize);

    // A label without text lying exactly over the circle: clicking it is the stop.
    LabelStop = new QLabel(this);
    LabelStop->setObjectName(QStringLiteral("LabelStop"));
    LabelStop->setCursor(Qt::PointingHandCursor);
    LabelStop->setGeometry(Shape1->geometry());
    LabelStop->installEventFilter(this);
    LabelStop->raise();
}

void FormStop::Form_Load()
{
    dragging_ = false;
    const StopFormPlace place = stopFormPos();
    move(twipsToPixels(place.left), twipsToPixels(place.top));
}

void FormStop::Form_MouseDown(int button, int shift, double x, double y)
{
    Q_UNUSED(button);
    Q_UNUSED(shift);
    dragging_ = true;
    dragStartX_ = x;
    dragStartY_ = y;
}

void FormStop::Form_MouseMove(int button, int shift, double x, double y)
{
    Q_UNUSED(button);
    Q_UNUSED(shift);
    if (!dragging_)
        return;
    const double dx = dragStartX_ - x;
    const double dy = dragStartY_ - y;
    if (std::sqrt(dx * dx + dy * dy) <= kDragThresholdTwips)
        return;
    // The start point stays: the pointer keeps its place in the moved window.
    const double left = pixelsToTwips(pos().x()) - dx;
    const double top = pixelsToTwips(pos().y()) - dy;
    move(twipsToPixels(left), twipsToPixels(top));
}

void FormStop::Form_MouseUp(int button, int shift, double x, double y)
{
    Q_UNUSED(button);
    Q_UNUSED(shift);
    Q_UNUSED(x);
    Q_UNUSED(y);
    dragging_ = false;
    assignInt16(droppedPlace().left, pixelsToTwips(pos().x()));
    assignInt16(droppedPlace().top, pixelsToTwips(pos().y()));
}

void FormStop::LabelStop_Click()
{
    userStop().request();
    // A window already unloaded leaves its successor alone.
    if (forms().find(formName()) == this)
        forms().unload(formName());
}

void FormStop::showProgress()
{
    show();
    raise();
}

void FormStop::mousePressEvent(QMouseEvent* event)
{
    Form_MouseDown(mouseButtonMask(event->button()), keyShiftMask(event->modifiers()), twipsX(event), twipsY(event));
    event->accept();
}

void FormStop::mouseMoveEvent(QMouseEvent* event)
{
    Form_MouseMove(mouseButtonMask(event->buttons()), keyShiftMask(event->modifiers()), twipsX(event), twipsY(event));
    event->accept();
}

void FormStop::mouseReleaseEvent(QMouseEvent* event)
{
    Form_MouseUp(mouseButtonMask(event->button()), keyShiftMask(event->modifiers()), twipsX(event), twipsY(event));
    event->accept();
}

bool FormStop::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != LabelStop)
        return Form::eventFilter(watched, event);
    // A click is a left press and a release over the label.
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        stopPressed_ = mouse->button() == Qt::LeftButton;
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool click = stopPressed_ && mouse->button() == Qt::LeftButton
            && LabelStop->rect().contains(mouse->position().toPoint());
        stopPressed_ = false;
        if (click)
            LabelStop_Click();
        return true;
    }
    return Form::eventFilter(watched, event);
}

void setProgressTextFont(const QString& fontName)
{
    progressFontName() = fontName;
    if (FormStop* form = forms().ifLoaded<FormStop>())
        applyProgressFont(form->Text1);
}

ReadProgressSink& progressWindowSink()
{
    static ProgressWindowSink sink;
    return sink;
}

void installProgressWindowSink()
{
    setReadProgressSink(&progressWindowSink());
}

} // namespace vt
