#include "core/CommandLine.h"

#include <algorithm>
#include <optional>

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "core/FileOps.h"
#include "core/Pacing.h"
#include "core/PathText.h"
#include "core/PlaceholderDrives.h"
#include "core/SettingsFiles.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "platform/Drives.h"
#include "platform/ProgramStates.h"
#include "platform/Services.h"
#include "platform/TextCodec.h"
#include "platform/Values.h"
#include "platform/WholeFile.h"

namespace vt {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString scratchPath()
{
    return dataFilePath(u"TempList0.dat");
}

QString tempListPath()
{
    return shared().BaseDir + QStringLiteral("\\TempList.lst");
}

// Writes the text as the whole file, as it stands (each line already ends with
// CR LF): CP932 when it fits, else UTF-8 with a byte-order mark. Both files of the
// command-line start are made again from the command line at every start, so they
// are written as scratch copies, not synced to the disk. A file that cannot be
// written (a full disk, a closed folder) keeps its old contents, and the user is
// told which file it was. False then.
bool writeWhole(const QString& text, const QString& path)
{
    if (writeWholeFile(path, textcodec::encodeFile(text), WriteDurability::Scratch))
        return true;
    reportWriteFailed(path);
    return false;
}

// The text of a text file; none when it cannot be read. Only a regular file is
// opened: a pipe named like a list would hold the start up for good.
QString readText(const QString& path)
{
    const QString host = toHostPath(path);
    QFile file(host);
    if (host.isEmpty() || !QFileInfo(host).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    return textcodec::decodeFile(file.readAll());
}

// The lines of a text file; none when it cannot be read.
QStringList readLines(const QString& path)
{
    return splitLines(readText(path));
}

// One "Pos" record of the scratch file: the kind (0 a file, 1 a folder) and the
// 1-based positions in CommandLineText of the path's drive colon, of its first "."
// after the colon (0 when none) and of the blank that ends it (0 for the last).
struct PathRecord {
    qsizetype kind = 0;
    qsizetype colon = 0;
    qsizetype dot = 0;
    qsizetype blank = 0;
};

QString recordLine(const PathRecord& r)
{
    return QStringLiteral("Pos, %1, %2, %3,%4").arg(r.kind).arg(r.colon).arg(r.dot).arg(r.blank);
}

std::optional<PathRecord> parseRecord(const QString& line)
{
    const QStringList fields = line.split(u',');
    if (fields.size() < 5 || fields.at(0).trimmed().toUpper() != u"POS")
        return std::nullopt;
    PathRecord r;
    r.kind = fields.at(1).trimmed().toLongLong();
    r.colon = fields.at(2).trimmed().toLongLong();
    r.dot = fields.at(3).trimmed().toLongLong();
    r.blank = fields.at(4).trimmed().toLongLong();
    return r;
}

// The path of a record: from the drive letter before its colon to just before the
// blank that ends it, or to the end of the command line.
QString cutPath(const QString& text, const PathRecord& r)
{
    const qsizetype start = r.colon - 2;
    if (start < 0 || start >= text.size())
        return {};
    const qsizetype after = r.kind == 0 ? r.dot : r.colon;
    const qsizetype end = r.blank != 0 && r.blank > after ? std::min(r.blank - 1, text.size()) : text.size();
    return text.mid(start, std::max<qsizetype>(0, end - start));
}

// True when "%:" stands somewhere in the text. Few lists hold a "%" at all: the
// search for it alone runs through a long list many times faster than a search for
// the pair.
bool holdsListFolderMark(QStringView text)
{
    for (qsizetype at = text.indexOf(u'%'); at >= 0 && at + 1 < text.size(); at = text.indexOf(u'%', at + 1)) {
        if (text[at + 1] == u':')
            return true;
    }
    return false;
}

// The entries of a list file named on the command line, appended to `out`. A list
// whose first line names no path becomes one entry itself. "%:" is resolved here,
// against the list's own folder: the temporary list lies elsewhere. False when a
// stop ended the copying.
bool copyListFile(const QString& path, QString& out, const StopToken& stop)
{
    CommandLineState& state = commandLineState();
    // The lines are read where they lie in the text: a list of tens of thousands of
    // lines would otherwise cost a string for each line before the copy begins.
    const QString text = readText(path);
    LineCursor lines(text);
    QStringView first;
    lines.next(first);
    if (!first.contains(u':') || !first.contains(u'.')) {
        out += path + kCrLf;
        return true;
    }
    const QString folder = GetParentFolder(path);
    out.reserve(out.size() + text.size() + kCrLf.size());
    // Only a list that holds "%:" somewhere has lines to resolve.
    const bool mayResolve = holdsListFolderMark(text);
    // Lines copied as they stand, one after the other with CR LF between them, are
    // one piece of the text read: they go into the list together, at the next line
    // that is left out or resolved, or at the end.
    const QChar* runBegin = nullptr;
    const QChar* runEnd = nullptr;
    const auto copyRun = [&] {
        if (runBegin) {
            out += QStringView(runBegin, runEnd);
            out += kCrLf;
        }
        runBegin = nullptr;
    };
    // The pump is paced: a list of tens of thousands of lines would otherwise spend
    // more on the pump than on the copy.
    PacedPump pump;
    // The line last read is noted once the copy ends, not for every line.
    QStringView last;
    const auto noteLast = [&] { state.CommandLineListLine = last.toString(); };
    lines = LineCursor(text);
    QStringView line;
    while (lines.next(line)) {
        pump.step();
        if (stop.requested()) {
            copyRun();
            noteLast();
            return false;
        }
        last = line;
        // The "." of a path is mostly that of its extension, at the line's end.
        if (findInLine(line, u':') < 0 || line.lastIndexOf(u'.') < 0) {
            copyRun();
            continue;
        }
        if (mayResolve && line.contains(u"%:")) {
            copyRun();
            out += ExpandListFolder(line.toString(), folder);
            out += kCrLf;
            continue;
        }
        if (runBegin && QStringView(runEnd, line.data()) == kCrLf) {
            runEnd = line.data() + line.size();
        } else {
            copyRun();
            runBegin = line.data();
            runEnd = line.data() + line.size();
        }
    }
    copyRun();
    noteLast();
    return true;
}

FolderLister& folderLister()
{
    static FolderLister lister;
    return lister;
}

// The files of the folder's whole tree. A folder that is not there gives nothing.
QString folderFiles(const QString& folder)
{
    if (FolderExists(folder) != True || !folderLister())
        return {};
    return folderLister()(folder);
}

} // namespace

void setFolderLister(FolderLister lister)
{
    folderLister() = std::move(lister);
}

QString commandLineListPath()
{
    return tempListPath();
}

CommandLineState& commandLineState()
{
    return programStates().get<CommandLineState>();
}

bool ParseCommandLine(const StopToken& stop)
{
    SharedState& s = shared();
    CommandLineState& state = commandLineState();

    QStringList arguments;
    for (const QString& argument : s.CommandLinePaths) {
        if (!argument.trimmed().isEmpty())
            arguments << argument;
    }
    state.CommandLineText = arguments.join(u' ');

    // TempList.lst is what the program itself hands to the main window; opening it
    // from outside would overwrite the very list being read.
    const QString ownList = (s.BaseDir + QStringLiteral("\\templist.lst")).toUpper();
    for (const QString& argument : arguments) {
        if (argument.trimmed().toUpper().contains(ownList)) {
            messages().message(QStringLiteral("*****") + ownList + QStringLiteral("*****") + kCrLf
                                   + QStringLiteral("This file name is ocupied by this program. Please select other files"),
                               {}, true);
            EndProgram(0);
            return false;
        }
    }

    QString scratch;
    qsizetype start = 0;
    for (qsizetype i = 0;; ++i) {
        clock().pumpEvents();
        if (stop.requested()) {
            // The raw command line is left out, as when the scan is cut short.
            return writeWhole(scratch, scratchPath());
        }
        if (i >= arguments.size())
            break;
        const QString& argument = arguments.at(i);
        const qsizetype colon = argument.indexOf(u':');
        if (colon >= 0) {
            const qsizetype dot = argument.indexOf(u'.', colon + 1);
            PathRecord r;
            r.colon = start + colon + 1;
            r.dot = dot < 0 ? 0 : start + dot + 1;
            r.blank = i + 1 < arguments.size() ? start + argument.size() + 1 : 0;
            // A folder is one that is there, or a path without "." after its colon.
            r.kind = dot < 0 || FolderExists(argument) == True ? 1 : 0;
            scratch += recordLine(r) + kCrLf;
        }
        start += argument.size() + 1;
    }
    scratch += state.CommandLineText + kCrLf;
    return writeWhole(scratch, scratchPath());
}

ListMaking MakeListFromCommandLine(const StopToken& stop)
{
    CommandLineState& state = commandLineState();
    const QString scratch = scratchPath();
    QString out;
    for (const QString& line : readLines(scratch)) {
        clock().pumpEvents();
        const auto record = parseRecord(line);
        if (!record)
            continue;
        state.CommandLinePath = cutPath(state.CommandLineText, *record);
        const QString& path = state.CommandLinePath;
        if (path.isEmpty())
            continue;
        if (record->kind != 0) {
            out += folderFiles(path);
        } else if (path.toUpper().contains(QStringLiteral(".LST"))) {
            if (!copyListFile(path, out, stop))
                return writeWhole(out, tempListPath()) ? ListMaking::Stopped : ListMaking::NotWritten;
        } else {
            out += path + kCrLf;
        }
    }
    if (!writeWhole(out, tempListPath()))
        return ListMaking::NotWritten;
    if (FileExists(scratch) == True)
        KillFileChecked(scratch);
    return ListMaking::Written;
}

QString commandLineArgumentPath(const QString& argument)
{
    return isAbsoluteWithDrive(argument) ? argument : toVirtualPath(argument);
}

} // namespace vt
