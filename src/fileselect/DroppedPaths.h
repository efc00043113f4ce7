#pragma once

#include <functional>

#include <QString>
#include <QStringList>

namespace vt {

// The list text of a drop of paths (virtual form), in the order dropped:
// - a path holding ":" and "." is a file: a list file (".LST" anywhere in the
//   path) whose first line looks like a path (":" and ".") gives its lines that
//   look like paths; any other file gives itself;
// - a path holding ":" but no "." is taken to be a folder and gives what
//   `walkFolder` returns for it (paths ended by CR LF), then an empty line;
// - anything else is skipped.
// Each line ends with CR LF. `stopRequested` is asked before each path and each
// copied list line; a stop keeps what was gathered so far.
struct DropListText {
    QString text;
    bool stopped = false;
};
DropListText listTextOfDrop(const QStringList& paths, const std::function<QString(const QString&)>& walkFolder,
                            const std::function<bool()>& stopRequested);

// BaseDir\TempList.Lst, the list a drop makes.
QString droppedListPath();

} // namespace vt
