/*
 * Resolves which file the launchers pass and starts programs with it. Settings fields name the
 * program, executableHostPath maps a virtual path to a host executable, and each start goes
 * through the platform services.
 */
#include "apps/ProgramLaunch.h"

#include <QFileInfo>
#include <QLineEdit>

#include "core/PathText.h"
#include "core/Shared.h"
#include "listeditor/FormEditText.h"
#include "platform/Drives.h"
#include "platform/Services.h"

namespace vt {
namespace {

// A regular file with execute permission at a virtual path; its host path, or
// nothing.
QString executableHostPath(const QString& path)
{
    const QString trimmed = TrimFixStr(path);
    // A text containing "://" is refused before path mapping; an empty text or a path that does
    // not map also gives an empty result.
    if (trimmed.isEmpty() || trimmed.contains(u"://"))
        return {};
    const QString host = toHostPath(trimmed);
    if (host.isEmpty())
        return {};
    const QFileInfo info(host);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

} // namespace

QString launcherFile()
{
    if (shared().EditorTextMode)
        return forms().get<FormEditText>().TextFileName->text().trimmed();
    return shared().SelectedFileName;
}

bool launchWithFile(const QString& programField, const QString& file)
{
    // A field never set holds NUL characters, not blanks.
    const QString program = TrimFixStr(programField);
    if (program.isEmpty())
        return false;
    return startProgramWithFile(program, file);
}

bool runProgramFile(const QString& file)
{
    const QString host = executableHostPath(file);
    if (host.isEmpty())
        return false;
    return services().launcher->start(host, {});
}

bool namesProgram(const QString& storedField)
{
    // An index of 1 or more means ".EXE" is not at the very start: "a.exe" matches at index 1, but
    // ".exe" alone sits at index 0 and does not match.
    if (storedField.toUpper().indexOf(QStringLiteral(".EXE")) >= 1)
        return true;
    return !executableHostPath(storedField).isEmpty();
}

} // namespace vt
