/*
 * Runs a small window for stamping a typed comment onto the main picture. Every edit of the text
 * box is sent to the comment window, which lays the text out in the comment style. The main window
 * then shows a preview label of that look and size. Pasting writes the comment with a line gap
 * taken from the pitch box and saves the picture through FormSaveImage. The window carries the
 * comment style itself, and the style window changes it through the restyle methods. Load and
 * unload save and give back the drawing picture's unit and colours and this window's stored
 * geometry.
 */
#include "picturetools/FormPastComment.h"

#include <algorithm>

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "apps/FormEdit2.h"
#include "apps/FormSetFontAndColor.h"
#include "core/CommentStamp.h"
#include "core/PathText.h"
#include "core/PictureStore.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "picturetools/FormSaveImage.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"
#include "platform/Services.h"
#include "platform/Values.h"
#include "ports/CommentWindowPort.h"
#include "ports/MainPicturePort.h"
#include "ports/Ports.h"

namespace vt {
namespace {

// Minimum window size in twips. A smaller stored size is raised to this when the window loads.
constexpr int kMinWidth = 4125;
constexpr int kMinHeight = 1455;
// Top of the text box in twips, just below the 345-twip row of buttons. Form_Resize keeps the box
// there.
constexpr int kTextTop = 360;

// 10 twips a point of the font size, as pixels: the margin the preview label gets
// around its text.
int fontMarginPixels(const QFont& font)
{
    // For example, a 12-point font gives a margin of 120 twips.
    return twipsToPixels(10 * font.pointSizeF());
}

} // namespace

FormPastComment::FormPastComment() : Form(QString::fromLatin1(kFormName))
{
    setWindowTitle(QStringLiteral("画像にコメント貼り付け"));
    setWindowFlag(Qt::Tool);
    CommandSetText = placedControl<QPushButton>(this, "CommandSetText", QStringLiteral("↓ﾃｷｽﾄｾｯﾄ"), 0, 0, 1155, 345);
    setBackColor(CommandSetText, kLightOrange);
    CommandPast = placedControl<QPushButton>(this, "CommandPast", QStringLiteral("画像に貼付"), 1170, 0, 1155, 345);
    setBackColor(CommandPast, kRed);
    CommandSetFont = placedControl<QPushButton>(this, "CommandSetFont", QStringLiteral("ﾌｫﾝﾄ"), 2340, 0, 645, 345);
    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    moveTwips(Frame2, 3000, 0, 975, 345);
    Label1 = placedControl<QLabel>(Frame2, "Label1", QStringLiteral("行間"), 30, 45, 450, 270);
    TextPastCommentPitch = placedControl<QLineEdit>(Frame2, "TextPastCommentPitch", QStringLiteral("0"), 480, 15, 465, 315);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    moveTwips(Text1, 0, kTextTop, 4005, 675);
    resize(twipsToPixels(4005), twipsToPixels(1050));

    connect(CommandSetText, &QPushButton::clicked, this, [this] { CommandSetText_Click(); });
    connect(CommandPast, &QPushButton::clicked, this, [this] { CommandPast_Click(); });
    connect(CommandSetFont, &QPushButton::clicked, this, [this] { CommandSetFont_Click(); });
    connect(Text1, &QPlainTextEdit::textChanged, this, [this] { Text1_Change(); });
}

void FormPastComment::Form_Load()
{
    PictureBox& picture = port<MainPicturePort>().drawingPicture();
    // The picture stays in pixels while the window is open. CommandSetText_Click switches it to
    // twips, and unloading returns it to twips.
    picture.canvas().scaleUnit = ScaleUnit::Pixels;
    savedPictBackColor_ = picture.backColor();
    savedPictForeColor_ = picture.canvas().foreColor;

    SettingsRecord& record = DirecData();
    placeAtStoredPosition(*this, record.PastCommentLeft, record.PastCommentTop);
    // The size is raised in the record as well, so a too-small stored size is replaced for good.
    record.PastCommentWidth = std::max<std::int16_t>(record.PastCommentWidth, kMinWidth);
    record.PastCommentHeight = std::max<std::int16_t>(record.PastCommentHeight, kMinHeight);
    resize(twipsToPixels(record.PastCommentWidth), twipsToPixels(record.PastCommentHeight));

    // The text box and the window carry the comment style, which the style window
    // changes on them while they are loaded.
    applyFontTexts(Text1, TrimFixStr(record.CommentFontName), TrimFixStr(record.CommentFontSize));
    // A colour text that does not parse leaves the control's current colour in place.
    if (const QColor fore = colourFromText(TrimFixStr(record.CommentForeColor)); fore.isValid())
        setForeColor(Text1, colourToBgr(fore));
    if (const QColor back = colourFromText(TrimFixStr(record.CommentBackColor)); back.isValid())
        setBackColor(this, colourToBgr(back));

    forms().get<FormSaveImage>().prepareToolPicture();
}

void FormPastComment::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    // Saves the picture before the preview is hidden and the canvas is reset.
    forms().get<FormSaveImage>().SaveKariPic();
    MainPicturePort* main = portIfLoaded<MainPicturePort>();
    if (main) {
        main->setPictureToolColour(PictureTool::CommentOnPic, kGrey);
        main->hideCommentPreview();
    }
    SettingsRecord& record = DirecData();
    assignInt16(record.PastCommentLeft, pixelsToTwips(x()));
    assignInt16(record.PastCommentTop, pixelsToTwips(y()));
    assignInt16(record.PastCommentWidth, pixelsToTwips(width()));
    assignInt16(record.PastCommentHeight, pixelsToTwips(height()));
    if (main) {
        PictureBox& picture = main->drawingPicture();
        picture.canvas().foreColor = savedPictForeColor_;
        picture.setBackColor(savedPictBackColor_);
        picture.canvas().scaleUnit = ScaleUnit::Twips;
    }
}

