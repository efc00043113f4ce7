/*
 * Reads SendToList.txt in two ways. buildAutoStart turns its AUTO_START lines into a table of up
 * to 50 rules, and sendApplications turns its other non-comment lines into the Send window's list.
 * The rule table and the last matched application are kept in the program states behind
 * AutoStart() and MatchedAutoStart(), so CheckAuto_With must fill the table before CheckAutoWith
 * can match a path. sendCommandLine turns a chosen application and an entry path into a program
 * with arguments, without going through a shell. When the file is missing, CheckAuto_With creates
 * it holding one empty line, while WriteDefaultSendToListWhenMissing writes the commented default
 * text.
 */
#include "core/AutoStart.h"

#include <algorithm>

#include <QFileInfo>
#include <QProcess>

#include "core/PathText.h"
#include "core/SettingsFiles.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "platform/Drives.h"
#include "platform/ProgramStates.h"
#include "platform/Services.h"
#include "platform/Values.h"

namespace vt {
namespace {

// This word is looked for anywhere in the upper-cased line, so "auto_start" also marks a rule.
const QString kRuleWord = QStringLiteral("AUTO_START");

// Kind words name the program's own viewers; they are rules, never Send targets.
const QStringList kKindWords = {
    QStringLiteral("SHOW_PICTURE"), QStringLiteral("SHOW_AVIANIME"), QStringLiteral("SHOW_TEXT"),
    QStringLiteral("SHOW_INTEX"),   QStringLiteral("SHOW_MIDI"),     QStringLiteral("SHOW_SOUND"),
    QStringLiteral("SHOW_CDMUSIC"), QStringLiteral("SHOW_NON"),
};

// Line 29 is the only active line. Spacing is part of the text: the kind words of
// lines 20 to 27 are padded to line up their descriptions (25 to 27 with an
// ideographic space first), and lines 41 to 45 separate extensions with half-width
// ideographic commas. "ｮ" in line 44 is the file's own character.
constexpr const char16_t* kDefaultSendToList[] = {
    u"'このファイルで次の機能を指定できます。",
    u"'",
    u"'1.[Send]をクリックしたときに起動する外部アプリケーションの指定。以下使用例",
    u"'C:\\Program Files\\DeepPaint3DTWDemo\\Deep3D.exe",
    u"'C:\\Program Files\\Sakura\\Sakura.exe",
    u"",
    u"",
    u"",
    u"'------------------------------------",
    u"'2.最も優先させて自動起動させる外部アプリケーションの指定。以下使用例",
    u"'[外部アプリケーション名]、[AUTO_START]、[検出して起動させるための単語]を指定します。",
    u"'C:\\WINDOWS\\EXPLORER.EXE, AUTO_START,.JPG,.BMP",
    u"",
    u"",
    u"",
    u"'------------------------------------",
    u"'3.プログラム自体の内部アプリケーションを使うための指定。",
    u"'[内部アプリケーション名]、[AUTO_START]、[検出して起動させるための単語]を指定します。",
    u"'以下の決められた単語を使います。大小文字の制限はありません。",
    u"'SHOW_PICTURE   画像表示用",
    u"'SHOW_AVIANIME  アニメ表示用(MediaPlayer2)",
    u"'SHOW_TEXT      テキスト表示用",
    u"'SHOW_INTEX     インターネットエクスプローラー表示用",
    u"'SHOW_MIDI      MIDI音楽(MediaPlayer2)",
    u"'SHOW_SOUND\u3000   サウンド用(SoundPlayer)",
    u"'SHOW_CDMUSIC\u3000 CD音楽用(MMControl)",
    u"'SHOW_NON\u3000     何もしないで無視させる",
    u"'使用例",
    u"SHOW_NON,AUTO_START,.BAT",
    u"",
    u"",
    u"",
    u"'------------------------------------",
    u"'検出の判断は拡張子ではなく単語で行うため、ディレクトリー名なども対象になります。",
    u"'拡張子で検出する場合には、拡張子名の前に点を付けてください。良い例 .MOV、悪い例 MOV",
    u"'注意 ＊アプリケーションは５０個まで指定できます。検出のための単語も５０個まで指定できます。",
    u"'[']が先頭にあると無視されます。",
    u"'",
    u"'MediaPlayer2では次のファイルを開くことができるとあります。ただし正常に起動できないものもあります。",
    u"'このプログラムの初期設定では良く使われる一部のファイルのみ採用していますので参考にして設定してください。",
    u"'(.avi､.asf､.asx､.rmi､.wav､.wma､.wax)  Microsoft Windows Media",
    u"'(.mpg､.mpeg､.m1v､.mp2､.mp3､.mpa､.mpe) Moving Pictures Experts Group (MPEG) ファイル",
    u"'(.mid､.rmi)                           Musical Instrument Digital Interface (MIDI) ファイル",
    u"'(.qt､.aif､.aifc､.aiff､.mov)           Apple QuickTimeｮ, Macintoshｮ AIFF リソース ファイル",
    u"'(.au､.snd)                            UNIX ファイル",
};

// Blanks are stripped first, so a blank-only line, or one with blanks before the "'", also counts
// as a comment.
bool isCommentLine(const QString& line)
{
    const QString stripped = stripBlanks(line);
    return stripped.isEmpty() || stripped.startsWith(u'\'');
}

// Every cell, row 0 included, is emptied, so a rebuild also forgets the last match held in cell
// (0, 0).
void clearTable(AutoStartTable& table)
{
    for (AutoStartRow& row : table)
        row.fill(QString());
}

// A program path as the host knows it: a path on a drive becomes its host path, an
// absolute host path and a bare program name (looked up on the search path) stay.
QString programHostPath(const QString& program)
{
    // A leading "/" marks a path that is already a host path and is not translated; when
    // toHostPath gives nothing, as for a bare program name, the text is kept for the search-path
    // lookup.
    if (program.startsWith(u'/'))
        return program;
    const QString host = toHostPath(program);
    return host.isEmpty() ? program : host;
}

bool isExistingFile(const QString& hostPath)
{
    // A relative path never counts, so a bare program name always goes to the split-command branch
    // of sendCommandLine.
    const QFileInfo info(hostPath);
    return info.isAbsolute() && info.isFile();
}

// The keys of the values kept in the program states.
struct AutoStartKey {};
// Empty tag types: each one gives its own slot in programStates, so the table and the matched text
// are stored separately.
struct MatchedAutoStartKey {};

} // namespace

AutoStartTable& AutoStart()
{
    return programStates().get<AutoStartKey, AutoStartTable>();
}

QString& MatchedAutoStart()
{
    return programStates().get<MatchedAutoStartKey, QString>();
}

void buildAutoStart(const QStringList& lines, AutoStartTable& table)
{
    clearTable(table);
    // rules is both the count of stored rules and the row to fill, so rows start at 1 and row 0 is
    // left for the last match.
    int rules = 0;
    for (const QString& raw : lines) {
        const QString line = stripBlanks(raw);
        if (line.isEmpty() || line.startsWith(u'\''))
            continue;
        // Lines without the rule word are Send entries, not rules.
        if (!line.toUpper().contains(kRuleWord))
            continue;
        // Past 50 rules, every further rule line shows the message and is dropped, and reading
        // goes on, so each extra line is reported.
        if (rules >= kAutoStartRules) {
            messages().message(QStringLiteral("強制実行するｱﾌﾟﾘｹｰｼｮﾝは最高で５０個までです"), {}, true);
            continue;
        }
        ++rules;
        // table has 51 rows, and rules only reaches 50 here, so the index stays in range.
        AutoStartRow& row = table[rules];
        // Field 1 is the application, field 2 the word AUTO_START (not kept), and
        // every later field a trigger word exactly as written.
        const QStringList fields = line.split(u',');
        // split always gives at least one field, so a line without a comma keeps the whole line as
        // its application.
        row[0] = fields.at(0);
        // Field 1, the AUTO_START word, is skipped. For example, "SHOW_NON,AUTO_START,.BAT" gives
        // row[0] "SHOW_NON" and row[1] ".BAT"; " .BAT" would keep its leading blank and then match
        // only paths that contain the blank.
        for (qsizetype field = 2; field < fields.size(); ++field) {
            const qsizetype column = field - 1;
            // column reaches 51 at the 51st trigger word; the message shows once and the rest of
            // the line is dropped, so 50 words are kept.
            if (column > kAutoStartWords) {
                messages().message(QStringLiteral("強制実行のトリガー単語は５０個までです"), {}, true);
                break;
            }
            row[column] = fields.at(field);
        }
    }
}

void CheckAuto_With()
{
    clearTable(AutoStart());
    const QString path = sendToListPath();
    // Any answer other than True counts as missing. The file is then created holding an empty line
    // and read after WaitTime(100).
    if (FileExists(path) != True) {
        EnsureDataFolder();
        WriteTextFile(QString(), path);
        WaitTime(100);
    }
    // A file that cannot be read gives an empty list, so the table stays cleared.
    buildAutoStart(readSettingsLines(path).value_or(QStringList()), AutoStart());
}

int matchAutoStartRow(const QString& name, const AutoStartTable& table)
{
    const QString upperName = name.toUpper();
    for (int row = 1; row <= kAutoStartRules; ++row) {
        const AutoStartRow& rule = table[row];
        // Rules fill the rows from 1 without gaps, so the first blank application marks the end of
        // the rules.
        if (stripBlanks(rule[0]).isEmpty())
            return 0;
        for (int word = 1; word <= kAutoStartWords; ++word) {
            // The test is containment with both sides upper-cased, so ".jpg" matches
            // "C:\PIC\A.JPG", and also "A.JPG.TXT" or a folder named "X.JPG".
            if (!stripBlanks(rule[word]).isEmpty() && upperName.contains(rule[word].toUpper()))
                return row;
        }
    }
    return 0;
}

QString CheckAutoWith(const QString& name)
{
    // Emptied before the search, so a path with no match leaves MatchedAutoStart empty while cell
    // (0, 0) keeps the previous match.
    MatchedAutoStart().clear();
    AutoStartTable& table = AutoStart();
    const int row = matchAutoStartRow(name, table);
    if (row == 0)
        return {};
    table[0][0] = table[row][0];
    MatchedAutoStart() = table[row][0];
    return table[row][0];
}

QList<SendApplication> sendApplications(const QStringList& lines)
{
    QList<SendApplication> applications;
    for (const QString& line : lines) {
        if (isCommentLine(line))
            continue;
        const qsizetype comma = line.indexOf(u',');
        const QString cut = comma >= 0 ? line.left(comma) : line;
        const QString upper = cut.toUpper();
        // Kind words are found by containment in the upper-cased cut, so a program path that
        // contains "SHOW_TEXT" is left out as well.
        const bool kindWord = std::any_of(kKindWords.cbegin(), kKindWords.cend(),
                                          [&upper](const QString& word) { return upper.contains(word); });
        if (kindWord)
            continue;
        // name is stripped of blanks for the list, while cutText keeps the text as written.
        applications.append({stripBlanks(cut), cut});
    }
    return applications;
}

QList<SendApplication> ReadSendApplications()
{
    return sendApplications(readSettingsLines(sendToListPath()).value_or(QStringList()));
}

std::optional<SendCommand> sendCommandLine(const QString& application, const QString& entryPath)
{
    const QString text = application.trimmed();
    if (text.isEmpty())
        return std::nullopt;

    SendCommand command;
    const QString whole = programHostPath(text);
    // The whole text is tried as one path first, so "C:\Program Files\App\app.exe" runs without
    // quotes; only when no such file exists is it split, so that "C:\A B\x.exe" in double quotes
    // followed by -v gives that program with the argument "-v".
    if (isExistingFile(whole)) {
        command.program = whole;
    } else {
        QStringList words = QProcess::splitCommand(text);
        // Splitting text with nothing in it, or an empty quoted first word, gives no usable
        // program, and then nothing is returned.
        if (words.isEmpty() || words.first().isEmpty())
            return std::nullopt;
        command.program = programHostPath(words.takeFirst());
        command.arguments = words;
    }

    const QString entry = entryPath.trimmed();
    if (!entry.isEmpty()) {
        QString argument = entry;
        // A web address is passed on unchanged, with no host translation and no "./".
        if (!isWebAddress(entry)) {
            const QString host = toHostPath(entry);
            // An entry with no host form is passed as it was typed.
            if (!host.isEmpty())
                argument = host;
            // A host path such as "-x.txt" becomes "./-x.txt"; absolute host paths begin with "/"
            // and are not changed.
            if (argument.startsWith(u'-'))
                argument.prepend(QStringLiteral("./"));
        }
        command.arguments << argument;
    }
    return command;
}

void WriteDefaultSendToListWhenMissing()
{
    // An existing file, even an empty one that CheckAuto_With created, is left as it is.
    if (FileExists(sendToListPath()) == True)
        return;
    EnsureDataFolder();
    WriteTextFile(defaultSendToListText(), sendToListPath());
}

QString defaultSendToListText()
{
    return joinDefaultLines(kDefaultSendToList);
}

QString sendToListPath()
{
    return dataFilePath(u"SendToList.txt");
}

} // namespace vt
