/*
 * Writes a list to the fixed temporary list path and, only when the write succeeds, clears the
 * display and opens that list in the main window.
 */
#include "fileselect/ShowListNow.h"

#include "core/CommandLine.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "engine/CleareDisp.h"
#include "ports/FileWindowsMainPort.h"
#include "ports/Ports.h"

namespace vt {

QString viewNowListPath()
{
    return commandLineListPath();
}

bool openListNow(const QString& listText)
{
    const QString path = viewNowListPath();
    if (!WriteTextFile(listText, path)) {
        reportWriteFailed(path);
        return false;
    }
    CleareDisp(QString());
    port<FileWindowsMainPort>().openList(path);
    return true;
}

} // namespace vt
