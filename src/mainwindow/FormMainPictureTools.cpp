/*
 * Gives the picture tools narrow access to the main window: the screen origin of the drawn
 * picture, the colour of each tool's button, and the comment preview label that is shown, moved
 * and hidden while a comment is placed.
 */
#include "mainwindow/FormMain.h"

#include <QLabel>
#include <QPushButton>

#include "platform/Controls.h"
#include "platform/PictureBox.h"

namespace vt {

QPoint FormMain::drawingPictureOrigin() const
{
    // The window's own position plus Picture2's offset inside its parent.
    return {x() + Picture2->x(), y() + Picture2->y()};
}

void FormMain::setPictureToolColour(PictureTool tool, std::uint32_t bgr)
{
    switch (tool) {
    case PictureTool::ModPic:
        setBackColor(CommandModPic, bgr);
        break;
    case PictureTool::CommentOnPic:
        setBackColor(CommandWriteCommentOnPic, bgr);
        break;
    case PictureTool::SaveImage:
        setBackColor(CommandSaveImage, bgr);
        break;
    }
}

void FormMain::showCommentPreview(const QFont& font, std::uint32_t foreBgr, const QString& text, const QSize& size)
{
    LabelComment->setFont(font);
    setForeColor(LabelComment, foreBgr);
    LabelComment->setText(text);
    LabelComment->resize(size);
    LabelComment->show();
    // raise() puts the label above its sibling controls, so the picture does not cover it.
    LabelComment->raise();
}

void FormMain::moveCommentPreview(const QPoint& place)
{
    LabelComment->move(place);
}

void FormMain::hideCommentPreview()
{
    LabelComment->hide();
}

} // namespace vt
