#pragma once

#include <QString>

namespace vt {

// Opens a list file in the main window: the list reader (core/ListReader.h) reads,
// normalises and parses it into the list model, and between its steps the window
// gets ready for the list (pictures hidden, paging stopped, the option, item and
// comment windows closed); then it shows the list text as a preview for up to 31
// seconds (none with quick work), shows the first entry and closes the progress
// window. A list that is refused or stopped leaves the window as it was.
void OpenFileList(const QString& path);

// What the open button keeps between its uses.
struct ListOpeningState {
    // The list file last chosen in the open dialog.
    QString ChosenListFile;
};
ListOpeningState& listOpening();

// BaseDir\RunFile.Lst, the copy of the list last chosen in the open dialog.
QString runFilePath();

} // namespace vt
