/*
 * Switches the selection window's list box among three layouts. Each size moves the box in twips
 * and shows or hides two fixed groups of controls, the browsing controls and the right-hand button
 * column.
 */
#include "fileselect/ListViewSizes.h"

#include <initializer_list>

#include <QCheckBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRect>

#include "corewindows/FormMessage.h"
#include "fileselect/FormSelectFile.h"
#include "platform/Controls.h"
#include "platform/FileListControls.h"
#include "platform/PictureBox.h"

namespace vt {
namespace {

void setShown(std::initializer_list<QWidget*> controls, bool shown)
{
    for (QWidget* control : controls)
        control->setVisible(shown);
}

} // namespace

void applyListViewSize(FormSelectFile& w, int size)
{
    // Out-of-range sizes return before anything is measured or moved.
    if (size < 1 || size > 3)
        return;
    const QRect outer = outerTwips(w);
    // The controls that give way from size 2 on, and those of the right-hand column
    // that give way only at size 3.
    const std::initializer_list<QWidget*> browsing = {
        w.CommandAll, w.CommandStop,          w.Dir1,           w.File1,           w.Drive1,
        w.Picture2,   w.Frame1,               w.CommandReplaceEditor, w.CheckVellumtrove, w.CheckAddToList,
        w.CommandRight, w.CommandLeft,        w.FrameByWord,    w.FrameExtSerch,
        // The coloured backgrounds of the two check boxes go and come with them.
        w.ShapeVellumtrove, w.ShapeAddToList};
    const std::initializer_list<QWidget*> rightColumn = {
        w.CommandExploler, w.CommandEditor, w.CommandOpenf,        w.CommandSaveFile,
        w.CommandExit,     w.CommandCancelLastPicture, w.CommandClear, w.CommandEditCommand1, w.FrameAccessDir};

    switch (size) {
    case 1:
        // Size 1 uses fixed coordinates, so it does not follow the window's outer size.
        moveTwips(w.Text1, 4110, 3240, 6165, 4665);
        setShown({w.CommandAll, w.CommandStop, w.Dir1, w.File1, w.Drive1, w.Picture2, w.ShapeVellumtrove,
                  w.CheckVellumtrove, w.ShapeAddToList, w.CheckAddToList, w.Frame1, w.CommandReplaceEditor,
                  w.CommandRight, w.CommandLeft},
                 true);
        setShown(rightColumn, true);
        if (FormMessage* hint = forms().ifLoaded<FormMessage>())
            hint->hide();
        break;
    case 2:
        // For an outer size of 12000 by 9000 twips, the box becomes 9000 wide and 8100 high at the
        // top left corner.
        moveTwips(w.Text1, 0, 0, outer.width() * 3 / 4, outer.height() * 9 / 10);
        setShown(browsing, false);
        setShown(rightColumn, true);
        break;
    case 3:
        // For the same 12000 by 9000 twips, the box is 11850 wide and 8400 high, starting 100
        // twips down.
        moveTwips(w.Text1, 0, 100, outer.width() - 150, outer.height() - 600);
        setShown(browsing, false);
        setShown(rightColumn, false);
        break;
    default:
        break;
    }
}

} // namespace vt
