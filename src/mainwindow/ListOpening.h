#pragma once

#include <QString>

namespace vt {

// What the open button keeps between its uses.
struct ListOpeningState {
    // The list file last chosen in the open dialog.
    QString ChosenListFile;
};
ListOpeningState& listOpening();

// BaseDir\RunFile.Lst, the copy of the list last chosen in the open dialog.
QString runFilePath();

} // namespace vt