// Every change in the text, including each keystroke, rebuilds the preview.
void FormPastComment::Text1_Change()
{
    CommandSetText_Click();
}

void FormPastComment::CommandSetText_Click()
{
    MainPicturePort& main = port<MainPicturePort>();
    PictureBox& picture = main.drawingPicture();
    // The canvas is switched to twips while the text is laid out. It is not switched back here.
    picture.canvas().scaleUnit = ScaleUnit::Twips;
    // The button stays green while the preview is rebuilt, then returns to light orange.
    setBackColor(CommandSetText, kGreen);

    // The comment window lays the text out in the comment style; the preview label
    // takes its look and size from it.
    CommentWindowPort& comment = port<CommentWindowPort>();
    const QString text = crLfText(Text1);
    comment.setCaption(text);
    const CommentLook look = comment.look();
    const int margin = fontMarginPixels(look.font);
    const QSize labelSize = look.labelSize + QSize(margin, margin);
    main.showCommentPreview(look.font, look.foreBgr, look.text, labelSize);

    // A blank text places the empty preview next to this window. The calculation is done in twips
    // and converted back to pixels for the move.
    if (text.trimmed().isEmpty()) {
        const QRect window(pixelsToTwips(x()), pixelsToTwips(y()), pixelsToTwips(frameGeometry().width()),
                           pixelsToTwips(frameGeometry().height()));
        const QPoint origin = main.drawingPictureOrigin();
        const QPoint pictureOrigin(pixelsToTwips(origin.x()), pixelsToTwips(origin.y()));
        const QPoint at = labelPlaceNearWindow(window, pictureOrigin,
                                               QSize(pixelsToTwips(labelSize.width()), pixelsToTwips(labelSize.height())),
                                               QSize(pixelsToTwips(picture.width()), pixelsToTwips(picture.height())));
        main.moveCommentPreview(QPoint(twipsToPixels(at.x()), twipsToPixels(at.y())));
    }
    // The comment window is needed only for the layout, and is unloaded once the look has been
    // read.
    forms().unload<CommentWindowPort>();
    setBackColor(CommandSetText, kLightOrange);
}

void FormPastComment::CommandPast_Click()
{
    setBackColor(CommandPast, kGreen);
    // The pitch text becomes the line gap in pixels, cut down to 16 bits.
    std::int16_t gap = static_cast<std::int16_t>(stampLineGapPixels(TextPastCommentPitch->text()));
    port<MainPicturePort>().WriteCommentOnPic(gap);
    // Waits 100 ms between writing the comment and saving the picture.
    WaitTime(100);
    forms().get<FormSaveImage>().SaveKariPic();
    setBackColor(CommandPast, kRed);
}

void FormPastComment::CommandSetFont_Click()
{
    forms().get<FormEdit2>().CommandSetComentFont_Click();
    // The style window may not be open after the call above, and in that case nothing more is
    // done.
    FormSetFontAndColor* style = forms().ifLoaded<FormSetFontAndColor>();
    if (!style)
        return;
    const CommentLook comment = port<CommentWindowPort>().look();
    // Only the family is copied from the comment font; the style button keeps its own size.
    QFont sample = style->CommandFont->font();
    sample.setFamily(comment.font.family());
    style->CommandFont->setFont(sample);
    setBackColor(style->CommandBackColor, comment.backBgr);
    setBackColor(style->CommandForeColor, comment.foreBgr);
}

void FormPastComment::restyleFont(StyleKind kind, const QString& name, const QString& size)
{
    // Only the Comment style applies to this window; any other kind is ignored. The same rule
    // holds for restyleBack and restyleFore.
    if (kind == StyleKind::Comment)
        applyFontTexts(Text1, name, size);
}

void FormPastComment::restyleBack(StyleKind kind, std::uint32_t bgr)
{
    if (kind == StyleKind::Comment)
        setBackColor(this, bgr);
}

void FormPastComment::restyleFore(StyleKind kind, std::uint32_t bgr)
{
    if (kind == StyleKind::Comment)
        setForeColor(Text1, bgr);
}

void FormPastComment::Form_Resize()
{
    const int top = twipsToPixels(kTextTop);
    const int margin = twipsToPixels(10);
    const int w = width() - margin;
    const int h = height() - top - margin;
    // When the window is shorter than the top offset plus the margin, the box keeps its last
    // geometry and is not given a zero or negative size.
    if (w <= 0 || h <= 0)
        return;
    Text1->setGeometry(margin, top, w, h);
}

void FormPastComment::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

} // namespace vt
