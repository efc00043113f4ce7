#pragma once

#include <QStringList>

namespace vt {

// Turns dropped paths (virtual form) into the list BaseDir\TempList.Lst: a folder
// gives the files of its whole tree, a list file (".LST") its entry lines, any other
// file itself, in the order dropped.
//
// A plain stand-in until the selection window builds its list text from drops; it
// replaces the file whole and shows nothing.
void GetDataAndMakeList(const QStringList& virtualPaths);

// BaseDir\TempList.Lst.
QString droppedListPath();

} // namespace vt
