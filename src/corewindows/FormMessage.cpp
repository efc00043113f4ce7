/*
 * Builds the hover-help balloon: a framed label in the tooltip colours inside a frameless,
 * always-on-top window that does not take the focus and takes the label's size. placeText swaps
 * the text, refits the label and then moves the window; only the position is converted from twips,
 * since the size comes from the label in pixels.
 */
#include "corewindows/FormMessage.h"

#include <QLabel>

#include "platform/Values.h"

namespace vt {

FormMessage::FormMessage() : Form(QString::fromLatin1(kFormName))
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    // The balloon appears under the pointer of another window: it must not take
    // the focus from it.
    setAttribute(Qt::WA_ShowWithoutActivating);

    LabelMessage1 = new QLabel(QStringLiteral("ﾍﾙﾌﾟ ﾒｯｾｰｼﾞ"), this);
    LabelMessage1->setObjectName(QStringLiteral("LabelMessage1"));
    LabelMessage1->setFrameShape(QFrame::Box);
    LabelMessage1->setMargin(2);
    LabelMessage1->setAutoFillBackground(true);
    QPalette palette = LabelMessage1->palette();
    // The label fills its own background, so these two palette colours are what the balloon shows.
    palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
    LabelMessage1->setPalette(palette);
    LabelMessage1->move(0, 0);
    LabelMessage1->adjustSize();
    resize(LabelMessage1->size());

    // The timer only hides the window when it fires; when to start it is left to the code that
    // shows the balloon.
    hideTimer = clock().makeTimer([this] { hide(); });
}

void FormMessage::placeText(int left, int top, const QString& text)
{
    LabelMessage1->setText(text);
    LabelMessage1->adjustSize();
    setGeometry(twipsToPixels(left), twipsToPixels(top), LabelMessage1->width(), LabelMessage1->height());
}

} // namespace vt
