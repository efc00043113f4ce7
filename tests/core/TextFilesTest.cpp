/*
 * Tests WriteTextFile, ReadTextFile, the wait helpers and BeepLong inside a TestEnvironment that
 * maps drive paths such as "C:\x" onto a host folder and fakes the clock, message boxes and
 * beeper. Writing stores CP932 with one added CR LF and falls back to UTF-8 with a byte order
 * mark. Reading turns every line end into CR LF and reports failures with one beep and one
 * message. The fake clock counts event pumps, and its atPump hooks inject stop requests, file
 * growth or folder removal at a chosen pump number. That is how the progress, stop and wait
 * behaviour is driven.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "core/Shared.h"
#include "core/StopToken.h"
#include "core/TextFiles.h"
#include "platform/TextCodec.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

using namespace vt;

namespace {

// The result of toCp932 is dereferenced without a check, so callers pass only text that CP932 can
// represent.
QByteArray cp932(const char* utf8)
{
    return *textcodec::toCp932(QString::fromUtf8(utf8));
}

// Lines "L1" to "Ln", each ended by CR LF.
QByteArray numberedLines(int count)
{
    QByteArray bytes;
    // For a count of 3 this gives "L1\r\nL2\r\nL3\r\n"; a count of zero or less gives an empty
    // array.
    for (int i = 1; i <= count; ++i)
        bytes += "L" + QByteArray::number(i) + "\r\n";
    return bytes;
}

// Each test gets its own environment, so pump, beep and message counts below are checked as totals
// from zero.
class TextFilesTest : public ::testing::Test {
protected:
    test::TestEnvironment env;
};

// ---------------------------------------------------------------------------
// WriteTextFile

TEST_F(TextFilesTest, WriteAddsOneCrLfAndUsesCp932)
{
    // The CR LF inside the text is kept as it is and one more is appended; all these characters
    // have CP932 forms, so the file is CP932 rather than UTF-8.
    EXPECT_TRUE(WriteTextFile(QString::fromUtf8("C:\\表示\\a.jpg\r\nｱｲｳ"), QStringLiteral("C:\\out.txt")));
    EXPECT_EQ(env.readBytes(QStringLiteral("C:\\out.txt")), cp932("C:\\表示\\a.jpg\r\nｱｲｳ\r\n"));
}

TEST_F(TextFilesTest, WriteOfAnEmptyTextIsOneCrLf)
{
    // Even an empty text gets its line end, so the file holds exactly two bytes.
    EXPECT_TRUE(WriteTextFile(QString(), QStringLiteral("C:\\empty.txt")));
    EXPECT_EQ(env.readBytes(QStringLiteral("C:\\empty.txt")), QByteArray("\r\n"));
}

// The text holds characters that CP932 lacks, so the whole file falls back to UTF-8 behind EF BB
// BF; the read recognises the mark and drops the appended line end again.
TEST_F(TextFilesTest, WriteOfANameOutsideCp932IsUtf8WithByteOrderMark)
{
    const QString text = QString::fromUtf8("C:\\Müller\\価格¥100.jpg");
    EXPECT_TRUE(WriteTextFile(text, QStringLiteral("C:\\names.txt")));
    EXPECT_EQ(env.readBytes(QStringLiteral("C:\\names.txt")), QByteArray("\xEF\xBB\xBF") + (text + "\r\n").toUtf8());
    EXPECT_EQ(ReadTextFile(QStringLiteral("C:\\names.txt")), text);
}

// The new path differs from the stored file only in case: the write replaces that file under its
// stored name instead of adding a second one, and the shorter content leaves none of the old bytes
// behind.
TEST_F(TextFilesTest, WriteReplacesTheFileAndReusesANameDifferingInCase)
{
    env.writeBytes(QStringLiteral("C:\\TempList.lst"), "old old old old old\r\n");
    EXPECT_TRUE(WriteTextFile(QStringLiteral("new"), QStringLiteral("C:\\TEMPLIST.Lst")));
    EXPECT_EQ(QDir(env.root()).entryList(QDir::Files), QStringList{QStringLiteral("TempList.lst")});
    EXPECT_EQ(env.readBytes(QStringLiteral("C:\\TempList.lst")), QByteArray("new\r\n"));
}

TEST_F(TextFilesTest, WriteIntoAMissingFolderMakesNoFileAndNoReport)
{
    // Neither a missing folder nor an unknown drive letter lets the write create anything; it
    // returns false with no message and no beep.
    EXPECT_FALSE(WriteTextFile(QStringLiteral("x"), QStringLiteral("C:\\no\\such\\folder\\x.txt")));
    EXPECT_FALSE(env.exists(QStringLiteral("C:\\no")));
    EXPECT_FALSE(WriteTextFile(QStringLiteral("x"), QStringLiteral("Q:\\x.txt")));
    EXPECT_TRUE(env.messages.shown.isEmpty());
    EXPECT_EQ(env.beeper.beeps, 0);
}

TEST_F(TextFilesTest, AFailedWriteLeavesTheOldFileWhole)
{
    // Root ignores permission bits, so the write would succeed and the check would mean nothing.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions are not enforced for root";
    env.writeBytes(QStringLiteral("C:\\locked\\keep.txt"), "keep\r\n");
    const QString folder = env.root() + QStringLiteral("/locked");
    // A folder without write permission lets the old file be read but no new file be created
    // beside it.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(WriteTextFile(QStringLiteral("replacement"), QStringLiteral("C:\\locked\\keep.txt")));
    // Write permission is restored before the checks so the folder is left as it was found.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(env.readBytes(QStringLiteral("C:\\locked\\keep.txt")), QByteArray("keep\r\n"));
    // Hidden entries are listed too, so a temporary file left behind by the failed write would
    // show up here.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("keep.txt")});
}

// ---------------------------------------------------------------------------
// ReadTextFile: line ends and the joined result.

struct ReadCase {
    // name becomes the test's name through the lambda of the instantiation; bytes are the file
    // content and expected the UTF-8 of the joined text.
    const char* name;
    QByteArray bytes;
    const char* expected;
};

// Runs each ReadCase with the environment of TextFilesTest.
class ReadTextFileTable : public TextFilesTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadTextFileTable, LinesJoinedByCrLf)
{
    env.writeBytes(QStringLiteral("C:\\in.txt"), GetParam().bytes);
    EXPECT_EQ(ReadTextFile(QStringLiteral("C:\\in.txt")), QString::fromUtf8(GetParam().expected));
    EXPECT_TRUE(env.messages.shown.isEmpty());
}

// CR LF, a lone LF and a lone CR each end one line, and lines are rejoined with CR LF; only the
// very last end is dropped, so "a\r\n\r\n" keeps its empty line as "a\r\n" and a file of one line
// end gives "\r\n".
INSTANTIATE_TEST_SUITE_P(
    Table, ReadTextFileTable,
    ::testing::Values(ReadCase{"Empty", QByteArray(), ""},
                      ReadCase{"OnlyCrLf", "\r\n", "\r\n"},
                      ReadCase{"TwoLinesWithEnd", "a\r\nb\r\n", "a\r\nb"},
                      ReadCase{"TwoLinesWithoutEnd", "a\r\nb", "a\r\nb"},
                      ReadCase{"LfOnly", "a\nb\n", "a\r\nb"},
                      ReadCase{"LoneCr", "a\rb\r", "a\r\nb"},
                      ReadCase{"MixedEnds", "a\rb\nc\r\nd", "a\r\nb\r\nc\r\nd"},
                      ReadCase{"EmptyLinesKept", "a\r\n\r\nb\r\n", "a\r\n\r\nb"},
                      ReadCase{"TrailingEmptyLine", "a\r\n\r\n", "a\r\n"},
                      ReadCase{"OneCharacter", "x", "x"},
                      ReadCase{"OnlyLf", "\n", "\r\n"},
                      ReadCase{"CrLfLinesThenLfEnd", "a\r\nb\n", "a\r\nb"},
                      ReadCase{"LfBeforeAnEndlessLastLine", "a\nb", "a\r\nb"},
                      ReadCase{"CrLfLinesThenAnEndlessLast", "a\r\n\r\nb", "a\r\n\r\nb"},
                      ReadCase{"Cp932", cp932("表示\r\nｱｲｳ\r\n"), "表示\r\nｱｲｳ"},
                      ReadCase{"Utf8WithMark", "\xEF\xBB\xBF\xC3\xBC\r\n", "ü"}),
    [](const auto& info) { return std::string(info.param.name); });

struct FixtureCase {
    const char* name;
    // fixture is a file name that test::fixture loads from the test data.
    const char* fixture;
    const char* expected;
};

class ReadTextFileFixtures : public TextFilesTest, public ::testing::WithParamInterface<FixtureCase> {};

TEST_P(ReadTextFileFixtures, ReadsEveryFormOfFile)
{
    const QByteArray bytes = test::fixture(QString::fromUtf8(GetParam().fixture));
    // An empty array would make the comparison meaningless, so the test stops here.
    ASSERT_FALSE(bytes.isEmpty());
    env.writeBytes(QStringLiteral("C:\\in.txt"), bytes);
    EXPECT_EQ(ReadTextFile(QStringLiteral("C:\\in.txt")), QString::fromUtf8(GetParam().expected));
}

// Byte 0x5C is also the backslash code, so characters whose trail byte is 0x5C must be decoded
// whole; the UTF-8 file without a mark must decode to the same text.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadTextFileFixtures,
    ::testing::Values(FixtureCase{"Cp932", "cp932-trail-byte-5c.txt", "C:\\表示\\ソフト.jpg\r\nｱｲｳｴｵ ﾃｽﾄ\r\n能力～"},
                      FixtureCase{"Utf8", "utf8-without-bom.txt", "C:\\表示\\ソフト.jpg\r\nｱｲｳｴｵ ﾃｽﾄ\r\n能力～"},
                      FixtureCase{"LfOnly", "lf-only-lines.txt", "first\r\nsecond\r\n\r\nfourth"},
                      FixtureCase{"LoneCr", "lone-cr-lines.txt", "first\r\nsecond\r\n\r\nfourth"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFilesTest, RoundTripThroughWriteAndRead)
{
    // Covers a single line, an empty middle line, CP932 text and text that forces the UTF-8
    // fallback.
    for (const char* text : {"a", "a\r\nb", "C:\\表\\ソ.jpg\r\n\r\nｱ", "Müller\r\n価格¥"}) {
        const QString original = QString::fromUtf8(text);
        ASSERT_TRUE(WriteTextFile(original, QStringLiteral("C:\\round.txt")));
        // The read uses the path in different case, so the file is found regardless of case.
        EXPECT_EQ(ReadTextFile(QStringLiteral("c:\\ROUND.TXT")), original) << text;
    }
}

// 40000 lines is more than the 32767 a signed 16-bit count can hold; every line must still come
// back in order.
TEST_F(TextFilesTest, ReadsPastThe16BitLineLimit)
{
    env.writeBytes(QStringLiteral("C:\\long.txt"), numberedLines(40000));
    const QString text = ReadTextFile(QStringLiteral("C:\\long.txt"));
    // Splitting on CR LF gives exactly 40000 pieces because the last line end is dropped.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 40000);
    EXPECT_EQ(lines.at(32749), QStringLiteral("L32750"));
    EXPECT_EQ(lines.last(), QStringLiteral("L40000"));
    EXPECT_TRUE(env.messages.shown.isEmpty());
}

TEST_F(TextFilesTest, AFileThatCannotBeReadIsNamedWithTheReason)
{
    // A folder in place of a file gives its own reason.
    QDir().mkpath(env.root() + QStringLiteral("/folder"));
    // A pipe would hold a reader up for good: it is no file to read.
    ASSERT_EQ(mkfifo(QFile::encodeName(env.root() + QStringLiteral("/pipe.txt")).constData(), 0600), 0);
    // Missing file, folder, unknown drive and pipe each map to a reason text; the pipe is reported
    // the same way as a missing file.
    const struct {
        QString path;
        QString reason;
    } cases[] = {
        {QStringLiteral("C:\\missing.txt"), QStringLiteral("ファイルが見つかりません。")},
        {QStringLiteral("C:\\folder"), QStringLiteral("パス名が無効です。")},
        {QStringLiteral("Q:\\x.txt"), QStringLiteral("パスが見つかりません。")},
        {QStringLiteral("C:\\pipe.txt"), QStringLiteral("ファイルが見つかりません。")},
    };
    for (const auto& c : cases) {
        // Cleared for every case so the list holds only this path's message; beeps are compared
        // with the count before the call.
        env.messages.shown.clear();
        const int beeps = env.beeper.beeps;
        // The message is the reason, CR LF, then the path exactly as given.
        EXPECT_EQ(ReadTextFile(c.path), QString());
        EXPECT_EQ(env.beeper.beeps, beeps + 1);
        EXPECT_EQ(env.messages.shown, QStringList{c.reason + QStringLiteral("\r\n") + c.path});
    }
}

// An empty path returns at once, before any beep, message or pump.
TEST_F(TextFilesTest, AnEmptyPathOpensNothing)
{
    EXPECT_EQ(ReadTextFile(QString()), QString());
    EXPECT_EQ(env.beeper.beeps, 0);
    EXPECT_TRUE(env.messages.shown.isEmpty());
    EXPECT_EQ(env.clock.pumps, 0);
}

TEST_F(TextFilesTest, AStopLeftFromBeforeIsClearedAtTheStart)
{
    env.writeBytes(QStringLiteral("C:\\in.txt"), "a\r\nb\r\n");
    // The stop is requested before the call, yet the read runs to the end and leaves the flag
    // cleared.
    userStop().request();
    EXPECT_EQ(ReadTextFile(QStringLiteral("C:\\in.txt")), QStringLiteral("a\r\nb"));
    EXPECT_FALSE(userStop().requested());
}

TEST_F(TextFilesTest, ThePumpRunsOncePerLineAndOncePerChunk)
{
    env.writeBytes(QStringLiteral("C:\\in.txt"), numberedLines(120));
    ReadTextFile(QStringLiteral("C:\\in.txt"));
    // 120 lines, then chunks 1 to 3 (lines 1-49, 50-99, 100-120).
    EXPECT_EQ(env.clock.pumps, 123);
}

// ---------------------------------------------------------------------------
// Progress and stop

class RecordingSink : public ReadProgressSink {
public:
    // Records the sink calls in order, with "<show>" marking each showProgress so it can be
    // located among the texts.
    void showProgress() override { events << QStringLiteral("<show>"); }
    void setProgressText(const QString& text) override { events << text; }
    QStringList events;
};

// With 999 lines the window never shows; with 1000 it shows once, after the text L950 and right
// before L1000.
TEST_F(TextFilesTest, ProgressWindowFirstShowsAtTheThousandthLine)
{
    RecordingSink sink;
    setReadProgressSink(&sink);

    env.writeBytes(QStringLiteral("C:\\999.txt"), numberedLines(999));
    ReadTextFile(QStringLiteral("C:\\999.txt"));
    EXPECT_FALSE(sink.events.contains(QStringLiteral("<show>")));

    sink.events.clear();
    env.writeBytes(QStringLiteral("C:\\1000.txt"), numberedLines(1000));
    ReadTextFile(QStringLiteral("C:\\1000.txt"));
    EXPECT_EQ(sink.events.count(QStringLiteral("<show>")), 1);
    const qsizetype shown = sink.events.indexOf(QStringLiteral("<show>"));
    // A positive index also guards the at(shown - 1) below.
    ASSERT_GT(shown, 0);
    EXPECT_EQ(sink.events.at(shown - 1), QStringLiteral("L950"));
    EXPECT_EQ(sink.events.at(shown + 1), QStringLiteral("L1000"));
}

// While reading, a text goes out every fiftieth line (L50 and L100 of 120); while joining, each
// chunk sends its number times fifty, so three chunks give 50, 100 and 150.
TEST_F(TextFilesTest, ProgressTextsEveryFiftyLinesThenChunkNumbers)
{
    RecordingSink sink;
    setReadProgressSink(&sink);
    env.writeBytes(QStringLiteral("C:\\in.txt"), numberedLines(120));
    ReadTextFile(QStringLiteral("C:\\in.txt"));
    EXPECT_EQ(sink.events, (QStringList{QStringLiteral("L50"), QStringLiteral("L100"), QStringLiteral("50"),
                                        QStringLiteral("100"), QStringLiteral("150")}));
}

// With no sink the read still completes: 1200 lines give 1199 separators.
TEST_F(TextFilesTest, WithoutASinkNothingIsShown)
{
    env.writeBytes(QStringLiteral("C:\\in.txt"), numberedLines(1200));
    EXPECT_EQ(ReadTextFile(QStringLiteral("C:\\in.txt")).count(QStringLiteral("\r\n")), 1199);
}

struct StopCase {
    const char* name;
    // pump is the pump number at which a stop is requested; empty says whether the read then
    // returns nothing.
    int pump;
    bool empty;
};

class ReadTextFileStop : public TextFilesTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ReadTextFileStop, AStopReturnsAnEmptyTextWithoutAMessage)
{
    // 120 lines: pumps 1-120 read, pumps 121-123 join.
    env.writeBytes(QStringLiteral("C:\\in.txt"), numberedLines(120));
    // The hook runs inside that pump, so the read sees the stop at its next check.
    env.clock.atPump[GetParam().pump] = [] { userStop().request(); };
    const QString text = ReadTextFile(QStringLiteral("C:\\in.txt"));
    if (GetParam().empty)
        EXPECT_EQ(text, QString());
    else
        EXPECT_EQ(text.count(QStringLiteral("\r\n")), 119);
    EXPECT_TRUE(env.messages.shown.isEmpty());
    EXPECT_EQ(env.beeper.beeps, 0);
}

// A stop during any line read or during any join chunk but the last empties the result.
INSTANTIATE_TEST_SUITE_P(Table, ReadTextFileStop,
                         ::testing::Values(StopCase{"FirstLine", 1, true}, StopCase{"MiddleLine", 60, true},
                                           StopCase{"LastLine", 120, true}, StopCase{"FirstChunk", 121, true},
                                           StopCase{"NextToLastChunk", 122, true},
                                           // The last pump comes after the last check.
                                           StopCase{"AfterTheLastCheck", 123, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextFilesTest, AStopClickDuringALongReadClosesTheFile)
{
    RecordingSink sink;
    setReadProgressSink(&sink);
    env.writeBytes(QStringLiteral("C:\\in.txt"), numberedLines(3000));
    env.clock.atPump[1500] = [] { userStop().request(); };
    EXPECT_EQ(ReadTextFile(QStringLiteral("C:\\in.txt")), QString());
    EXPECT_EQ(sink.events.count(QStringLiteral("<show>")), 1);
    EXPECT_EQ(env.clock.pumps, 1500);
    // Nothing holds the file: it can be replaced at once.
    EXPECT_TRUE(WriteTextFile(QStringLiteral("x"), QStringLiteral("C:\\in.txt")));
}

// ---------------------------------------------------------------------------
// Waits and beeps

TEST_F(TextFilesTest, WaitTimeRunsThePumpUntilTheTimeHasPassed)
{
    // The fake clock advances as the wait pumps; at least one pump runs and at least 100 ms pass.
    const std::int64_t start = env.clock.now;
    WaitTime(100);
    EXPECT_GE(env.clock.now - start, 100);
    EXPECT_GE(env.clock.pumps, 1);
}

// Zero and negative times return without a single pump.
TEST_F(TextFilesTest, WaitTimeOfZeroRunsNoPump)
{
    WaitTime(0);
    WaitTime(-5);
    EXPECT_EQ(env.clock.pumps, 0);
}

// The milliseconds are rounded half to even: 2.5 waits 2 and 3.5 waits 4, and WaitTime2 rounds the
// same way.
TEST_F(TextFilesTest, WaitTimeRoundsHalvesToEven)
{
    std::int64_t start = env.clock.now;
    WaitTime(2.5);
    EXPECT_EQ(env.clock.now - start, 2);
    start = env.clock.now;
    WaitTime2(3.5);
    EXPECT_EQ(env.clock.now - start, 4);
}

// NaN counts as no time, so nothing is pumped.
TEST_F(TextFilesTest, WaitTimeOfNoNumberIsNoWait)
{
    WaitTime(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(env.clock.pumps, 0);
}

// The hook at the first pump stands for an event that arrives during the wait; the wait's pump
// handles it.
TEST_F(TextFilesTest, WaitTimeHandlesEventsThatArriveMeanwhile)
{
    bool handled = false;
    env.clock.atPump[1] = [&handled] { handled = true; };
    WaitTime(10);
    EXPECT_TRUE(handled);
}

TEST_F(TextFilesTest, WaitFileMadeReturnsOnceTheSizeHoldsStill)
{
    env.writeBytes(QStringLiteral("C:\\made.bin"), "12345");
    // The size is unchanged between two looks after a single pump, so the wait ends without a
    // question.
    WaitFileMade(QStringLiteral("C:\\made.bin"));
    EXPECT_EQ(env.clock.pumps, 1);
    EXPECT_TRUE(env.messages.questions.isEmpty());
    // A file that does not exist holds still too.
    WaitFileMade(QStringLiteral("C:\\none.bin"));
    EXPECT_TRUE(env.messages.questions.isEmpty());
}

// Appends one byte at every pump from the first to `last`.
void growAtEveryPump(test::TestEnvironment& env, const QString& host, int last)
{
    // Hooks are set for pumps 1 to last; each runs once when the clock reaches its pump.
    for (int pump = 1; pump <= last; ++pump) {
        // host is captured by value because the hook outlives this call.
        env.clock.atPump[pump] = [host] {
            QFile f(host);
            // A file that cannot be opened just gets no byte at that pump.
            if (f.open(QIODevice::Append))
                f.write("x");
        };
    }
}

// The file grows at every pump, so the size never holds still; after 30000 ms of fake time the
// question comes, and a no ends the wait right there.
TEST_F(TextFilesTest, WaitFileMadeAsksAfterThirtySeconds)
{
    env.writeBytes(QStringLiteral("C:\\growing.bin"), "x");
    // 10000 pumps outlast the 30 seconds, so growth never stops before the question.
    growAtEveryPump(env, env.host(QStringLiteral("C:\\growing.bin")), 10000);
    env.messages.answers = {false};
    const std::int64_t start = env.clock.now;
    WaitFileMade(QStringLiteral("C:\\growing.bin"));
    EXPECT_EQ(env.messages.questions,
              QStringList{QStringLiteral("ファイル作成を待って30秒経過しました。継続しますか？")});
    EXPECT_EQ(env.clock.now - start, 30000);
}

// After a yes the wait goes on; growth stops after pump 4500 and pump 4501 finds the size
// unchanged. At 45 seconds no second question is due, so one is asked.
TEST_F(TextFilesTest, WaitFileMadeAnsweredYesWaitsOnUntilTheFileHoldsStill)
{
    env.writeBytes(QStringLiteral("C:\\growing.bin"), "x");
    // Grows for 45 seconds (4500 waits of 10 ms), then holds still.
    growAtEveryPump(env, env.host(QStringLiteral("C:\\growing.bin")), 4500);
    env.messages.answers = {true};
    WaitFileMade(QStringLiteral("C:\\growing.bin"));
    EXPECT_EQ(env.messages.questions.size(), 1);
    EXPECT_EQ(env.clock.pumps, 4501);
}

// The folder never goes, so answers yes and then no give two questions, at 30000 and 60000 ms.
TEST_F(TextFilesTest, WaitFolderDeletedAsksEveryThirtySeconds)
{
    QDir().mkpath(env.root() + QStringLiteral("/stays"));
    env.messages.answers = {true, false};
    const std::int64_t start = env.clock.now;
    WaitFolderDeleted(QStringLiteral("C:\\stays"));
    const QString question = QStringLiteral("フォルダーの削除を待って30秒経過しました。継続しますか？");
    EXPECT_EQ(env.messages.questions, (QStringList{question, question}));
    EXPECT_EQ(env.clock.now - start, 60000);
}

TEST_F(TextFilesTest, WaitFolderDeletedReturnsWhenTheFolderIsGone)
{
    const QString host = env.root() + QStringLiteral("/going");
    QDir().mkpath(host);
    // Removal inside pump 5 ends the wait at that pump, long before any question.
    env.clock.atPump[5] = [host] { QDir(host).removeRecursively(); };
    WaitFolderDeleted(QStringLiteral("C:\\going"));
    EXPECT_EQ(env.clock.pumps, 5);
    EXPECT_TRUE(env.messages.questions.isEmpty());
}

TEST_F(TextFilesTest, BeepLongIsTwentyOneBeeps)
{
    // BeepLong sounds 21 single beeps.
    BeepLong();
    EXPECT_EQ(env.beeper.beeps, 21);
}

} // namespace
