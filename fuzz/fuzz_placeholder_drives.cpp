// Placeholder drives on any list lines: the first line names the list file, the
// second the drive pair; every further line goes through the normalise pass's
// conversion and, as an entry, through the drive step of the showing. The quick
// walk that lets a list pass unconverted must never pass a line that the
// conversion would change, and its two forms (the text as UTF-16, and as the
// Latin-1 bytes of a list read as ASCII) must agree.
#include "FuzzSupport.h"

#include "core/ListModel.h"
#include "core/PlaceholderDrives.h"

namespace {

void requireQuickWalksAgree(const QString& text)
{
    const bool alone = vt::leavesLinesAlone(QStringView(text));
    bool latin1 = true;
    for (const QChar c : text)
        latin1 = latin1 && c.unicode() <= 0xFF;
    if (latin1) {
        const QByteArray bytes = text.toLatin1();
        vt::fuzz::require(vt::leavesLinesAlone(QLatin1StringView(bytes)) == alone,
                          "the quick walk reads Latin-1 bytes as their text");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vt;
    fuzz::startInput();
    QStringList lines = fuzz::lines(fuzz::bytes(data, size));
    setCurrentListFile(lines.isEmpty() ? QString() : lines.takeFirst());
    const QString pair = lines.isEmpty() ? QString() : lines.takeFirst();
    setPlaceholderDrives(PlaceholderDriveState{pair.left(2), pair.mid(2, 2), QString(), False});
    // The walk over the whole text, as the normalise pass makes it before the lines.
    const QString text = lines.join(u'\n');
    requireQuickWalksAgree(text);
    const bool textAlone = leavesLinesAlone(QStringView(text));
    for (const QString& line : lines) {
        requireQuickWalksAgree(line);
        // Asked before the conversion, which may name a drive pair for the lines after.
        const bool alone = textAlone || leavesLinesAlone(QStringView(line));
        const QString converted = ConvertForcedDrive(line);
        fuzz::require(!alone || converted == line, "a line the quick walk passes stays as it is");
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
