/*
 * Sorts an entry's main file and companion file into medium flags, and any path into a kind code,
 * by its extension. classify picks the flag by an ordered chain in which the first matching group
 * wins, so the order of the tests decides overlaps. Only an extension of exactly "DAT" is also
 * opened to test for a RIFF video. CheckMediaKind and CheckWithMediaKind read the current row of
 * the list model and write into one caller-held flag set, so the companion's result replaces the
 * main file's.
 */
#include "engine/MediaKinds.h"

#include <initializer_list>

#include <QFile>
#include <QFileInfo>

#include "core/ListModel.h"
#include "core/PathText.h"
#include "core/Shared.h"
#include "platform/Drives.h"

namespace vt {
namespace {

// The comparison is exact and case-sensitive; callers upper-case the extension first.
bool isOneOf(const QString& extension, std::initializer_list<const char*> group)
{
    for (const char* word : group) {
        if (extension == QLatin1String(word))
            return true;
    }
    return false;
}

enum class Source { MainFile, Companion };

// A path without "." returns every flag false, which isPicture reads as a picture. The extension
// table is asked only when no group matched, so it cannot override a known extension here, unlike
// in CheckExtHat.
MediaKind classify(const QString& path, Source source, const ExtTypeTable& table)
{
    MediaKind kind;
    bool found = false;
    const QString written = extensionOf(path, &found);
    if (!found)
        return kind;
    const QString extension = written.toUpper();
    KindFlags& f = kind.flags;

    // For a companion, "WMA" and "WMV" match no later group, so they get a flag only when the
    // extension table types them as text; otherwise they leave every flag false.
    const bool video = source == Source::MainFile
                           ? isOneOf(extension, {"AVI", "ASF", "MPG", "MPEG", "WMA", "WMV"})
                           : isOneOf(extension, {"AVI", "ASF", "MPG", "MPEG"});
    if (extension == u"WRL") {
        f.KindWrl = True;
    } else if (isOneOf(extension, {"NFF", "SSF"})) {
        f.KindNff = True;
    } else if (video) {
        f.KindAnime = True;
    } else if (isOneOf(extension, {"SND", "WAV"})) {
        f.KindWave = True;
    } else if (isOneOf(extension, {"MID", "MP3", "RMI"})) {
        f.KindMidi = True;
    } else if (isOneOf(extension, {"TXT", "DAT"})) {
        f.KindText = True;
        // Only a name written "DAT" in capitals is looked into; "dat" stays text.
        if (written == u"DAT" && firstLineBeginsWithRiff(path)) {
            f.KindText = False;
            f.KindAnime = True;
            kind.riffVideo = true;
        }
    } else if (extension == u"CDA") {
        f.KindCdMusic = True;
    } else if (isOneOf(extension, {"HTM", "HTML", "GIF", "MOV", "SWF"})) {
        f.KindInternet = True;
    } else if (extension == u"XV3") {
        f.KindInternet = True;
        f.KindXv3 = True;
    } else if (extension == u"CO") {
        f.KindInternet = True;
        f.KindCo = True;
    } else if (extension == u"EXE") {
        f.KindExe = True;
    } else if (isTextByExtType(extension, table)) {
        f.KindText = True;
    }
    return kind;
}

const ListEntry* currentRow()
{
    return listModel().currentEntry();
}

} // namespace

// KindXv3 and KindCo are not checked, since classify sets them only together with KindInternet.
bool KindFlags::isPicture() const
{
    for (std::int16_t flag : {KindWrl, KindNff, KindAnime, KindWave, KindMidi, KindText, KindCdMusic, KindInternet,
                              KindExe}) {
        if (flag == True)
            return false;
    }
    return true;
}

void KindFlags::clear()
{
    *this = KindFlags{};
}

QString extensionOf(const QString& path, bool* found)
{
    // The last "." anywhere in the path counts: "C:\a\b.jpg" gives "jpg" with found true, and "x."
    // gives "" with found true.
    const qsizetype dot = path.lastIndexOf(u'.');
    if (found)
        *found = dot >= 0;
    return dot >= 0 ? path.mid(dot + 1) : QString();
}

QString CheckExtHat(const QString& path, std::int16_t riffVideo, const ExtTypeTable& table)
{
    // A path without ":" gets "" before its extension is looked at.
    if (!path.contains(u':'))
        return QString();
    bool found = false;
    // Upper-casing makes this code independent of how the extension is written, whereas the RIFF
    // test in classify needs "DAT" in capitals.
    const QString extension = stripBlanks(extensionOf(path, &found)).toUpper();
    if (!found)
        return QString();

    QString code;
    if (isOneOf(extension, {"JPG", "BMP", "TIF", "ICO", "PNG"}))
        code = QStringLiteral("PIC");
    else if (isOneOf(extension, {"MPG", "AVI"}))
        code = QStringLiteral("AVI");
    else if (isOneOf(extension, {"MOV", "SWF", "QT"}))
        code = QStringLiteral("IE");
    else if (isOneOf(extension, {"MPEG", "ASF", "ASX", "WMA", "WMV"}))
        code = QStringLiteral("AVI");
    else if (isOneOf(extension, {"SND", "WAV"}))
        code = QStringLiteral("SND");
    else if (isOneOf(extension, {"MID", "MIDI", "MP3", "AIF", "AIFF"}))
        code = QStringLiteral("MIDI");
    else if (isOneOf(extension, {"TXT", "DAT"}))
        code = riffVideo == True ? QStringLiteral("AVI") : QStringLiteral("TXT");
    else if (extension == u"CDA")
        code = QStringLiteral("CDM");
    else if (isOneOf(extension, {"HTM", "HTML", "GIF", "PDF", "ASP", "XV3", "CO"}))
        code = QStringLiteral("IE");
    else if (isOneOf(extension, {"EXE", "BAT", "HLP", "CHM"}))
        code = QStringLiteral("EXE");
    else if (extension == u"WRL")
        code = QStringLiteral("WRL");
    else if (isOneOf(extension, {"NFF", "SSF"}))
        code = QStringLiteral("NFF");
    else
        code = QStringLiteral("NON");

    // The extension table has the last word for text: a row typed "TEXT" wins over
    // every code, even a picture's.
    if (isTextByExtType(extension, table))
        code = QStringLiteral("TXT");
    return code;
}

MediaKind classifyMainFile(const QString& path, const ExtTypeTable& table)
{
    return classify(path, Source::MainFile, table);
}

MediaKind classifyCompanionFile(const QString& path, const ExtTypeTable& table)
{
    return classify(path, Source::Companion, table);
}

bool firstLineBeginsWithRiff(const QString& virtualPath)
{
    const QString host = toHostPath(virtualPath);
    // Only a regular file is opened: a pipe or a device would block the showing.
    if (host.isEmpty() || !QFileInfo(host).isFile())
        return false;
    QFile file(host);
    // A file that is a regular file but cannot be opened counts as no RIFF.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A first line that begins with "RIFF" holds no line end in its first four
    // bytes, so the first four bytes decide.
    return file.read(4).toUpper() == "RIFF";
}

void CheckMediaKind(KindFlags& flags, std::int16_t& riffVideo)
{
    // Clearing first means a missing current row leaves all flags false, the picture case.
    flags.clear();
    // Reset here because CheckWithMediaKind never clears it: calling CheckMediaKind first keeps a
    // stale RIFF result from an earlier entry out of the companion step.
    riffVideo = False;
    const ListEntry* row = currentRow();
    if (!row)
        return;
    const MediaKind kind = classifyMainFile((*row)[0]);
    flags = kind.flags;
    riffVideo = truth(kind.riffVideo);
}

void CheckWithMediaKind(KindFlags& flags, std::int16_t& riffVideo)
{
    // Only the flags are replaced; riffVideo keeps the main file's value unless the companion is
    // itself a RIFF video.
    flags.clear();
    const ListEntry* row = currentRow();
    if (!row)
        return;
    const MediaKind kind = classifyCompanionFile((*row)[1]);
    flags = kind.flags;
    if (kind.riffVideo)
        riffVideo = True;
}

} // namespace vt
