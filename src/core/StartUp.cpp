/*
 * Holds the start-up file steps and the delimited-field reader of the small settings files.
 * prepareStartUp marks the start-up as running, fixes the folders and makes them. It then clears
 * leftover temporaries, records the program path and reads the settings record, and it decides the
 * first-run setup only after that read.
 */
#include "core/StartUp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/PathText.h"
#include "core/PictureSizeAllow.h"
#include "core/SettingsFiles.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "platform/Drives.h"
#include "platform/TextCodec.h"
#include "platform/WholeFile.h"

namespace vt {

QStringList delimitedFields(const QString& line)
{
    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = line.size();
    // For example, `a ,"b,c" x,` gives "a", "b,c" and "". Text after a closing quote, up to the
    // next comma, is dropped, and a trailing comma adds a final empty field.
    do {
        while (i < n && line.at(i) == u' ')
            ++i;
        QString value;
        if (i < n && line.at(i) == u'"') {
            // An unclosed quote takes the rest of the line as its value.
            const qsizetype close = line.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? n : close;
            value = line.mid(i + 1, end - i - 1);
            i = line.indexOf(u',', end);
            // The value n + 1 ends the loop, while i == n (just after a final comma) still yields
            // one more, empty field.
            i = i < 0 ? n + 1 : i + 1;
        } else {
            const qsizetype comma = line.indexOf(u',', i);
            const qsizetype end = comma < 0 ? n : comma;
            value = line.mid(i, end - i);
            while (value.endsWith(u' '))
                value.chop(1);
            i = comma < 0 ? n + 1 : comma + 1;
        }
        fields << value;
    } while (i <= n);
    return fields;
}

QStringList readDelimitedFields(const QString& path)
{
    const QString host = trimmedHostPath(path);
    QFile file(host);
    if (host.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    QStringList fields;
    // The fields of every line go into one flat list, with no line boundaries kept.
    for (const QString& line : splitLines(textcodec::decodeFile(file.readAll())))
        fields << delimitedFields(line);
    return fields;
}

void createFolderWhenEmpty(const QString& folder)
{
    if (FileExists(folder + QStringLiteral("\\*.*")) == True)
        return;
    // The whole path, so that a data folder whose base folder is missing is made too.
    const QString host = toHostPath(folder);
    if (!host.isEmpty())
        QDir().mkpath(host);
}

QString programPathText()
{
    const QString host = QCoreApplication::applicationFilePath();
    const QString virtualPath = toVirtualPath(host);
    if (virtualPath.isEmpty())
        return {};
    const QString name = GetFileNameOfPath(virtualPath);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last extension is replaced: a name of "vt.bin" is recorded as "vt.exe", and a name
    // with no dot just gets ".exe" added.
    const QString stem = dot < 0 ? name : name.left(dot);
    return GetParentFolder(virtualPath) + stem + QStringLiteral(".exe");
}

void endStartUp()
{
    shared().StartupInProgress = False;
}

bool prepareStartUp()
{
    SharedState& s = shared();
    // This is set first, so it stays True for the whole of the steps below until endStartUp().
    s.StartupInProgress = True;
    s.BaseDir = QStringLiteral("C:\\Vellumtroves");
    s.DataDir = s.BaseDir + QStringLiteral("\\ForProgramRun_ZQX");
    s.WindowsDir = GetWindowsDir();

    // The base folder comes before the data folder inside it, and both exist before any file is
    // written there.
    createFolderWhenEmpty(s.BaseDir);
    createFolderWhenEmpty(s.DataDir);
    // A run killed in the middle of saving leaves its temporary beside the file.
    removeLeftoverWriteTemporaries(s.BaseDir);
    removeLeftoverWriteTemporaries(s.DataDir);

    WriteTextFile(programPathText(), dataFilePath(u"StartFromWhere.dat"));

    // A failed read leaves the record untouched, and a never-read record has empty font names, so
    // the first-run setup is chosen.
    ReadDirecData();
    return needsFirstRunSetup(DirecData());
}

} // namespace vt
