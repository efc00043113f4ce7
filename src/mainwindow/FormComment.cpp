#include "mainwindow/FormComment.h"

#include <QLabel>

#include "core/PathText.h"
#include "core/SettingsRecord.h"
#include "mainwindow/FormMain.h"
#include "platform/Controls.h"
#include "platform/Values.h"

namespace vt {
namespace {

// The label sits 100 twips in from the window's left and top edges, and the window
// leaves as much again below and to the right of it.
constexpr int kMarginTwips = 100;

} // namespace

FormComment::FormComment() : Form(QString::fromLatin1(kFormName))
{
    setWindowTitle(QString());
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->move(twipsToPixels(kMarginTwips), twipsToPixels(kMarginTwips));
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
    Label1_Change();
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

void FormComment::Label1_Change()
{
    Label1->adjustSize();
    const int margin = twipsToPixels(2 * kMarginTwips);
    resize(Label1->width() + margin, Label1->height() + margin);
}

} // namespace vt
