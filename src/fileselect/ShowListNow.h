#pragma once

#include <QString>

namespace vt {

// BaseDir\TempList.lst: the list that the selection window's menus hand to the
// main window when the user asks to see something at once.
QString viewNowListPath();

// Writes `listText` whole as BaseDir\TempList.lst, clears the shown media and opens
// that list in the main window. When the list cannot be written, the user is told
// and nothing is opened (an older TempList.lst would show the wrong files); false
// then.
bool openListNow(const QString& listText);

} // namespace vt
