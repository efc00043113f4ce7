// The auto-start rules of any SendToList.txt, and matching any path against them.
#include "FuzzSupport.h"

#include "core/AutoStart.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vt;
    fuzz::startInput();
    const QByteArray input = fuzz::bytes(data, size);
    // The first line is the path to match; the rest is the file.
    QStringList lines = fuzz::lines(input);
    const QString path = lines.isEmpty() ? QString() : lines.takeFirst();
    static AutoStartTable table;
    buildAutoStart(lines, table);
    const int row = matchAutoStartRow(path, table);
    fuzz::require(row >= 0 && row <= kAutoStartRules, "match within the table");
    sendApplications(lines);
    return 0;
}
