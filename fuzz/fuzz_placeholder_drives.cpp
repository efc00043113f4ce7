// Placeholder drives on any list lines: the first line names the list file, the
// second the drive pair; every further line goes through the normalise pass's
// conversion and, as an entry, through the drive step of the showing.
#include "FuzzSupport.h"

#include "core/ListModel.h"
#include "core/PlaceholderDrives.h"
#include "core/Shared.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vt;
    fuzz::startInput();
    QStringList lines = fuzz::lines(fuzz::bytes(data, size));
    SharedState& s = shared();
    s.CurrentListFile = lines.isEmpty() ? QString() : lines.takeFirst();
    const QString pair = lines.isEmpty() ? QString() : lines.takeFirst();
    s.DriveToken = pair.left(2);
    s.ForcedDrive = pair.mid(2, 2);
    s.ProgramDrive.clear();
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
