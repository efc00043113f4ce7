#include "mainwindow/FormMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

#include "platform/Controls.h"
#include "platform/PictureBox.h"

namespace vt {

// The text view takes the whole text style; the path boxes take the editor view's
// font only; the frame behind the picture takes the picture background; the stamp's
// preview label takes the comment's text colour.

void FormMain::restyleFont(StyleKind kind, const QString& name, const QString& size)
{
    if (kind == StyleKind::Text) {
        applyFontTexts(Text1, name, size);
    } else if (kind == StyleKind::EditText) {
        applyFontTexts(TextFileName, name, size);
        applyFontTexts(TextHeadName, name, size);
    }
}

void FormMain::restyleBack(StyleKind kind, std::uint32_t bgr)
{
    if (kind == StyleKind::Text)
        setBackColor(Text1, bgr);
    else if (kind == StyleKind::PictBack)
        setBackColor(Picture1, bgr);
}

void FormMain::restyleFore(StyleKind kind, std::uint32_t bgr)
{
    if (kind == StyleKind::Comment)
        setForeColor(LabelComment, bgr);
    else if (kind == StyleKind::Text)
        setForeColor(Text1, bgr);
}

} // namespace vt
