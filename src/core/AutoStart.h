#pragma once

#include <array>
#include <optional>

#include <QString>
#include <QStringList>

namespace vt {

// SendToList.txt serves two readers. Its plain lines name the applications that the
// Send window offers for the current entry; its lines holding AUTO_START are
// auto-start rules: an application or kind word (SHOW_TEXT, SHOW_NON, ...), the
// word AUTO_START, and trigger words that are looked for anywhere in a shown path.
// Lines that are empty or begin with "'" (after blanks) are comments to both.

constexpr int kAutoStartRules = 50;
constexpr int kAutoStartWords = 50;

// Rows 1 to 50 hold the rules in file order: column 0 the application as written,
// columns 1 to 50 the trigger words as written (blanks and letter case kept). Row 0
// is not filled by the reader; cell (0, 0) takes the application of the last match.
using AutoStartRow = std::array<QString, kAutoStartWords + 1>;
using AutoStartTable = std::array<AutoStartRow, kAutoStartRules + 1>;

// The table in force.
AutoStartTable& AutoStart();

// The application text of the rule that matched the path of the entry shown last
// (empty when none matched). Only the re-layout after a resize reads it.
QString& MatchedAutoStart();

// Rebuilds `table` from the lines of SendToList.txt. The 51st and every later rule
// line shows "強制実行するｱﾌﾟﾘｹｰｼｮﾝは最高で５０個までです" and is dropped; a rule with more
// than 50 trigger words shows "強制実行のトリガー単語は５０個までです" once and keeps the
// first 50. A rule line without a comma keeps the whole line as its application.
void buildAutoStart(const QStringList& lines, AutoStartTable& table);

// Rebuilds AutoStart() from DataDir\SendToList.txt; a missing file is first created
// holding one empty line.
void CheckAuto_With();

// The row (1 to 50) of the first rule with a trigger word that the upper-cased path
// contains, upper-cased as well; 0 when none. The search ends at the first row
// whose application is blank, and blank trigger words never match.
int matchAutoStartRow(const QString& name, const AutoStartTable& table);

// The application of the first rule matching the path, or "". A match is kept in
// AutoStart() cell (0, 0) and in MatchedAutoStart(); MatchedAutoStart() is emptied
// first on every call, cell (0, 0) only changes on a match.
QString CheckAutoWith(const QString& name);

// Send applications --------------------------------------------------------------

struct SendApplication {
    QString name;    // the text before the first comma, blanks stripped: the list entry
    QString cutText; // the same unstripped, whose width sizes the Send window
};

// The Send window's list from the lines of SendToList.txt: every non-comment line
// cut at its first comma, except those naming a kind word (SHOW_PICTURE ... SHOW_NON).
// Duplicates stay; auto-start rules whose application is a program are listed too.
QList<SendApplication> sendApplications(const QStringList& lines);

// The same from DataDir\SendToList.txt (empty when the file cannot be read).
QList<SendApplication> ReadSendApplications();

// A program and its arguments, host paths, for the process launcher.
struct SendCommand {
    QString program;
    QStringList arguments;
};

// How an application text and an entry path become a process start, without a
// shell. When the whole trimmed application text names an existing file, it is the
// program with no further arguments (so blanks in its path need no quotes);
// otherwise the text is split as a command line with quotes honoured, and its first
// word is the program. The entry path, as a host path, is one more argument (a web
// address stays as it is; an empty one adds nothing), with "./" before a path that
// begins with "-" so that no program takes it for an option. Nothing for an empty
// application.
std::optional<SendCommand> sendCommandLine(const QString& application, const QString& entryPath);

// Writes the default SendToList.txt when a listing finds none.
void WriteDefaultSendToListWhenMissing();

// The 45 lines of the default SendToList.txt joined by CR LF, without a line end
// after the last line (WriteTextFile adds it).
QString defaultSendToListText();

// DataDir\SendToList.txt
QString sendToListPath();

} // namespace vt
