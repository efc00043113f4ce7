// Placeholder drives on any list lines: the first line names the list file, the
// second the drive pair; every further line goes through the normalise pass's
// conversion and, as an entry, through the drive step of the showing.
#include "FuzzSupport.h"

#include "core/ListModel.h"
#include "core/PlaceholderDrives.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vt;
    fuzz::startInput();
    QStringList lines = fuzz::lines(fuzz::bytes(data, size));
    setCurrentListFile(lines.isEmpty() ? QString() : lines.takeFirst());
    const QString pair = lines.isEmpty() ? QString() : lines.takeFirst();
    setPlaceholderDrives(PlaceholderDriveState{pair.left(2), pair.mid(2, 2), QString(), False});
    for (const QString& line : lines) {
        ConvertForcedDrive(line);
        ExpandListFolder(line, QStringLiteral("C:\\book\\"));
        listModel().FileData.assign(2, ListEntry{});
        listModel().FileData[1] = ListEntry{line, line, QStringLiteral("9999"), line, QString()};
        listModel().setRowsRead(1);
        listModel().setCurrentIndex(1);
        applyDriveStep();
    }
    listModel().clear();
    return 0;
}
