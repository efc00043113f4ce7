/*
 * Exercises the send-to list: writing its default file, turning its lines into an AutoStartTable
 * of rules, matching a path to a rule, the limits of fifty rules and fifty trigger words, the list
 * of send applications, and the program-plus-arguments form of a send command. The global path
 * runs WriteDefaultSendToListWhenMissing, then CheckAuto_With to load AutoStart(), then
 * CheckAutoWith, which records the match in MatchedAutoStart and in cell (0, 0). The helpers
 * buildAutoStart and matchAutoStartRow are driven directly on tables made on the heap. Each test
 * owns a TestEnvironment that holds the files and collects the shown messages.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/AutoStart.h"
#include "core/Shared.h"
#include "platform/TextCodec.h"
#include "support/TestEnvironment.h"

using namespace vt;
using vt::test::fixture;
using vt::test::TestEnvironment;

namespace {

// The two warning texts buildAutoStart shows, one for too many rule lines and one for too many
// trigger words on a line; the limit tests count them among the shown messages.
const QString kRuleLimit = QStringLiteral("強制実行するｱﾌﾟﾘｹｰｼｮﾝは最高で５０個までです");
const QString kWordLimit = QStringLiteral("強制実行のトリガー単語は５０個までです");

// Reads a fixture through the same text decoder the program uses, then splits it into the lines
// buildAutoStart takes.
QStringList fixtureLines(const char* name)
{
    return splitLines(textcodec::decodeFile(fixture(QString::fromUtf8(name))));
}

// Counts rows 1 to kAutoStartRules with at least one non-empty cell; row 0 is left out because it
// holds the last match, not a rule.
int filledRows(const AutoStartTable& table)
{
    int rows = 0;
    for (int r = 1; r <= kAutoStartRules; ++r) {
        for (const QString& cell : table[r]) {
            if (!cell.isEmpty()) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

} // namespace

// --- The default file ------------------------------------------------------------

TEST(AutoStart, TheDefaultFileIsWrittenByteForByteWhenMissing)
{
    TestEnvironment env;
    WriteDefaultSendToListWhenMissing();

    // The file must equal the fixture byte for byte; the size and the count of 45 CRLF pairs make
    // a mismatch easier to read.
    const QByteArray written = env.readBytes(sendToListPath());
    EXPECT_EQ(written, fixture(QStringLiteral("default-send-to-list.txt")));
    EXPECT_EQ(written.size(), 2004);
    EXPECT_EQ(written.count("\r\n"), 45);
    // This line begins with an apostrophe, which makes it a comment: the next test finds only the
    // SHOW_NON line as a rule.
    EXPECT_TRUE(written.contains("\r\n'C:\\WINDOWS\\EXPLORER.EXE, AUTO_START,.JPG,.BMP\r\n"));
    EXPECT_TRUE(written.contains("\r\n\r\n\r\n\r\n'------------------------------------\r\n"));
    EXPECT_TRUE(written.contains("\r\nSHOW_NON,AUTO_START,.BAT\r\n\r\n"));
    // Kind words padded with an ideographic space (0x81 0x40 in CP932) and blanks.
    EXPECT_TRUE(written.contains("\r\n'SHOW_SOUND\x81\x40   "));
    // Half-width ideographic commas (0xA4) and the file's own 0xAE after QuickTime.
    EXPECT_TRUE(written.contains("'(.au\xa4.snd)                            UNIX "));
    EXPECT_TRUE(written.contains("QuickTime\xae, Macintosh\xae AIFF"));
    EXPECT_TRUE(written.endsWith("UNIX \x83\x74\x83\x40\x83\x43\x83\x8b\r\n"));
}

TEST(AutoStart, AnExistingFileIsKept)
{
    TestEnvironment env;
    // Existing contents are left as they are, even a single plain program line.
    env.writeBytes(sendToListPath(), "C:\\Editor\\Edit.exe\r\n");
    WriteDefaultSendToListWhenMissing();
    EXPECT_EQ(env.readBytes(sendToListPath()), QByteArray("C:\\Editor\\Edit.exe\r\n"));
}

TEST(AutoStart, TheDefaultFileHoldsOneRuleAndNoSendApplication)
{
    TestEnvironment env;
    WriteDefaultSendToListWhenMissing();
    // A stale cell is planted so the test shows that CheckAuto_With clears the whole table before
    // filling it.
    AutoStart()[7][3] = QStringLiteral("stale");
    CheckAuto_With();

    EXPECT_EQ(AutoStart()[1][0], QStringLiteral("SHOW_NON"));
    EXPECT_EQ(AutoStart()[1][1], QStringLiteral(".BAT"));
    EXPECT_EQ(filledRows(AutoStart()), 1);
    EXPECT_TRUE(AutoStart()[7][3].isEmpty());
    EXPECT_TRUE(env.messages.shown.isEmpty());
    // SHOW_NON is a kind word, not a program, so the default file yields no send application.
    EXPECT_TRUE(ReadSendApplications().isEmpty());
}

TEST(AutoStart, AMissingFileIsCreatedWithOneEmptyLine)
{
    TestEnvironment env;
    // Without a file, CheckAuto_With creates one holding only CRLF, and the table ends up with no
    // rules.
    CheckAuto_With();
    EXPECT_EQ(env.readBytes(sendToListPath()), QByteArray("\r\n"));
    EXPECT_EQ(filledRows(AutoStart()), 0);
}

// --- Matching a path -------------------------------------------------------------

struct MatchCase {
    const char* name;
    const char16_t* path;
    const char16_t* application;  // "" when no rule matches
};

class DefaultRules : public ::testing::TestWithParam<MatchCase> {};

// The trigger is found anywhere in the path without regard to case, folder names included; it
// keeps its dot, so bat.jpg does not match .BAT. Both the returned application and
// MatchedAutoStart are checked.
TEST_P(DefaultRules, MatchAnywhereInThePath)
{
    TestEnvironment env;
    WriteDefaultSendToListWhenMissing();
    CheckAuto_With();
    EXPECT_EQ(CheckAutoWith(QString::fromUtf16(GetParam().path)), QString::fromUtf16(GetParam().application));
    EXPECT_EQ(MatchedAutoStart(), QString::fromUtf16(GetParam().application));
}

INSTANTIATE_TEST_SUITE_P(
    AutoStart, DefaultRules,
    ::testing::Values(MatchCase{"SmallLetters", u"C:\\Tools\\run.bat", u"SHOW_NON"},
                      MatchCase{"Capitals", u"C:\\TOOLS\\RUN.BAT", u"SHOW_NON"},
                      MatchCase{"InAFolderName", u"C:\\old.bat\\photo.jpg", u"SHOW_NON"},
                      MatchCase{"NoDot", u"C:\\Tools\\bat.jpg", u""},
                      MatchCase{"Other", u"C:\\Pictures\\photo.jpg", u""}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

class BlankTriggerRules : public ::testing::TestWithParam<MatchCase> {};

TEST_P(BlankTriggerRules, KeepTheirBlanks)
{
    const auto table = std::make_unique<AutoStartTable>();
    buildAutoStart(fixtureLines("send-to-list-blank-triggers.txt"), *table);
    // Row 0 means no rule matched, and is turned into an empty application here.
    const int row = matchAutoStartRow(QString::fromUtf16(GetParam().path), *table);
    EXPECT_EQ(row == 0 ? QString() : (*table)[row][0], QString::fromUtf16(GetParam().application));
}

// Triggers keep their leading blanks, so " .JPG" matches "b .jpg" but not "b.jpg"; an application
// keeps its trailing blank, as "show_text " shows; a folder trigger matches whatever the
// extension.
INSTANTIATE_TEST_SUITE_P(
    AutoStart, BlankTriggerRules,
    ::testing::Values(MatchCase{"BlankBeforeTheExtension", u"C:\\a\\b .jpg", u"C:\\Tools\\View.exe"},
                      MatchCase{"NoBlankNoMatch", u"C:\\a\\b.jpg", u""},
                      MatchCase{"FolderTriggerAnyExtension", u"C:\\Notes\\day.wav", u"show_text "},
                      MatchCase{"SecondTrigger", u"C:\\a\\server.log", u"show_text "},
                      MatchCase{"LaterRule", u"C:\\a\\b.bmp", u"C:\\Paint\\Paint.exe"}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

// Fields are stored as written, blanks and capitals kept; the fixture's plain program line is no
// rule, so three rows are filled.
TEST(AutoStart, RulesKeepFieldsAsWritten)
{
    const auto table = std::make_unique<AutoStartTable>();
    buildAutoStart(fixtureLines("send-to-list-blank-triggers.txt"), *table);
    EXPECT_EQ((*table)[1][0], QStringLiteral("C:\\Tools\\View.exe"));
    EXPECT_EQ((*table)[1][1], QStringLiteral(" .JPG"));
    EXPECT_EQ((*table)[2][0], QStringLiteral("show_text "));
    EXPECT_EQ((*table)[2][1], QStringLiteral("\\NOTES\\"));
    EXPECT_EQ((*table)[2][2], QStringLiteral(".LOG"));
    EXPECT_EQ((*table)[3][0], QStringLiteral("C:\\Paint\\Paint.exe"));
    EXPECT_EQ(filledRows(*table), 3);
    // Row 0 stays empty until a match is made.
    EXPECT_TRUE((*table)[0][0].isEmpty());
}

TEST(AutoStart, AMatchIsKeptInCellZeroAndTheMemberOnly)
{
    TestEnvironment env;
    // One rule is written straight into the file so that CheckAuto_With loads it.
    env.writeBytes(sendToListPath(), "SHOW_TEXT,AUTO_START,.LOG\r\n");
    CheckAuto_With();
    EXPECT_EQ(CheckAutoWith(QStringLiteral("C:\\a.log")), QStringLiteral("SHOW_TEXT"));
    // A match copies the application into cell (0, 0) as well as into the member.
    EXPECT_EQ(AutoStart()[0][0], QStringLiteral("SHOW_TEXT"));
    EXPECT_EQ(MatchedAutoStart(), QStringLiteral("SHOW_TEXT"));

    // No match: the member is emptied, cell (0, 0) stays.
    EXPECT_EQ(CheckAutoWith(QStringLiteral("C:\\a.jpg")), QString());
    EXPECT_TRUE(MatchedAutoStart().isEmpty());
    EXPECT_EQ(AutoStart()[0][0], QStringLiteral("SHOW_TEXT"));
}

// Row 1 is stored with an empty application and the scan stops there, so row 2, with the same
// trigger, is never reached and the result is 0.
TEST(AutoStart, AnEmptyFirstApplicationEndsTheSearch)
{
    const auto table = std::make_unique<AutoStartTable>();
    buildAutoStart({QStringLiteral(",AUTO_START,.JPG"), QStringLiteral("SHOW_PICTURE,AUTO_START,.JPG")}, *table);
    EXPECT_EQ((*table)[2][0], QStringLiteral("SHOW_PICTURE"));
    EXPECT_EQ(matchAutoStartRow(QStringLiteral("C:\\a.jpg"), *table), 0);
}

TEST(AutoStart, RulesWithoutTriggerWordsNeverMatchButKeepLaterRulesReachable)
{
    const auto table = std::make_unique<AutoStartTable>();
    buildAutoStart({QStringLiteral("SHOW_TEXT,AUTO_START"), QStringLiteral("SHOW_NON AUTO_START"),
                    QStringLiteral("SHOW_MIDI,AUTO_START,,.MID")},
                   *table);
    // A rule with no trigger fields is stored but can never match: the path below holds both of
    // its words and still gives 0.
    EXPECT_EQ((*table)[1][0], QStringLiteral("SHOW_TEXT"));
    EXPECT_EQ((*table)[2][0], QStringLiteral("SHOW_NON AUTO_START"));  // no comma: the whole line
    EXPECT_TRUE((*table)[3][1].isEmpty());                             // an empty trigger never matches
    EXPECT_EQ(matchAutoStartRow(QStringLiteral("C:\\SHOW_TEXT\\AUTO_START"), *table), 0);
    // Row 3's empty first trigger is passed over and .MID in the next cell matches, so triggerless
    // rows do not stop the scan as an empty application does.
    EXPECT_EQ(matchAutoStartRow(QStringLiteral("C:\\song.mid"), *table), 3);
}

// --- Limits ----------------------------------------------------------------------

struct RuleLimitCase {
    int ruleLines;
    int messages;
};

class RuleLimit : public ::testing::TestWithParam<RuleLimitCase> {};

TEST_P(RuleLimit, KeepsFiftyRulesAndWarnsForEachFurtherOne)
{
    TestEnvironment env;
    // A comment line and a plain program line come first, to show that neither counts towards the
    // fifty rules.
    QStringList lines{QStringLiteral("'comment"), QStringLiteral("C:\\Plain.exe")};
    for (int i = 1; i <= GetParam().ruleLines; ++i)
        lines << QStringLiteral("APP%1,AUTO_START,.X%1").arg(i);
    const auto table = std::make_unique<AutoStartTable>();
    buildAutoStart(lines, *table);

    EXPECT_EQ(filledRows(*table), std::min(GetParam().ruleLines, kAutoStartRules));
    // Each rule line past the fiftieth brings one warning: 51 lines give 1, 53 give 3.
    EXPECT_EQ(env.messages.shown.count(kRuleLimit), GetParam().messages);
    EXPECT_EQ(env.messages.shown.size(), GetParam().messages);
    // The first fifty rule lines are the ones kept, so row 50 holds APP50 and later lines are
    // dropped.
    if (GetParam().ruleLines >= kAutoStartRules)
        EXPECT_EQ((*table)[50][0], QStringLiteral("APP50"));
}

INSTANTIATE_TEST_SUITE_P(AutoStart, RuleLimit,
                         ::testing::Values(RuleLimitCase{50, 0}, RuleLimitCase{51, 1}, RuleLimitCase{53, 3}));

TEST(AutoStart, FiftyOneTriggerWordsKeepFiftyAndWarnOnce)
{
    TestEnvironment env;
    QString line = QStringLiteral("SHOW_TEXT,AUTO_START");
    // Fifty-five trigger words on one rule line, five over the limit.
    for (int i = 1; i <= 55; ++i)
        line += QStringLiteral(",<%1>").arg(i);
    const auto table = std::make_unique<AutoStartTable>();
    buildAutoStart({line, QStringLiteral("SHOW_NON,AUTO_START,.Z")}, *table);

    // The AUTO_START field is not stored: triggers begin in cell 1, so <1> is in cell 1 and <50>
    // in cell 50.
    EXPECT_EQ((*table)[1][1], QStringLiteral("<1>"));
    EXPECT_EQ((*table)[1][50], QStringLiteral("<50>"));
    // One warning for the whole line, not one for each extra word.
    EXPECT_EQ(env.messages.shown, QStringList{kWordLimit});
    // Reading goes on after the long line, which still fills row 2.
    EXPECT_EQ((*table)[2][1], QStringLiteral(".Z"));
    // <51> was dropped, so a path holding only it matches nothing.
    EXPECT_EQ(matchAutoStartRow(QStringLiteral("C:\\<51>.txt"), *table), 0);
    EXPECT_EQ(matchAutoStartRow(QStringLiteral("C:\\<50>.txt"), *table), 1);
}

// --- Send applications -----------------------------------------------------------

TEST(AutoStart, SendApplicationsAreProgramsOfPlainLinesAndRules)
{
    // Plain program lines and rule applications both give send applications; the "show_text " rule
    // in this fixture gives none.
    const QList<SendApplication> applications = sendApplications(fixtureLines("send-to-list-blank-triggers.txt"));
    QStringList names;
    for (const SendApplication& application : applications)
        names << application.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("C:\\Tools\\View.exe"), QStringLiteral("C:\\Editor\\Edit.exe"),
                                  QStringLiteral("C:\\Paint\\Paint.exe")}));
}

TEST(AutoStart, SendApplicationsSkipKindWordsAndKeepDuplicates)
{
    // The first line is cut at its comma and trimmed to give the name, while cutText keeps the
    // blanks before the comma; the second line names the same program and is kept as a duplicate.
    // The path with a kind word, the blank line and the apostrophe line give nothing.
    const QList<SendApplication> applications =
        sendApplications({QStringLiteral("  C:\\A.exe  ,x"), QStringLiteral("C:\\A.exe"),
                          QStringLiteral("c:\\show_midi\\player.exe"), QStringLiteral("   "),
                          QStringLiteral("  'C:\\Off.exe")});
    ASSERT_EQ(applications.size(), 2);
    EXPECT_EQ(applications[0].name, QStringLiteral("C:\\A.exe"));
    EXPECT_EQ(applications[0].cutText, QStringLiteral("  C:\\A.exe  "));
    EXPECT_EQ(applications[1].name, QStringLiteral("C:\\A.exe"));
}

// --- The Send command line -------------------------------------------------------

struct SendCase {
    const char* name;
    const char16_t* application;
    const char16_t* entry;
    const char16_t* program;      // virtual path, or a bare name when it has no drive
    QList<const char16_t*> arguments;  // virtual paths are turned into host paths
};

class SendCommandLine : public ::testing::TestWithParam<SendCase> {};

// The result is checked as a program plus a list of arguments, not as one text for a shell.
TEST_P(SendCommandLine, NeedsNoShell)
{
    TestEnvironment env;
    // Only this program exists on the temporary drive, which decides whether an application with
    // blanks is taken whole.
    env.writeBytes(QStringLiteral("C:\\Program Files\\App\\app.exe"), "binary");
    const SendCase& c = GetParam();
    // Expected texts are turned into host paths; web addresses, and texts for which the
    // environment gives no host path such as bare names, stay as written.
    auto hostOf = [&env](const QString& text) {
        const QString host = text.contains(u"://") ? QString() : env.host(text);
        return host.isEmpty() ? text : host;
    };

    const std::optional<SendCommand> command =
        sendCommandLine(QString::fromUtf16(c.application), QString::fromUtf16(c.entry));
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->program, hostOf(QString::fromUtf16(c.program)));
    QStringList expected;
    for (const char16_t* argument : c.arguments)
        expected << hostOf(QString::fromUtf16(argument));
    EXPECT_EQ(command->arguments, expected);
}

// The cases: an existing program keeps its blanks and both texts are trimmed; quotes group the
// program or an argument; a missing program is split at blanks; shell characters and a web address
// stay one argument; an entry starting with a dash gets "./" in front; a host path stays; a blank
// entry adds no argument.
INSTANTIATE_TEST_SUITE_P(
    AutoStart, SendCommandLine,
    ::testing::Values(
        SendCase{"ExistingProgramWithBlanks", u"  C:\\Program Files\\App\\app.exe ", u" C:\\My Pictures\\a b.jpg ",
                 u"C:\\Program Files\\App\\app.exe", {u"C:\\My Pictures\\a b.jpg"}},
        SendCase{"QuotedProgramWithArgument", u"\"C:\\Program Files\\App\\app.exe\" --view", u"C:\\a.jpg",
                 u"C:\\Program Files\\App\\app.exe", {u"--view", u"C:\\a.jpg"}},
        SendCase{"QuotedArgumentWithBlank", u"viewer -t \"two words\"", u"C:\\a.jpg", u"viewer",
                 {u"-t", u"two words", u"C:\\a.jpg"}},
        SendCase{"MissingProgramIsSplitAtBlanks", u"C:\\Program Files\\Gone\\x.exe", u"C:\\a.jpg",
                 u"C:\\Program", {u"Files\\Gone\\x.exe", u"C:\\a.jpg"}},
        SendCase{"ShellCharactersStayInOneArgument", u"viewer", u"C:\\a;rm -rf ~ $(x) `y`.jpg", u"viewer",
                 {u"C:\\a;rm -rf ~ $(x) `y`.jpg"}},
        SendCase{"WebAddressStays", u"viewer", u"http://example.com/a b.jpg", u"viewer",
                 {u"http://example.com/a b.jpg"}},
        SendCase{"LeadingDashIsNoOption", u"viewer", u"-rf.jpg", u"viewer", {u"./-rf.jpg"}},
        SendCase{"HostProgramPath", u"/bin/true", u"C:\\a.jpg", u"/bin/true", {u"C:\\a.jpg"}},
        SendCase{"NoEntryNoArgument", u"viewer", u"   ", u"viewer", {}}),
    [](const ::testing::TestParamInfo<SendCase>& info) { return std::string(info.param.name); });

// An empty, blank or empty-quoted application gives no command at all.
TEST(AutoStart, AnEmptyApplicationStartsNothing)
{
    TestEnvironment env;
    for (const QString application : {QString(), QStringLiteral("   "), QStringLiteral("\"\"")})
        EXPECT_FALSE(sendCommandLine(application, QStringLiteral("C:\\a.jpg")).has_value());
}
