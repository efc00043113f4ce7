// The comment stamping on the main picture: opening the tool over the comment shown,
// and printing the comment into the picture line by line at the preview label.
#include "mainwindow/FormMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/CommentStamp.h"
#include "core/SettingsFiles.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "mainwindow/FormComment.h"
#include "picturetools/FormModPic.h"
#include "picturetools/FormPastComment.h"
#include "picturetools/FormSaveImage.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"
#include "platform/Services.h"
#include "platform/Values.h"

namespace vt {

// The stamp window is placed only when it is not already visible, so a place the user chose is
// kept. A visible comment window is turned into the stamp's starting state: its look goes to
// LabelComment, its text goes to the stamp's box, and then the comment window is unloaded.
void FormMain::CommandWriteCommentOnPic_Click()
{
    // The palette and the stamping are never open together.
    if (const Form* palette = forms().find(QString::fromLatin1(FormModPic::kFormName)); palette && palette->isVisible())
        forms().unload<FormModPic>();
    FormSaveImage& store = forms().get<FormSaveImage>();
    store.showOwned(this);
    FormPastComment& stamp = forms().get<FormPastComment>();
    if (!stamp.isVisible()) {
        const QRect frame2 = Frame2->geometry();
        const int titleAndBorders = frameGeometry().height() - height();
        // The top is the window's top plus the title bar and borders plus Frame2's height. For
        // example, y 100, outer height 630, inner height 600 and Frame2 height 50 give 180.
        stamp.move(x() + frame2.x(), y() + titleAndBorders + frame2.height());
    }
    showPictureAtOwnSize();

    FormComment* comment = forms().ifLoaded<FormComment>();
    if (comment && comment->isVisible()) {
        QLabel* source = comment->Label1;
        LabelComment->show();
        LabelComment->setFont(source->font());
        setForeColor(LabelComment, foreColor(source));
        setBackColor(LabelComment, backColor(comment));
        LabelComment->setText(source->text());
        LabelComment->resize(source->size());

        // Every value is taken in twips, because labelPlaceFromComment works in twips. Its result
        // is turned back into pixels for the move.
        CommentCarryOver at;
        at.commentWindow = QPoint(pixelsToTwips(comment->x()), pixelsToTwips(comment->y()));
        at.commentLabel = QPoint(pixelsToTwips(source->x()), pixelsToTwips(source->y()));
        at.fontSize = source->font().pointSizeF();
        at.mainWindow = QPoint(pixelsToTwips(x()), pixelsToTwips(y()));
        at.mainOuter = QSize(pixelsToTwips(frameGeometry().width()), pixelsToTwips(frameGeometry().height()));
        at.mainInner = QSize(pixelsToTwips(width()), pixelsToTwips(height()));
        at.pictureInMain = QPoint(pixelsToTwips(Picture1->x() + Picture2->x()), pixelsToTwips(Picture1->y() + Picture2->y()));
        const QPoint place = labelPlaceFromComment(at);
        Picture2->canvas().scaleUnit = ScaleUnit::Twips;
        LabelComment->move(twipsToPixels(place.x()), twipsToPixels(place.y()));

        stamp.showOwned(this);
        // The caption is copied before the unload below, while the comment window still exists.
        setCrLfText(stamp.Text1, comment->caption());
        forms().unload<FormComment>();
    } else {
        stamp.showOwned(this);
    }
    stamp.CommandSetText_Click();
    // Green is the colour commentStampingOn tests, so this turns stamping on.
    setBackColor(CommandWriteCommentOnPic, kGreen);
    // An x of 0 is taken to mean the save window has not been placed. It goes just right of the
    // stamp's outer frame and keeps its height.
    if (store.x() == 0)
        store.move(stamp.x() + stamp.frameGeometry().width(), store.y());
}

void FormMain::WriteCommentOnPic(std::int16_t& lineGap)
{
    // A ticked box goes on. A partly checked box stops without stamping. An unticked box gets a
    // message and the picture at its own size, and then the box is checked again.
    for (;;) {
        const Qt::CheckState state = CheckOriginalSize->checkState();
        if (state == Qt::Checked)
            break;
        if (state != Qt::Unchecked)
            return;
        messages().message(QStringLiteral("画像を元サイズにして再実行します。"));
        showPictureAtOwnSize();
    }

    // The stamp works in pixels of the picture: the label's place, the line height
    // of the font on the picture and the gap the user typed in pixels.
    PictureCanvas& canvas = Picture2->canvas();
    // The label's place, in window pixels, is turned into canvas units, so the text starts where
    // the preview was shown.
    const double x = canvas.fromPixels(LabelComment->x());
    const double y = canvas.fromPixels(LabelComment->y());
    QLabel* style = forms().get<FormComment>().Label1;
    canvas.font = style->font();
    canvas.foreColor = colourFromBgr(foreColor(style));
    canvas.currentX = x;
    canvas.currentY = y;

    FormPastComment* stamp = forms().ifLoaded<FormPastComment>();
    // With no stamp window loaded, the text is empty and no line is printed.
    const QString text = stamp ? crLfText(stamp->Text1) : QString();
    const QString workFile = dataFilePath(u"Temp.dat");
    EnsureDataFolder();
    // The text is written to Temp.dat before anything is drawn. If that write fails, the failure
    // is reported and the picture is left untouched.
    if (!WriteTextFile(text, workFile)) {
        reportWriteFailed(workFile);
        return;
    }
    const double gap = canvas.fromPixels(lineGap);
    // After each line, the pen goes back to x and moves down by the gap. With the pen at y 40 and
    // a gap of 20, the next line starts at 60.
    for (const QString& line : stampLines(text)) {
        canvas.print(line);
        canvas.currentX = x;
        canvas.currentY += gap;
    }
    // Repaints the picture so that the printed lines appear.
    Picture2->update();
}

} // namespace vt
