#pragma once

#include <cstdint>

#include <QPoint>
#include <QtCore/qnamespace.h>

class QFont;
class QSize;
class QString;

namespace vt {

class PictureBox;

// The tool buttons of the main window that stand for the picture tools' windows:
// each is lit while its window is open and goes grey when it closes.
enum class PictureTool { ModPic, CommentOnPic, SaveImage };

// What the picture tools (the palette, the comment stamping and the picture store)
// need of the main window: the picture box they draw on, the curves and the comment
// stamp that the window draws on it, the preview label of the stamp, the
// original-size box and their tool buttons.
class MainPicturePort {
public:
    static constexpr const char* kFormName = "FormMain";
    virtual ~MainPicturePort() = default;

    // The picture at its natural size (Picture2), which the tools draw on and save.
    virtual PictureBox& drawingPicture() = 0;
    // That picture's top-left corner as the window's place on the screen plus the
    // picture's place inside the window, in pixels.
    virtual QPoint drawingPictureOrigin() const = 0;

    virtual void setPictureToolColour(PictureTool tool, std::uint32_t bgr) = 0;

    // The preview of the comment stamp, a label over the picture: shown in front
    // with the comment's font, text colour and laid-out text at a size, moved to a
    // place inside the picture (pixels), and hidden.
    virtual void showCommentPreview(const QFont& font, std::uint32_t foreBgr, const QString& text,
                                    const QSize& size) = 0;
    virtual void moveCommentPreview(const QPoint& place) = 0;
    virtual void hideCommentPreview() = 0;

    // Starts a new curve; ends adding points and draws the open (WriteCurve) or
    // closed (WriteCurve2) curve; prints the stamp's text into the picture.
    virtual void MakeNewLine() = 0;
    virtual void WriteCurve(const QString& mode) = 0;
    virtual void WriteCurve2(const QString& mode) = 0;
    virtual void WriteCommentOnPic(std::int16_t& lineGap) = 0;

    // The original-size box, and showing the picture at its own size with the box
    // ticked.
    virtual Qt::CheckState originalSizeState() const = 0;
    virtual void showPictureAtOwnSize() = 0;
};

} // namespace vt
