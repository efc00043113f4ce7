#include "core/ListReader.h"

#include "core/PathText.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"

namespace vt {

void OpenFileList(const QString& path)
{
    // Until the list reader stands, opening a list only records it as the current
    // list, as the reader does first.
    shared().CurrentListFile = TrimCrLfNull(path);
}

} // namespace vt
