// Building the selection window's list text: select-all, erase-last, clear, stop,
// and the drops of files, lists and folders on the save button.

#include <QCheckBox>
#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>

#include "corewindows/FormStop.h"
#include "core/PathText.h"
#include "core/Shared.h"
#include "core/StopToken.h"
#include "core/TextFiles.h"
#include "engine/MediaDisplay.h"
#include "fileselect/DroppedPaths.h"
#include "fileselect/FormSelectFile.h"
#include "engine/PicturePreview.h"
#include "core/ListReader.h"
#include "platform/Controls.h"
#include "platform/FileListControls.h"
#include "platform/PictureBox.h"
#include "platform/Services.h"
#include "platform/Values.h"
#include "ports/FileWindowsMainPort.h"
#include "ports/Ports.h"

namespace vt {
namespace {

constexpr int kFilesPerSlot = 15;
const QString kCrLf = QStringLiteral("\r\n");

} // namespace

void FormSelectFile::CommandAll_Click()
{
    SharedState& s = shared();
    SelectFileState& state = selectFileState();
    const int n = File1->count();
    userStop().clear();
    setBackColor(CommandStop, kRed);
    state.SelectAllRunning = true;

    // The paths are gathered in parts and joined once at the end, so the list text is
    // not copied once per file: slot 0 takes the first file, every later slot 15.
    std::vector<QString> parts(static_cast<std::size_t>(n / kFilesPerSlot + 3));
    std::size_t current = 0;
    const QString before = crLfText(Text1);
    Text1->clear();
    state.SelectAllBusy = true;
    for (int i = 0; i < n; ++i) {
        clock().pumpEvents();
        if (userStop().requested()) {
            state.SelectAllBusy = false;
            break;
        }
        s.SelectedFileName = pathInFileFolder(File1->item(i)->text());
        parts[current] += s.SelectedFileName + kCrLf;
        setCrLfText(Text1, parts[current]);
        if (i % kFilesPerSlot == 0) {
            ++current;
            parts[current].clear();
            Text1->clear();
        }
    }
    QString joined = before;
    for (std::size_t k = 0; k <= current && k < parts.size(); ++k)
        joined += parts[k];
    setCrLfText(Text1, joined);
    Text1->moveCursor(QTextCursor::End);
    Beep();

    // The preview of the last file added, whatever its kind; a file that is no
    // picture leaves the earlier picture, which is drawn again.
    const QImage image = readPreviewPicture(s.SelectedFileName, Picture2->size());
    if (!image.isNull())
        Picture1->setPicture(image);
    drawFittedPreview(*Picture1, *Picture2);

    state.SelectAllBusy = false;
    state.SelectAllRunning = false;
    userStop().clear();
    setBackColor(CommandStop, kGrey);
}

void FormSelectFile::CommandCancelLastPicture_Click()
{
    setCrLfText(Text1, selectFileState().TextBeforeAdd);
}

void FormSelectFile::CommandClear_Click()
{
    Text1->clear();
}

void FormSelectFile::CommandStop_Click()
{
    userStop().request();
    Beep();
    setBackColor(CommandStop, kGrey);
}

void FormSelectFile::CheckAddToList_Click()
{
    const std::uint32_t colour = CheckAddToList->isChecked() ? 0xFFFF : 0xC0C0;
    setBackColor(CheckAddToList, colour);
    setBackColor(ShapeAddToList, colour);
}

void FormSelectFile::CheckVellumtrove_Click()
{
    const std::uint32_t colour = CheckVellumtrove->isChecked() ? 0x80C0FF : 0xC0C0;
    setBackColor(CheckVellumtrove, colour);
    setBackColor(ShapeVellumtrove, colour);
}

void FormSelectFile::GetDataAndMakeList(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    userStop().clear();
    FormStop& progress = forms().get<FormStop>();
    progress.showProgress();
    progress.move(x() + width() - progress.width(), y());

    // A walk clears the stop flag when it stops; its stop must end the drop too.
    bool walkStopped = false;
    const DropListText dropped = listTextOfDrop(
        paths,
        [this, &walkStopped](const QString& folder) {
            if (FolderExists(folder) != True)
                return QString();
            Dir1->setPath(folder);
            const QString found = FileSelectQuick(QString(), QStringLiteral("INC"), QStringLiteral("DIR"));
            walkStopped = selectFileState().LastWalkStopped;
            return found;
        },
        [&walkStopped] {
            clock().pumpEvents();
            return walkStopped || userStop().requested();
        });
    // The list is written whole at the end; WriteTextFile adds the last line end.
    QString text = dropped.text;
    if (text.endsWith(kCrLf))
        text.chop(2);
    WriteTextFile(text, droppedListPath());
    // A stop from the progress window leaves the flag set for the quick mode's
    // opening that follows.
    if (!dropped.stopped)
        userStop().clear();
    forms().unload<FormStop>();
}

void FormSelectFile::CommandSaveFile_OLEDragDrop(const QStringList& paths)
{
    GetDataAndMakeList(paths);
    FileWindowsMainPort* main = portIfLoaded<FileWindowsMainPort>();
    if (!main || !main->quickWorkTicked())
        return;
    forms().unload<FormSelectFile>();
    main->widget()->show();
    main->openList(droppedListPath());
    main->CommandFull_Click();
}

void FormSelectFile::CommandSaveFile_OLEDragOver()
{
    setBackColor(CommandSaveFile, 0xFFFF);
    WaitTime(1000);
    setBackColor(CommandSaveFile, kGrey);
}

void GetDataAndMakeList(const QStringList& virtualPaths)
{
    forms().get<FormSelectFile>().GetDataAndMakeList(virtualPaths);
}

} // namespace vt
