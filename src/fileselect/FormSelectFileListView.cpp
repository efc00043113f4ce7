// The selection window's list text box: rows of the list editor's view under the
// caret, and the double-click through the three sizes of the box.

#include <cmath>

#include <QCheckBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/ListEditorTable.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "corewindows/FormMessage.h"
#include "corewindows/HoverHelp.h"
#include "fileselect/FormSelectFile.h"
#include "fileselect/ListViewSizes.h"
#include "listeditor/FormEditText.h"
#include "platform/Controls.h"
#include "platform/FileListControls.h"
#include "platform/PictureBox.h"
#include "platform/Values.h"

namespace vt {

void FormSelectFile::Text1_Click()
{
    if (!shared().EditorTextMode)
        return;
    ListEditorTable& table = listEditor();
    FormEditText& editor = forms().get<FormEditText>();
    // A caret past the last row (the empty line after the final line break) lies on
    // the last row: nothing outside the table is read.
    table.EditCurRow = table.rowAtOffset(crLfCaret(Text1));
    setCrLfSelection(Text1, table.offsetOfRow(table.EditCurRow), table.rowStride());
    editor.showRow(table.EditCurRow + 1);
}

void FormSelectFile::Text1_DblClick()
{
    SelectFileState& state = selectFileState();
    switch (state.ListViewSize) {
    case 1:
        state.ListViewSize = 2;
        applyListViewSize(*this, 2);
        break;
    case 2: {
        state.ListViewSize = 3;
        applyListViewSize(*this, 3);
        const QRect outer = outerTwips(*this);
        const double left = Text1->x() * double(kTwipsPerPixel) + outer.left()
            + Text1->width() * double(kTwipsPerPixel) - 2500;
        ShowSizeHint(hintPosition(static_cast<int>(std::lround(left))), hintPosition(outer.top() + 100),
                     QStringLiteral("ﾀﾞﾌﾞﾙクリックで大きさが変わります"));
        break;
    }
    case 3:
        state.ListViewSize = 1;
        applyListViewSize(*this, 1);
        break;
    default:
        break;
    }
    WaitTime(100);
    // The word the double-click selected shrinks to its first character.
    setCrLfSelection(Text1, crLfCaret(Text1), 1);
}

void FormSelectFile::ShowSizeHint(int x, int y, const QString& text)
{
    showStayingBalloon(x, y, text, this);
}

// ---- the list text as the list editor reaches it --------------------------------------

QString FormSelectFile::listText() const
{
    return crLfText(Text1);
}

void FormSelectFile::setListText(const QString& text)
{
    // The editor's view and its list text share most lines: only the lines that
    // differ are changed, and the box ends as setting the whole text leaves it.
    updateCrLfText(Text1, text);
}

void FormSelectFile::clearListText()
{
    Text1->clear();
}

qsizetype FormSelectFile::listCaret() const
{
    return crLfCaret(Text1);
}

void FormSelectFile::selectListText(qsizetype start, qsizetype length)
{
    setCrLfSelection(Text1, start, length);
}

void FormSelectFile::moveListCaretToEnd()
{
    Text1->moveCursor(QTextCursor::End);
}

QRect FormSelectFile::listTextGeometry() const
{
    return Text1->geometry();
}

} // namespace vt
