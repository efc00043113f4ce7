#pragma once

#include <cstdint>

#include <QString>

#include "platform/Values.h"

namespace vt {

// Placeholder drives let one list serve on several machines:
//   "?:"  a drive the user names in the drive window (ForcedDrive),
//   "*:"  the drive of the program's own folder (ProgramDrive),
//   "%:"  the folder of the list file itself.
// They are resolved when a list is read (ConvertForcedDrive, line by line) and when
// an entry is shown (applyDriveStep, on the row of the list table).

// The placeholder drives in force. Only the procedures below write them; the
// windows read them and act through the procedures.
struct PlaceholderDriveState {
    // The placeholder drive met in a list path and the drive that replaces it.
    QString DriveToken;
    QString ForcedDrive;
    // The drive of the program's own folder ("C:"), the drive that "*:" stands for.
    QString ProgramDrive;
    // True while the drive window was opened by showing an entry that holds "?:".
    std::int16_t AskDriveRequested = False;
};
const PlaceholderDriveState& placeholderDrives();
// Puts the drives in force as a whole: a new start puts back the empty state, and
// tests the state their case begins with.
void setPlaceholderDrives(const PlaceholderDriveState& state);

// The drive pair named in the drive window: every path that holds the token gets
// the forced drive in its place.
void setDrivePair(const QString& token, const QString& forcedDrive);
// No drive pair in force: a list opened anew resolves its own placeholders.
void forgetDrivePair();
// Notes the drive of the program's own folder as the drive of "*:".
void noteProgramDrive();
// The drive window was opened by hand: its close does not go on to show the entry
// that asked for a drive.
void forgetDriveRequest();

// The list or single file opened last, whose folder "%:" stands for in the lines
// read afterwards.
QString currentListFile();
void setCurrentListFile(const QString& path);

// The drive window, which asks for the drive of "?:": the window layer installs it.
// Without one nothing is asked and nothing is closed.
class DriveQuestion {
public:
    virtual ~DriveQuestion() = default;
    // Shows the window, owned by the main window, asking about "?:".
    virtual void ask() = 0;
    // Closes the window once a drive has been named.
    virtual void close() = 0;
};
void setDriveQuestion(DriveQuestion* question);

// Resolves the placeholder drive of one list line, or applies the drive pair chosen
// in the drive window. The argument is not changed. A "?:" line while no drive has
// been named stays as it is: showing the entry asks for the drive.
QString ConvertForcedDrive(const QString& line);
// True when ConvertForcedDrive leaves every line of the text as it is: no drive pair
// is in force and the text holds no placeholder drive and no doubled separator
// anywhere. One quick walk over a whole list spares the walk over each line.
bool leavesLinesAlone(QStringView text);
// The same for a text held as its Latin-1 bytes (a list read as ASCII): the walk is
// over half the memory, sixteen characters at once.
bool leavesLinesAlone(QLatin1StringView text);

// Each "%:" path of the line resolved against `listFolder` (which ends with "\"):
// the folders written between the token and the file name are dropped, unless no
// "." follows the token within its path. A path ends at " @" (the next block) or
// at the end of the line. The line is trimmed, and doubled "\" are made single.
QString ExpandListFolder(const QString& line, const QString& listFolder);

// The first two characters of the program's own folder ("C:").
QString programFolderDrive();

// The drive step of showing the entry at CurrentIndex: names the drive of "*:",
// asks for the drive of "?:" through the drive window (owned by the main window),
// and rewrites the path columns of the row that hold DriveToken. False when the
// showing must end here (the drive window will show the entry again once a drive
// is chosen, or the program's drive could not be found).
bool applyDriveStep();

// Replaces the program's own folder (virtual form, ending with "\") for as long as
// it lives; tests use it to place the program on another drive.
class ScopedProgramFolder {
public:
    explicit ScopedProgramFolder(const QString& folder);
    ~ScopedProgramFolder();
    ScopedProgramFolder(const ScopedProgramFolder&) = delete;
    ScopedProgramFolder& operator=(const ScopedProgramFolder&) = delete;

private:
    QString previous_;
    bool hadPrevious_ = false;
};

} // namespace vt
