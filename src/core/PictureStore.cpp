/*
 * Names, rotates and empties the numbered store of temporary pictures in the data folder, and
 * derives picture sizes, save names and window positions from texts and numbers. The entries are
 * found by listing the folder once and matching names, so rotating and emptying touch only files
 * that exist. rotateStore deletes the entry at the last index first, then moves the others from
 * the highest number down, so each place is free before an entry moves into it.
 */
#include "core/PictureStore.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include <QDir>
#include <QRegularExpression>

#include "core/FileOps.h"
#include "core/PathText.h"
#include "core/SettingsFiles.h"
#include "core/Shared.h"
#include "platform/Drives.h"
#include "platform/Values.h"

namespace vt {
namespace {

int roundedClamp(double value, int low, int high)
{
    // NaN has no order, so clamp cannot place it; it goes to the low end.
    if (std::isnan(value))
        return low;
    // nearbyint rounds in the current rounding mode, by default halves to even: 2.5 gives 2, 3.5
    // gives 4.
    const double rounded = std::nearbyint(std::clamp(value, static_cast<double>(low), static_cast<double>(high)));
    return static_cast<int>(rounded);
}

// The numbers of the store entries in the data folder, read from one listing of the
// folder rather than by testing every name up to the store size, which may be large.
std::set<int, std::greater<>> existingEntries()
{
    // Up to five digits with no leading zero, so "lastpic007.png" is no entry and each index has
    // one name; the match ignores letter case.
    static const QRegularExpression name(QStringLiteral("^lastpic(0|[1-9][0-9]{0,4})\\.png$"),
                                         QRegularExpression::CaseInsensitiveOption);
    std::set<int, std::greater<>> entries;
    const QString folder = toHostPath(shared().DataDir);
    if (folder.isEmpty())
        return entries;
    for (const QString& file : QDir(folder).entryList(QDir::Files)) {
        const QRegularExpressionMatch match = name.match(file);
        if (match.hasMatch())
            entries.insert(match.captured(1).toInt());
    }
    return entries;
}

} // namespace

QString storeEntryPath(int k)
{
    return dataFilePath(QStringLiteral("LastPic") + QString::number(k) + QStringLiteral(".png"));
}

int storeLastIndex(const QString& storeSizeText)
{
    // A size text "10" gives 9; "0" gives -1, for which rotateStore and emptyStore touch no entry.
    return roundedClamp(std::nearbyint(Val(storeSizeText)) - 1, -1, 32767);
}

void rotateStore(int lastIndex)
{
    const std::set<int, std::greater<>> present = existingEntries();
    if (present.count(lastIndex))
        DeleteFileFso(storeEntryPath(lastIndex));
    // Oldest first: entry k - 1 moves to k only after k itself has moved on or gone.
    // Only the places next to an existing entry have anything to do.
    for (int k : present) {
        // With entries 0, 1, 2 and lastIndex 2: entry 2 is deleted, 2 itself is skipped, then 1
        // moves to 2 and 0 to 1.
        if (k + 1 <= lastIndex && k + 1 >= 1)
            MoveFileSpec(storeEntryPath(k) + u',' + storeEntryPath(k + 1));
    }
}

void emptyStore(int lastIndex)
{
    for (int k : existingEntries()) {
        if (k <= lastIndex)
            DeleteFileFso(storeEntryPath(k));
    }
}

QSize blankPictureSize(const QString& widthText, const QString& heightText)
{
    return {roundedClamp(Val(widthText), 1, kBlankSideMax), roundedClamp(Val(heightText), 1, kBlankSideMax)};
}

const PictureFormatInfo& pictureFormatInfo(PictureFormat format)
{
    static const PictureFormatInfo bmp{"bmp", QStringLiteral(".BMP"), QStringLiteral("_mod.BMP"), QStringLiteral("*.bmp"),
                                       QStringLiteral("(*.bmp)|*.bmp|(*.*)|*.*")};
    static const PictureFormatInfo png{"png", QStringLiteral(".PNG"), QStringLiteral("_mod.png"), QStringLiteral("*.png"),
                                       QStringLiteral("(*.png)|*.png|(*.*)|*.*")};
    static const PictureFormatInfo jpg{"jpg", QStringLiteral(".JPG"), QStringLiteral("_mod.jpg"), QStringLiteral("*.jpg"),
                                       QStringLiteral("(*.jpg)|*.jpg|(*.*)|*.*")};
    switch (format) {
    case PictureFormat::Bmp:
        return bmp;
    case PictureFormat::Png:
        return png;
    case PictureFormat::Jpg:
        break;
    }
    return jpg;
}

std::optional<PictureFormat> pictureFormatOfPath(const QString& path)
{
    const QString name = GetFileNameOfPath(path.trimmed());
    for (PictureFormat format : {PictureFormat::Bmp, PictureFormat::Png, PictureFormat::Jpg}) {
        const QString extension = pictureFormatInfo(format).extension;
        // The name must be longer than the extension, so a bare ".png" has no format.
        if (name.size() > extension.size() && name.endsWith(extension, Qt::CaseInsensitive))
            return format;
    }
    return std::nullopt;
}

QString proposedSaveName(const QString& entryPath, PictureFormat format)
{
    const PictureFormatInfo& info = pictureFormatInfo(format);
    const QString path = entryPath.trimmed();
    if (!pictureFormatOfPath(path))
        return info.wildcard;
    // Cut at the file name's last ".", so that a "." in a folder name stays.
    return path.left(path.lastIndexOf(u'.')) + info.suffix;
}

int storedWindowPosition(int stored, int screenExtent)
{
    // On a 1000-pixel extent, 850 gives 0 and 800 stays.
    if (stored < 0 || stored > 0.8 * screenExtent)
        return 0;
    return stored;
}

} // namespace vt
