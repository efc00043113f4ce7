/*
 * Tests opening a list with OpenFileList. Each test writes list bytes into the test environment's
 * virtual drives, opens them, and checks the rows in listModel, the counters and captions on
 * FormMain, the working copy at workingListPath and the messages shown. The fixture gets FormMain
 * from the forms registry and ticks the quick box so most opens skip the preview. atFirstPumpWhere
 * hangs callbacks on the test clock's pumps, so a test can click stop, click start or start
 * another open while an open is still running. Snapshot and expectUnchanged record the state that
 * a refused, failed or stopped open must leave as it was.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>

#include "core/PathText.h"
#include "core/ListModel.h"
#include "core/CommandVocabulary.h"
#include "corewindows/FormStop.h"
#include "core/ListParse.h"
#include "core/ListReader.h"
#include "core/ListWriter.h"
#include "core/Pacing.h"
#include "core/PlaceholderDrives.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/StopToken.h"
#include "engine/PictureLoader.h"
#include "engine/PlayState.h"
#include "engine/ShowingState.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/ListOpening.h"
#include "platform/Controls.h"
#include "platform/Drives.h"
#include "platform/PictureBox.h"
#include "platform/TextCodec.h"
#include "platform/Values.h"
#include "support/FormMainTestAccess.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "support/TestText.h"

namespace vt {
namespace {

// Used to count lines in decoded working copies and to check that a refusal message ends with a
// line break before the working path.
const QString kCrLf = QStringLiteral("\r\n");

using test::u8;

// Builds a ListEntry in the reader's column order: path, with, delay, comment, option. The
// defaults match a line with no blocks, whose delay reads as "9999". The comment is a QString so
// callers can pass block comments that carry CR LF.
ListEntry row(const char* path, const char* with = "", const char* delay = "9999", const QString& comment = {},
              const char* option = "")
{
    return {u8(path), u8(with), u8(delay), comment, u8(option)};
}

// Stand-ins for windows the reader closes, so that the test sees them go.
class FakeFormOption : public Form {
public:
    // The form's name must be the string the test later passes to forms().isLoaded, so closing can
    // be seen by name.
    static constexpr const char* kFormName = "FormOption";
    FakeFormOption() : Form(QString::fromLatin1(kFormName)) {}
};
// Same pattern as FakeFormOption, under the name checked for the edit window.
class FakeFormEdit : public Form {
public:
    static constexpr const char* kFormName = "FormEdit";
    FakeFormEdit() : Form(QString::fromLatin1(kFormName)) {}
};
// Same pattern again, under the name checked for the comment window.
class FakeFormComment : public Form {
public:
    static constexpr const char* kFormName = "FormComment";
    FakeFormComment() : Form(QString::fromLatin1(kFormName)) {}
};

// A list of `count` entries "C:\p\1.jpg" ... with CR LF line ends.
QByteArray numberedList(int count)
{
    QByteArray bytes;
    // Reserves an estimate only: "C:\p\1.jpg" plus CR LF is 12 bytes, and a five-digit number
    // makes 16.
    bytes.reserve(count * 16);
    // Numbering starts at 1 so entry n lands in table row n. StopWhileReadingKeepsTheRowsReadSoFar
    // relies on that to find the last row read.
    for (int i = 1; i <= count; ++i)
        bytes += "C:\\p\\" + QByteArray::number(i) + ".jpg\r\n";
    return bytes;
}

// Shared fixture: it owns the test environment and points `main` at the main window before each
// test.
class ListReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // FormMain comes from the same forms registry the reader uses, so the widgets checked here
        // are the ones it updates.
        main = &forms().get<FormMain>();
        // Most tests skip the list preview; the preview tests untick the box.
        ui(*main).CheckQuiCkWork->setChecked(true);
    }

    // Puts bytes at C:\Lists\<name> and gives the virtual path.
    QString put(const QString& name, const QByteArray& bytes) const
    {
        // The path is a virtual Windows path; env maps it to a host file, and the same path is
        // what OpenFileList receives.
        const QString path = QStringLiteral("C:\\Lists\\") + name;
        env.writeBytes(path, bytes);
        return path;
    }
    // Copies the named test fixture under its own name into C:\Lists\.
    QString putFixture(const char* name) const { return put(u8(name), test::fixture(u8(name))); }

    // Puts the fixture in place and opens it, returning the virtual path so tests can compare it
    // with LastListFile.
    QString open(const char* fixtureName)
    {
        const QString path = putFixture(fixtureName);
        OpenFileList(path);
        return path;
    }

    // Row 0 of FileData is not an entry, so entries are rows 1 to itemCount. The min keeps the
    // slice inside the table: with 8 rows and 5 items it yields rows 1 to 5 and leaves out the
    // rows that comment lines sized but did not fill.
    std::vector<ListEntry> rows() const
    {
        const std::vector<ListEntry>& table = listModel().FileData;
        return {table.begin() + 1, table.begin() + 1 + std::min<std::size_t>(listModel().itemCount(), table.size() - 1)};
    }

    // LastListFile is kept padded to kPathFieldWidth (checked in
    // ReadsEntriesBlocksAndCommentLines), so it is trimmed before it is compared with a path.
    QString lastListFile() const { return TrimFixStr(DirecData().LastListFile); }
    // The working copy is the file that the open writes at workingListPath; it is read back as raw
    // bytes so encoding and line ends are checked too.
    QByteArray workingCopy() const { return env.readBytes(workingListPath()); }

    // Runs `action` at the first pump from now on at which `when` holds.
    void atFirstPumpWhere(std::function<bool()> when, std::function<void()> action, int within = 20000)
    {
        // The flag is shared by every copy of the callback, so the action runs at most once even
        // though a callback sits on each of the next `within` pumps.
        auto fired = std::make_shared<bool>(false);
        // Assigning to atPump replaces whatever was already set for those pumps, so a later call
        // overrides earlier hooks in the same range. A nested call from inside an action therefore
        // takes over the pumps that follow.
        for (std::int64_t n = env.clock.pumps + 1; n <= env.clock.pumps + within; ++n) {
            // `when` and `action` are captured by value, so the callback stays valid after this
            // method returns.
            env.clock.atPump[n] = [fired, when, action] {
                if (*fired || !when())
                    return;
                *fired = true;
                action();
            };
        }
    }

    // The state that a failed, refused or stopped open must leave alone.
    struct Snapshot {
        // The whole FileData, row 0 and any rows past itemCount included, so a partial overwrite
        // is caught too.
        std::vector<ListEntry> table;
        std::int32_t itemCount;
        QString total;
        QString fileName;
        QString lastList;
        QByteArray working;
        std::int32_t currentIndex;
    };
    // Gathers the table, the counters, the shown file name, the last list and the working copy's
    // bytes as they stand now.
    Snapshot snapshot() const
    {
        return {listModel().FileData, listModel().itemCount(), ui(*main).TextTotal->text(), ui(*main).TextFileName->text(),
                lastListFile(), workingCopy(), listModel().currentIndex()};
    }
    // Compares each field with the snapshot one by one, so a failure names the field that moved.
    void expectUnchanged(const Snapshot& before) const
    {
        EXPECT_EQ(listModel().FileData, before.table);
        EXPECT_EQ(listModel().itemCount(), before.itemCount);
        EXPECT_EQ(ui(*main).TextTotal->text(), before.total);
        EXPECT_EQ(ui(*main).TextFileName->text(), before.fileName);
        EXPECT_EQ(lastListFile(), before.lastList);
        EXPECT_EQ(workingCopy(), before.working);
        EXPECT_EQ(listModel().currentIndex(), before.currentIndex);
    }

    // Test environment: virtual drives, a clock whose pumps can run callbacks, and recorders for
    // the message boxes and beeps.
    test::TestEnvironment env;
    FormMain* main = nullptr;
};

// --- reading ---------------------------------------------------------------------

TEST_F(ListReaderTest, ReadsEntriesBlocksAndCommentLines)
{
    // The caption while the list is read (showing the first entry writes its own).
    QString caption;
    // The table reaches 8 rows once it is sized for this list's 7 kept lines, which happens before
    // the first entry is shown and writes its own caption.
    atFirstPumpWhere([this] { return listModel().FileData.size() == 8; }, [&, this] { caption = main->windowTitle(); });
    const QString path = open("english-blocks.lst");
    const SharedState& s = shared();

    // Block comments split at each "<<<<<" marker into CR LF separated lines under a leading
    // marker line. FILECOMMENT fills the same column with the file's path.
    EXPECT_EQ(rows(), (std::vector<ListEntry>{
                          row("C:\\Book\\p1.jpg"),
                          row("C:\\Book\\p2.jpg", "C:\\Book\\talk2.wav", "5"),
                          row("C:\\Book\\p3.jpg", "", "9999", u8("<<<<<\r\nFirst line \r\nSecond line"), "PICTURESCROLL"),
                          row("C:\\Book\\p4.jpg", "", "7", u8("C:\\Book\\notes4.txt")),
                          row("C:\\Book\\p5.jpg", "C:\\Book\\music5.mid", "9999", {}, "COMMENTSET1"),
                      }));
    // Rows 0 to the number of kept lines; comment lines take none.
    EXPECT_EQ(listModel().FileData.size(), 8u);
    // Five entries against eight table rows: the two comment lines were counted when the table was
    // sized but take no entry.
    EXPECT_EQ(listModel().itemCount(), 5);
    // After a successful open the first entry is current and its path is shown.
    EXPECT_EQ(listModel().currentIndex(), 1);
    EXPECT_EQ(ui(*main).TextCount->text(), u8("1"));
    EXPECT_EQ(ui(*main).TextTotal->text(), u8("5"));
    EXPECT_EQ(ui(*main).TextFileName->text(), u8("C:\\Book\\p1.jpg"));
    // The caption caught during reading, before the first entry replaced it.
    EXPECT_EQ(caption, u8("Vellumtrove_ZQX"));
    // The list used English keywords, so the command vocabulary is switched to the English words.
    EXPECT_EQ(CommandWord()[SlotWith], u8("WITH"));
    // The flags of the last line read.
    EXPECT_EQ(listModel().HasWith, True);
    // These flags reflect only the last line read (p5 has a WITH and no comment), not the list as
    // a whole.
    EXPECT_EQ(listModel().HasComment, False);
    // A completed open leaves the list marked as loaded and the open marked as pending for the
    // showing side.
    EXPECT_EQ(showingState().ListOpenPending, True);
    EXPECT_EQ(showingState().FullModePending, False);
    EXPECT_EQ(playState().ListLoaded, True);

    // The opened path is remembered as the last list, once it has been trimmed.
    EXPECT_EQ(lastListFile(), path);
    EXPECT_EQ(DirecData().LastListFile.size(), kPathFieldWidth);
    // The working copy lives in the data folder as TempList.Lst.
    EXPECT_EQ(s.TempListFile, s.DataDir + u8("\\TempList.Lst"));
    // The working copy keeps comment lines and each block as written; the odd spacing inside
    // "@DELAY=  7  ENDDELAY" survives because this list is already in normal form.
    const QString kept = u8("' A picture book in English words\r\n"
                           "C:\\Book\\p1.jpg\r\n"
                           "C:\\Book\\p2.jpg @WITH=C:\\Book\\talk2.wav ENDWITH @DELAY=5 ENDDELAY\r\n"
                           "C:\\Book\\p3.jpg @COMMENT=<<<<<First line <<<<<Second line ENDCOMMENT "
                           "@OPTION=PICTURESCROLL ENDOPTION\r\n"
                           "C:\\Book\\p4.jpg @DELAY=  7  ENDDELAY @FILECOMMENT=C:\\Book\\notes4.txt ENDFILECOMMENT\r\n"
                           "' the last page\r\n"
                           "C:\\Book\\p5.jpg @OPTION=COMMENTSET1 ENDOPTION @WITH=C:\\Book\\music5.mid ENDWITH\r\n");
    // The text is plain ASCII, so its UTF-8 bytes are the file's own bytes.
    EXPECT_EQ(workingCopy(), kept.toUtf8());
    // listText carries one more CR than the working copy, the same as the cases in
    // ListLineShapesTest.
    EXPECT_EQ(listReader().listText, kept + u'\r');

    // Both size labels are grey after an open.
    EXPECT_EQ(backColor(ui(*main).LabelSmall), kGrey);
    EXPECT_EQ(backColor(ui(*main).LabelMax), kGrey);
    // The progress window is gone at the end of a short open.
    EXPECT_EQ(forms().ifLoaded<FormStop>(), nullptr);
    EXPECT_TRUE(env.messages.shown.isEmpty());
    // No open is left running.
    EXPECT_EQ(listReader().openDepth, 0);
}

// A list written in the alias keywords switches the vocabulary to them and reads the same columns.
TEST_F(ListReaderTest, AliasListLoadsTheAliases)
{
    open("alias-blocks.lst");
    // The WITH slot now holds the alias word from the list.
    EXPECT_EQ(CommandWord()[SlotWith], u8("ト"));
    EXPECT_EQ(rows(), (std::vector<ListEntry>{
                          row("C:\\絵本\\p1.jpg", "C:\\絵本\\声1.wav", "3"),
                          row("C:\\絵本\\p2.jpg", "", "9999", u8("<<<<<\r\n一行目 \r\n二行目")),
                          row("C:\\絵本\\p3.jpg", "", "9999", u8("C:\\絵本\\説明3.txt"), "画像スクロール"),
                          row("C:\\絵本\\p4.jpg"),
                      }));
    // The last entry, p4, has no WITH, so the flag is off.
    EXPECT_EQ(listModel().HasWith, False);
    // A list already in normal form keeps its own bytes as the working copy.
    EXPECT_EQ(workingCopy(), test::fixture(u8("alias-blocks.lst")));
}

// Paths under the desktop folder survive reading and writing without change.
TEST_F(ListReaderTest, DesktopFolderCompanionIsReadAndWrittenWhole)
{
    open("desktop-folder-companion.lst");
    EXPECT_EQ(rows(), (std::vector<ListEntry>{
                          row("C:\\Users\\me\\デスクトップ\\p1.jpg", "C:\\Users\\me\\デスクトップ\\声1.wav"),
                          row("C:\\p2.jpg", "C:\\Users\\me\\デスクトップ\\声2.wav", "4"),
                      }));
    // ArrayToFile rewrites the working copy from the table. Decoded, it is the fixture's text plus
    // one extra CR LF at the end.
    ArrayToFile(listModel(), shared().TempListFile);
    EXPECT_EQ(textcodec::decodeFile(workingCopy()), textcodec::decodeFile(test::fixture(u8("desktop-folder-companion.lst"))) + kCrLf);
}

// LF-only and UTF-8 files give the rows their CR LF and CP932 forms give, and the
// working copy is written back in CP932 with CR LF.
TEST_F(ListReaderTest, LineEndsAndEncodingsOfOtherSystems)
{
    // LF-only input gives the same rows as CR LF input, and the working copy comes out with CR LF.
    open("lf-only-entries.lst");
    EXPECT_EQ(rows(), (std::vector<ListEntry>{row("C:\\Book\\p1.jpg", "", "2"),
                                              row("C:\\Book\\p2.jpg", "C:\\Book\\talk2.wav")}));
    // Written back in ASCII with CR LF after each line.
    EXPECT_EQ(workingCopy(), QByteArray("C:\\Book\\p1.jpg @DELAY=2 ENDDELAY\r\n"
                                        "C:\\Book\\p2.jpg @WITH=C:\\Book\\talk2.wav ENDWITH\r\n"));

    // UTF-8 input is written back in CP932 with the alias keywords. toCp932 returns an optional,
    // which is unwrapped here.
    open("utf8-entries.lst");
    EXPECT_EQ(rows(), (std::vector<ListEntry>{row("C:\\絵本\\p1.jpg", "C:\\絵本\\声1.wav"),
                                              row("C:\\絵本\\p2.jpg", "", "9999", u8("<<<<<\r\nこんにちは"))}));
    EXPECT_EQ(workingCopy(), *textcodec::toCp932(u8("C:\\絵本\\p1.jpg @ト=C:\\絵本\\声1.wav デス\r\n"
                                                   "C:\\絵本\\p2.jpg @コメント=<<<<<こんにちは デス\r\n")));
}

// With only lower-case keywords the list stays in the alias vocabulary and the lower-case block is
// not read as a WITH.
TEST_F(ListReaderTest, LowerCaseKeywordsCountOnlyBesideAnUpperCaseOne)
{
    // p1 keeps just its path: no block columns are filled from the lower-case words.
    open("lower-case-keyword-only.lst");
    EXPECT_EQ(CommandWord()[SlotWith], u8("ト"));
    EXPECT_EQ(rows(), (std::vector<ListEntry>{row("C:\\Book\\p1.jpg")}));

    // With an upper-case keyword beside them, the lower-case words count as English keywords too.
    open("lower-case-keyword-with-upper.lst");
    EXPECT_EQ(CommandWord()[SlotWith], u8("WITH"));
    EXPECT_EQ(rows(), (std::vector<ListEntry>{row("C:\\Book\\p1.jpg", "C:\\Book\\talk1.wav"),
                                              row("C:\\Book\\p2.jpg", "", "4")}));
}

// A missing end word shows one message, but the entry is still read and counted.
TEST_F(ListReaderTest, MissingEndWordIsReportedAndTheEntryStillCounts)
{
    // The message text names the end word that is missing.
    open("missing-end-word.lst");
    EXPECT_EQ(env.messages.shown, QStringList{u8(" There is no word ENDWITH")});
    EXPECT_EQ(rows(), (std::vector<ListEntry>{row("C:\\Book\\p1.jpg"), row("C:\\Book\\p2.jpg", "", "6")}));
    EXPECT_EQ(ui(*main).TextTotal->text(), u8("2"));
}

// Thirty faulty lines give one box for the first fault and one summary for the rest, rather than
// thirty boxes.
TEST_F(ListReaderTest, ManyLinesWithoutEndWordsAskOneBoxAndOneSummary)
{
    open("thirty-lines-without-end-words.lst");
    EXPECT_EQ(ui(*main).TextTotal->text(), u8("30"));
    // Exactly two messages; the join shows all of them if the count is wrong.
    ASSERT_EQ(env.messages.shown.size(), 2) << env.messages.shown.join(u'|').toStdString();
    EXPECT_EQ(env.messages.shown[0], u8(" There is no word ENDWITH"));
    // The expected summary is built through MissingEndWords itself: every third entry misses
    // ENDDELAY and the others miss ENDWITH, e.g. entries 3, 6, ... 30 note ENDDELAY.
    MissingEndWords expected;
    for (int entry = 1; entry <= 30; ++entry)
        expected.note(entry, entry % 3 == 0 ? u8(" There is no word ENDDELAY") : u8(" There is no word ENDWITH"));
    EXPECT_EQ(env.messages.shown[1], expected.furtherMessage());
    // The rows keep what their lines held before the missing end word.
    EXPECT_EQ(rows()[2], row("C:\\Book\\p3.jpg"));
}

TEST_F(ListReaderTest, PlaceholderDriveIsResolvedInTheWorkingCopy)
{
    ScopedProgramFolder program(u8("D:\\Prog\\"));
    // The placeholder appears in both the path and the WITH block, and each one is resolved.
    const QString path = put(u8("program-drive.lst"), "*:\\Book\\p1.jpg @WITH=*:\\Book\\s1.wav ENDWITH\r\n");
    OpenFileList(path);
    EXPECT_EQ(rows(), (std::vector<ListEntry>{row("D:\\Book\\p1.jpg", "D:\\Book\\s1.wav")}));
    EXPECT_EQ(workingCopy(), QByteArray("D:\\Book\\p1.jpg @WITH=D:\\Book\\s1.wav ENDWITH\r\n"));
}

// Most lines are kept where they lie in the text read; the few that need work (a
// placeholder, a NUL, blanks) are still resolved, wherever in the list they stand.
TEST_F(ListReaderTest, LinesThatNeedWorkAmongPlainOnesAreResolved)
{
    // The list mixes plain lines with one holding a NUL, one with blanks around it and one with a
    // placeholder drive.
    ScopedProgramFolder program(u8("D:\\Prog\\"));
    const QString path = put(u8("mixed.lst"), QByteArray("C:\\Book\\p1.jpg\r\nC:\\Book\\p2") + '\0'
                                                  + QByteArray(".jpg\r\n"
                                                               "  C:\\Book\\p3.jpg  \r\n"
                                                               "C:\\Book\\p4.jpg @WITH=*:\\Book\\s4.wav ENDWITH\r\n"));
    // Each line that needs work comes out in normal form, and the plain lines beside it are
    // unchanged.
    OpenFileList(path);
    EXPECT_EQ(rows(), (std::vector<ListEntry>{row("C:\\Book\\p1.jpg"), row("C:\\Book\\p2.jpg"), row("C:\\Book\\p3.jpg"),
                                              row("C:\\Book\\p4.jpg", "D:\\Book\\s4.wav")}));
    EXPECT_EQ(workingCopy(), QByteArray("C:\\Book\\p1.jpg\r\nC:\\Book\\p2.jpg\r\nC:\\Book\\p3.jpg\r\n"
                                        "C:\\Book\\p4.jpg @WITH=D:\\Book\\s4.wav ENDWITH\r\n"));
}

// A list in normal form keeps its own bytes only when they were read whole: a byte
// without meaning in CP932 reads as U+FFFD, which the working copy keeps in UTF-8.
TEST_F(ListReaderTest, DamagedListIsNotCopiedByteForByte)
{
    // 0xFF has no meaning as a single CP932 byte, so it decodes to U+FFFD.
    const QByteArray damaged = QByteArray("C:\\Book\\p") + char(0xFF) + QByteArray(".jpg\r\n");
    OpenFileList(put(u8("damaged.lst"), damaged));
    EXPECT_EQ(rows(), (std::vector<ListEntry>{row("C:\\Book\\p\uFFFD.jpg")}));
    // The working copy is then written as UTF-8 behind a byte order mark (EF BB BF), so the
    // replacement character is kept rather than the original byte.
    EXPECT_EQ(workingCopy(), QByteArray("\xEF\xBB\xBF") + u8("C:\\Book\\p\uFFFD.jpg\r\n").toUtf8());
}

// Windows that belong to the previous list are closed, and auto paging stops, before the new list
// is shown.
TEST_F(ListReaderTest, ClosesTheWindowsOfThePreviousListAndStopsPaging)
{
    // Loading the fake forms puts them in the registry under the names the reader closes.
    forms().get<FakeFormOption>();
    forms().get<FakeFormEdit>();
    forms().get<FakeFormComment>();
    // Auto paging runs before the open so the test can see that the open stops it.
    setAutoPagingRunning(true);
    open("english-blocks.lst");
    EXPECT_FALSE(forms().isLoaded(u8("FormOption")));
    EXPECT_FALSE(forms().isLoaded(u8("FormEdit")));
    EXPECT_FALSE(forms().isLoaded(u8("FormComment")));
    EXPECT_EQ(playState().AutoPagingRunning, False);
}

// --- round trips -------------------------------------------------------------------

class ListRoundTripTest : public ListReaderTest, public ::testing::WithParamInterface<const char*> {};

// Reading a list, writing it, and reading what was written gives the same table;
// writing that table again gives the same text.
TEST_P(ListRoundTripTest, ReaderWriterReaderKeepsTheTable)
{
    // Each parameter names a fixture; the first read sets the rows and the language that the
    // second read must reproduce.
    open(GetParam());
    const std::vector<ListEntry> first = rows();
    const QString language = CommandWord()[SlotWith];
    // Writing the table also leaves SelectFile.txt in the data folder with the same bytes as the
    // working copy.
    ArrayToFile(listModel(), shared().TempListFile);
    const QByteArray written = workingCopy();
    EXPECT_EQ(env.readBytes(shared().DataDir + u8("\\SelectFile.txt")), written);

    // The written bytes are opened as a new list under another name.
    OpenFileList(put(u8("written.lst"), written));
    EXPECT_EQ(rows(), first);
    EXPECT_EQ(CommandWord()[SlotWith], language);
    ArrayToFile(listModel(), shared().TempListFile);
    // A second write gives the same bytes, so the written form is stable.
    EXPECT_EQ(workingCopy(), written);
    // One line per entry (and the final line end of the file).
    EXPECT_EQ(textcodec::decodeFile(written).count(kCrLf), static_cast<qsizetype>(first.size()) + 1);
    EXPECT_TRUE(env.messages.shown.isEmpty());
}

// Test names are the fixture names without extension and with hyphens turned into underscores,
// since gtest accepts only letters, digits and underscores: "english-blocks.lst" becomes
// "english_blocks".
INSTANTIATE_TEST_SUITE_P(Lists, ListRoundTripTest,
                         ::testing::Values("english-blocks.lst", "alias-blocks.lst", "desktop-folder-companion.lst",
                                           "comment-mentions-readme-txt.lst", "comment-file-not-txt.lst",
                                           "comment-without-marker.lst"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Cuts at the first dot, so only the extension is dropped from these
                             // names.
                             std::string name = info.param;
                             name = name.substr(0, name.find('.'));
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

// A comment that only mentions a .txt name is not taken as a file comment; it stays an inline
// COMMENT block.
TEST_F(ListReaderTest, CommentThatMentionsATextFileStaysAnInlineComment)
{
    open("comment-mentions-readme-txt.lst");
    EXPECT_EQ(rows(), (std::vector<ListEntry>{
                          row("C:\\Book\\p1.jpg", "", "9999", u8("<<<<<\r\nSee readme.txt \r\nfor the credits"))}));
    ArrayToFile(listModel(), shared().TempListFile);
    // Both comment lines are rejoined with the marker, and the file ends with the extra empty
    // line.
    EXPECT_EQ(workingCopy(),
              QByteArray("C:\\Book\\p1.jpg @COMMENT=<<<<<See readme.txt <<<<<for the credits ENDCOMMENT\r\n\r\n"));
}

// --- lists without entries -----------------------------------------------------------

struct EmptyCase {
    const char* name;
    QByteArray bytes;
    // Expected FileData size: row 0 plus one row per kept line. Lines of blanks are not kept, but
    // comment lines are.
    std::size_t tableRows;
};

// Parameterised over lists that hold no entries.
class EmptyListTest : public ListReaderTest, public ::testing::WithParamInterface<EmptyCase> {};

// A full list is opened first, so each case shows that an empty list replaces a shown one rather
// than being refused.
TEST_P(EmptyListTest, EndsWithNoEntryShown)
{
    open("english-blocks.lst");
    const QString path = put(u8(GetParam().name), GetParam().bytes);
    OpenFileList(path);
    EXPECT_EQ(listModel().itemCount(), 0);
    EXPECT_EQ(ui(*main).TextTotal->text(), u8("0"));
    EXPECT_EQ(ui(*main).TextFileName->text(), QString());
    EXPECT_EQ(listModel().currentIndex(), 0);
    EXPECT_EQ(listModel().FileData.size(), GetParam().tableRows);
    EXPECT_EQ(lastListFile(), path);
    EXPECT_EQ(forms().ifLoaded<FormStop>(), nullptr);
}

// Names are built the same way as for the round trips.
INSTANTIATE_TEST_SUITE_P(
    Lists, EmptyListTest,
    ::testing::Values(EmptyCase{"empty.lst", QByteArray(), 1},
                      EmptyCase{"blank-lines-only.lst", test::fixture(u8("blank-lines-only.lst")), 1},
                      EmptyCase{"comment-lines-only.lst", test::fixture(u8("comment-lines-only.lst")), 4}),
    [](const ::testing::TestParamInfo<EmptyCase>& info) {
        std::string name = info.param.name;
        name = name.substr(0, name.find('.'));
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });

// --- lists that are not opened -----------------------------------------------------

TEST_F(ListReaderTest, ListThatCannotBeReadLeavesTheCurrentOne)
{
    // A full list is open first, so each failure can be checked against its state.
    open("english-blocks.lst");
    // A folder stands at folder.lst, so the path exists but cannot be read as a file, which gives
    // a different message from a missing path.
    QDir().mkpath(env.host(u8("C:\\Lists\\folder.lst")));
    // Each case pairs a path with the message expected: "not found" for the missing file, "cannot
    // read" for the folder.
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {u8("C:\\Lists\\missing.lst"), u8("リストファイルが見つかりません。\r\nC:\\Lists\\missing.lst")},
        {u8("C:\\Lists\\folder.lst"), u8("リストファイルを読み込めません。\r\nC:\\Lists\\folder.lst")},
    };
    // Each failure beeps once, shows exactly its message and leaves the open list as it was.
    for (const auto& c : cases) {
        const Snapshot before = snapshot();
        const int beeps = env.beeper.beeps;
        // Cleared so that only this case's message is compared.
        env.messages.shown.clear();
        OpenFileList(c.path);
        EXPECT_EQ(env.beeper.beeps, beeps + 1) << c.path.toStdString();
        EXPECT_EQ(env.messages.shown, QStringList{c.message});
        expectUnchanged(before);
    }
}

// When the working copy cannot be written, the open is refused and the current list stays.
TEST_F(ListReaderTest, ListWhoseWorkingCopyCannotBeWrittenLeavesTheCurrentOne)
{
    open("english-blocks.lst");
    // A list whose bytes become the working copy as they are, and one that is
    // rewritten in normal form: both go through the checked writer.
    const QString lists[] = {put(u8("normal.lst"), numberedList(3)), putFixture("lf-only-entries.lst")};
    // The refusal message starts with the write-failure text and ends with a line break and the
    // working copy's path. The messages are cleared for the next case.
    auto expectRefused = [&](const QString& list, const Snapshot& before) {
        ASSERT_EQ(env.messages.shown.size(), 1) << list.toStdString();
        EXPECT_TRUE(env.messages.shown.front().startsWith(u8("ファイルを書き込めませんでした。")));
        EXPECT_TRUE(env.messages.shown.front().endsWith(kCrLf + workingListPath()));
        expectUnchanged(before);
        EXPECT_EQ(forms().ifLoaded<FormStop>(), nullptr);
        env.messages.shown.clear();
    };
    // The first pass fills the disk only while each open runs.
    for (const QString& list : lists) {
        const Snapshot before = snapshot();
        {
            // The full disk lasts only for this scope, so the snapshot comparison afterwards is
            // not affected by it.
            const test::ScopedFullDisk full;
            OpenFileList(list);
        }
        expectRefused(list, before);
    }
    // A data folder that takes no files: a file stands where it should be.
    ASSERT_TRUE(QDir(env.host(shared().DataDir)).removeRecursively());
    env.writeBytes(shared().DataDir, "not a folder");
    for (const QString& list : lists) {
        const Snapshot before = snapshot();
        OpenFileList(list);
        expectRefused(list, before);
    }
}

// An over-long list is refused before the table, counters, last list or working copy change.
TEST_F(ListReaderTest, RefusesALongListBeforeAnythingChanges)
{
    open("english-blocks.lst");
    const Snapshot before = snapshot();
    // Blank lines are no entries: 32763 kept lines among them.
    QByteArray big = "\r\n  \r\n" + numberedList(kListRefusalCount) + "\r\n";
    OpenFileList(put(u8("too-long.lst"), big));
    // The refusal message gives the count and asks for fewer files.
    EXPECT_EQ(env.messages.shown,
              QStringList{u8("選択したファイル数は  32763個です。エディターでファイル数を32763個未満にしてください。")});
    expectUnchanged(before);
    EXPECT_EQ(forms().ifLoaded<FormStop>(), nullptr);

    // One entry fewer is read.
    const QString path = put(u8("longest.lst"), numberedList(kListRefusalCount - 1));
    // One entry below the limit is read in full.
    OpenFileList(path);
    EXPECT_EQ(listModel().itemCount(), kListRefusalCount - 1);
    EXPECT_EQ(ui(*main).TextTotal->text(), u8("32762"));
    // There are no comment lines, so the last table row is the last entry: 32762.
    EXPECT_EQ(listModel().FileData.back()[0], u8("C:\\p\\32762.jpg"));
    EXPECT_EQ(lastListFile(), path);
}

// --- stops -------------------------------------------------------------------------------

TEST_F(ListReaderTest, StopWhileNormalisingLeavesEverything)
{
    // A stop while the list is normalised leaves the previous list, its working copy and its
    // counters untouched, and shows no message.
    open("english-blocks.lst");
    const Snapshot before = snapshot();
    const QString path = put(u8("numbered.lst"), numberedList(200));
    // The second pump of the open falls into the normalise pass.
    env.clock.atPump[env.clock.pumps + 2] = [] { forms().get<FormStop>().LabelStop_Click(); };
    OpenFileList(path);
    expectUnchanged(before);
    // The stop request stays set after the open returns.
    EXPECT_TRUE(userStop().requested());
    EXPECT_TRUE(env.messages.shown.isEmpty());
}

// A stop during reading keeps what was read, but the new list is not shown.
TEST_F(ListReaderTest, StopWhileReadingKeepsTheRowsReadSoFar)
{
    open("english-blocks.lst");
    // The test clock stands still, so the reader pumps every kPumpStride lines: the
    // list is long enough for a pump in the middle of the rows.
    constexpr int lines = 2 * kPumpStride + 40;
    // 2 * kPumpStride + 40 lines, so that a pump falls after at least 40 rows but before the end.
    const QString path = put(u8("numbered.lst"), numberedList(lines));
    // Fires once the table is sized for this list (lines + 1 rows) and at least 40 entries are in.
    atFirstPumpWhere([this] { return listModel().FileData.size() == lines + 1 && listModel().itemCount() >= 40; },
                     [] { forms().get<FormStop>().LabelStop_Click(); });
    OpenFileList(path);
    // itemCount is how far the reader got before it stopped.
    const std::int32_t read = listModel().itemCount();
    EXPECT_GE(read, 40);
    EXPECT_LT(read, lines);
    EXPECT_EQ(listModel().FileData.size(), static_cast<std::size_t>(lines) + 1);
    // Thanks to the numbering from 1, row `read` holds "C:\p\<read>.jpg", and the row after it is
    // still empty.
    EXPECT_EQ(listModel().FileData[static_cast<std::size_t>(read)][0], QStringLiteral("C:\\p\\%1.jpg").arg(read));
    EXPECT_EQ(listModel().FileData[static_cast<std::size_t>(read) + 1][0], QString());
    // The counters and the first entry of the new list are not shown.
    EXPECT_EQ(ui(*main).TextTotal->text(), u8("5"));
    // The counters and the file name still show the previous list: 5 entries, with p1 first.
    EXPECT_EQ(ui(*main).TextFileName->text(), u8("C:\\Book\\p1.jpg"));
}

// A stop request left over from before does not cut short the next open: all 5 entries are read.
TEST_F(ListReaderTest, LeftOverStopRequestDoesNotEndTheNextOpen)
{
    userStop().request();
    open("english-blocks.lst");
    EXPECT_EQ(listModel().itemCount(), 5);
}

// --- the list preview ------------------------------------------------------------------

TEST_F(ListReaderTest, PreviewShowsTheListTextForThirtyOneSeconds)
{
    // Unticking the quick box turns the preview on.
    ui(*main).CheckQuiCkWork->setChecked(false);
    QString shownText;
    bool buttonShown = false;
    // The preview is waiting when ListTextWait is 1000 and Text1 is visible; the text and the
    // start button are caught at that moment.
    atFirstPumpWhere([this] { return ui(*main).ListTextWait == 1000 && !ui(*main).Text1->isHidden(); },
                     [&, this] {
                         shownText = ui(*main).Text1->toPlainText();
                         buttonShown = !ui(*main).CommandNoText->isHidden();
                     });
    // The time is taken from the test clock, which the preview's waits move forward.
    const std::int64_t start = env.clock.now;
    open("lf-only-entries.lst");
    // Left alone, the preview waits at least 31 seconds of clock time.
    EXPECT_GE(env.clock.now - start, 31 * 1000);
    // The preview shows the lines with LF line ends.
    EXPECT_EQ(shownText, u8("C:\\Book\\p1.jpg @DELAY=2 ENDDELAY\nC:\\Book\\p2.jpg @WITH=C:\\Book\\talk2.wav ENDWITH\n"));
    EXPECT_TRUE(buttonShown);
    EXPECT_TRUE(ui(*main).Text1->isHidden());
    EXPECT_TRUE(ui(*main).CommandNoText->isHidden());
    // The list is loaded once the preview ends.
    EXPECT_EQ(playState().ListLoaded, True);
}

// Lines longer than kPreviewLineLength are cut in the preview, but the table keeps them whole.
TEST_F(ListReaderTest, PreviewCutsLongLinesButTheListIsReadWhole)
{
    ui(*main).CheckQuiCkWork->setChecked(false);
    QString shownText;
    atFirstPumpWhere([this] { return ui(*main).ListTextWait == 1000 && !ui(*main).Text1->isHidden(); },
                     [&, this] { shownText = ui(*main).Text1->toPlainText(); });
    // One line of a quarter of a million characters, and lines at the cut and one past it.
    const QByteArray longPath = "C:\\Book\\" + QByteArray(250000, 'x') + ".jpg";
    // "C:\" is 3 characters and ".jpg" 4, so atCut is exactly kPreviewLineLength long and is shown
    // whole, while pastCut is one longer and loses its last character.
    const QByteArray atCut = "C:\\" + QByteArray(kPreviewLineLength - 7, 'a') + ".jpg";
    const QByteArray pastCut = "C:\\" + QByteArray(kPreviewLineLength - 6, 'b') + ".jpg";
    OpenFileList(put(u8("one-long-line.lst"), longPath + "\r\n" + atCut + "\r\n" + pastCut + "\r\nC:\\short.jpg\r\n"));
    const QString expected = QString::fromLatin1(longPath.first(kPreviewLineLength)) + u'\n'
                             + QString::fromLatin1(atCut) + u'\n' + QString::fromLatin1(pastCut.chopped(1)) + u'\n'
                             + u8("C:\\short.jpg\n");
    EXPECT_EQ(shownText, expected);
    // All four lines are entries, whatever their length.
    ASSERT_EQ(listModel().itemCount(), 4);
    EXPECT_EQ(listModel().FileData[1][0], QString::fromLatin1(longPath));
    EXPECT_EQ(listModel().FileData[3][0], QString::fromLatin1(pastCut));
}

// Clicking start while the preview waits ends it within the second that is under way.
TEST_F(ListReaderTest, StartEndsThePreviewEarly)
{
    ui(*main).CheckQuiCkWork->setChecked(false);
    std::int64_t clickedAt = -1;
    atFirstPumpWhere([this] { return ui(*main).ListTextWait == 1000 && !ui(*main).Text1->isHidden(); },
                     [&, this] {
                         clickedAt = env.clock.now;
                         // The click happens while the preview waits, so the time until the open
                         // returns measures how soon the preview ended.
                         ui(*main).CommandNoText->click();
                     });
    open("english-blocks.lst");
    ASSERT_GE(clickedAt, 0);
    // The second under way ends at the click: the entry follows without the rest of it.
    EXPECT_LT(env.clock.now - clickedAt, 500);
    // The wait counter is reset by the click.
    EXPECT_EQ(ui(*main).ListTextWait, 0);
    EXPECT_TRUE(ui(*main).Text1->isHidden());
    EXPECT_TRUE(ui(*main).CommandNoText->isHidden());
    EXPECT_EQ(playState().ListLoaded, True);
}

// A long list shows its first lines at once and the rest part by part while the
// preview waits; "start" clicked at once leaves the rest out, and the box that goes
// with the preview is emptied.
TEST_F(ListReaderTest, ALongPreviewFillsWhileItWaitsAndStartLeavesTheRest)
{
    // A 2500-line list; `whole` is the full preview text with LF line ends.
    ui(*main).CheckQuiCkWork->setChecked(false);
    QByteArray list;
    QString whole;
    for (int i = 1; i <= 2500; ++i) {
        const QByteArray line = "C:\\Book\\p" + QByteArray::number(i) + ".jpg";
        list += line + "\r\n";
        whole += QString::fromLatin1(line) + u'\n';
    }
    const QString path = put(u8("long.lst"), list);
    // Run once with the preview left to run out and once with start clicked at the first chance.
    for (const bool clickAtOnce : {false, true}) {
        SCOPED_TRACE(clickAtOnce ? "start clicked at once" : "preview runs out");
        QStringList seen;
        atFirstPumpWhere([this] { return ui(*main).ListTextWait == 1000 && !ui(*main).Text1->isHidden(); },
                         [&, this] {
                             // The first text seen holds the first 200 lines, shown at once.
                             seen << ui(*main).Text1->toPlainText();
                             if (clickAtOnce)
                                 ui(*main).CommandNoText->click();
                             else
                                 atFirstPumpWhere([this] { return ui(*main).Text1->document()->blockCount() > 2500; },
                                                  [&, this] { seen << ui(*main).Text1->toPlainText(); });
                         });
        OpenFileList(path);
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_EQ(seen.first(), whole.left(whole.indexOf(u8("C:\\Book\\p201.jpg"))));
        if (!clickAtOnce) {
            ASSERT_EQ(seen.size(), 2);
            EXPECT_EQ(seen.last(), whole);
        }
        EXPECT_EQ(listModel().itemCount(), 2500);
        EXPECT_TRUE(ui(*main).Text1->isHidden());
        // After the preview, Text1 is hidden and its text emptied, whichever way the preview
        // ended.
        EXPECT_TRUE(ui(*main).Text1->toPlainText().isEmpty());
        // The hooks from the first run are removed so they cannot fire during the second.
        env.clock.atPump.clear();
    }
}

// Makes a 320x240 JPEG of one colour in memory, to stand as a picture file.
QByteArray jpegOf(Qt::GlobalColor colour)
{
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // Qt's JPG writer encodes the image into the buffer.
    picture.save(&buffer, "JPG");
    return jpeg;
}

// While the list is parsed and its preview waits for "start", the first entry's
// picture is read for the frame it will be shown in, and the click shows that
// picture without reading the file again. The file is swapped during the preview
// for another of the same size and time, which a second read would show.
TEST_F(ListReaderTest, FirstPictureIsReadAheadAndShownFromWhatWasRead)
{
    // The picture whose read-ahead is checked.
    const QString photo = u8("C:\\Book\\photo.jpg");
    const QByteArray magenta = jpegOf(Qt::magenta);
    QByteArray green = jpegOf(Qt::green);
    // The green file must not be larger than the magenta one, so padding can make them the same
    // size.
    ASSERT_LE(green.size(), magenta.size());
    // Padding gives both files the same size; with the modification time restored as well, only
    // the content tells them apart.
    green.append(QByteArray(magenta.size() - green.size(), '\0')); // bytes past the end are not read
    // A text entry that is not a picture.
    env.writeBytes(u8("C:\\Book\\story.txt"), "words");

    // Each case gives the list text, the number of pictures the prefetcher should hold during the
    // preview, and the colour to find in the middle of the shown picture.
    struct Case {
        const char* list;
        int heldDuringPreview;
        QColor shown; // invalid: no picture shown
    };
    // In the first case the first entry, after a comment line, is the photo, so it is read ahead.
    // In the second case the first entry is text, so nothing is held and no picture is checked.
    for (const Case& c : {Case{"' the book\r\nC:\\Book\\photo.jpg @DELAY=2 ENDDELAY\r\nC:\\Book\\story.txt\r\n", 1,
                               QColor(Qt::magenta)},
                          Case{"C:\\Book\\story.txt\r\nC:\\Book\\photo.jpg\r\n", 0, QColor()}}) {
        SCOPED_TRACE(c.list);
        // Cleared so the second case does not see the picture held in the first.
        picturePrefetcher().clear();
        env.writeBytes(photo, magenta);
        const QString host = toHostPath(photo);
        // Kept so that the swapped file can be given the same modification time.
        const QDateTime written = QFileInfo(host).lastModified();
        ui(*main).CheckQuiCkWork->setChecked(false);
        int held = -1;
        atFirstPumpWhere([this] { return ui(*main).ListTextWait == 1000 && !ui(*main).Text1->isHidden(); },
                         [&, this] {
                             // Waits for the read-ahead to finish before swapping, so the held
                             // count is final and the magenta bytes were read.
                             picturePrefetcher().waitIdle();
                             held = picturePrefetcher().heldCount();
                             env.writeBytes(photo, green);
                             QFile file(host);
                             file.open(QIODevice::ReadWrite);
                             // Restores the old modification time after the write changed it.
                             file.setFileTime(written, QFileDevice::FileModificationTime);
                             // Start is clicked only after the swap, so a read at this point would
                             // find green.
                             ui(*main).CommandNoText->click();
                         });
        OpenFileList(put(u8("read-ahead.lst"), c.list));
        EXPECT_EQ(held, c.heldDuringPreview);
        const QImage shown = ui(*main).Picture2->picture();
        if (c.shown.isValid()) {
            ASSERT_FALSE(shown.isNull());
            // Magenta has high red and low green; a green centre means the file was read again.
            const QColor centre = shown.pixelColor(shown.width() / 2, shown.height() / 2);
            EXPECT_GT(centre.red(), 200);
            EXPECT_LT(centre.green(), 60) << "the file was read again";
        }
    }
}

// With the quick box ticked the open takes less than a second of clock time and no preview is
// shown.
TEST_F(ListReaderTest, QuickBoxSkipsThePreview)
{
    const std::int64_t start = env.clock.now;
    open("english-blocks.lst");
    EXPECT_LT(env.clock.now - start, 1000);
    EXPECT_TRUE(ui(*main).Text1->isHidden());
    EXPECT_EQ(playState().ListLoaded, True);
}

// A long list shows the progress window while it is read, and the window is unloaded at the end.
TEST_F(ListReaderTest, ProgressWindowShowsForLongListsAndGoesAtTheEnd)
{
    bool shownWhileReading = false;
    // Checked halfway through reading the 1200 entries.
    atFirstPumpWhere([this] { return listModel().FileData.size() == 1201 && listModel().itemCount() >= 600; },
                     [&] {
                         FormStop* stop = forms().ifLoaded<FormStop>();
                         shownWhileReading = stop && !stop->isHidden();
                     });
    OpenFileList(put(u8("numbered.lst"), numberedList(1200)));
    EXPECT_TRUE(shownWhileReading);
    // Not just hidden: the window is no longer loaded.
    EXPECT_EQ(forms().ifLoaded<FormStop>(), nullptr);
}

// --- an open during an open ------------------------------------------------------------

TEST_F(ListReaderTest, OpenDuringTheReadingReplacesTheRunningOne)
{
    // The second list is put in place before the first open starts.
    const QString second = putFixture("alias-blocks.lst");
    const QString first = put(u8("numbered.lst"), numberedList(300));
    // While the first list is part read, a second open begins.
    atFirstPumpWhere([this] { return listModel().FileData.size() == 301 && listModel().itemCount() >= 32; },
                     [second] { OpenFileList(second); });
    OpenFileList(first);
    // The second list wins: its 4 entries and 6 table rows replace the 300 of the first.
    EXPECT_EQ(listModel().itemCount(), 4);
    EXPECT_EQ(listModel().FileData.size(), 6u);
    EXPECT_EQ(rows().front(), row("C:\\絵本\\p1.jpg", "C:\\絵本\\声1.wav", "3"));
    EXPECT_EQ(ui(*main).TextTotal->text(), u8("4"));
    EXPECT_EQ(ui(*main).TextFileName->text(), u8("C:\\絵本\\p1.jpg"));
    EXPECT_EQ(lastListFile(), second);
    // The working copy is the second list's: 5 lines in all.
    EXPECT_EQ(textcodec::decodeFile(workingCopy()).count(kCrLf), 5);
    // The nested open unwinds fully.
    EXPECT_EQ(listReader().openDepth, 0);
}

// An open started while the preview waits replaces the open under way, and the preview's widgets
// are hidden.
TEST_F(ListReaderTest, OpenDuringThePreviewReplacesTheRunningOne)
{
    ui(*main).CheckQuiCkWork->setChecked(false);
    const QString second = putFixture("lf-only-entries.lst");
    // Fires once the first list is fully read and shown, with the preview waiting.
    atFirstPumpWhere([this] { return ui(*main).ListTextWait == 1000 && ui(*main).TextFileName->text() == u8("C:\\Book\\p1.jpg") && listModel().itemCount() == 5; },
                     [second] { OpenFileList(second); });
    open("english-blocks.lst");
    EXPECT_EQ(rows(), (std::vector<ListEntry>{row("C:\\Book\\p1.jpg", "", "2"),
                                              row("C:\\Book\\p2.jpg", "C:\\Book\\talk2.wav")}));
    EXPECT_EQ(ui(*main).TextTotal->text(), u8("2"));
    EXPECT_EQ(lastListFile(), second);
    EXPECT_TRUE(ui(*main).Text1->isHidden());
    EXPECT_TRUE(ui(*main).CommandNoText->isHidden());
}

// An open started in the normalise pass of another also wins.
TEST_F(ListReaderTest, OpenDuringTheNormalisePassWins)
{
    const QString second = putFixture("english-blocks.lst");
    const QString first = put(u8("numbered.lst"), numberedList(300));
    // The second pump of the first open falls in its normalise pass, as in
    // StopWhileNormalisingLeavesEverything.
    env.clock.atPump[env.clock.pumps + 2] = [second] { OpenFileList(second); };
    OpenFileList(first);
    EXPECT_EQ(listModel().itemCount(), 5);
    EXPECT_EQ(listModel().FileData.size(), 8u);
    EXPECT_EQ(lastListFile(), second);
}

// A nested open that fails shows its message and lets the running open finish.
TEST_F(ListReaderTest, FailedOpenDuringAnOpenLeavesTheRunningOneAlone)
{
    const QString first = put(u8("numbered.lst"), numberedList(300));
    atFirstPumpWhere([this] { return listModel().FileData.size() == 301 && listModel().itemCount() >= 32; },
                     [] { OpenFileList(u8("C:\\Lists\\missing.lst")); });
    OpenFileList(first);
    // All 300 entries of the first list are read and shown.
    EXPECT_EQ(listModel().itemCount(), 300);
    EXPECT_EQ(ui(*main).TextTotal->text(), u8("300"));
    EXPECT_EQ(lastListFile(), first);
    EXPECT_EQ(env.messages.shown.size(), 1);
}

// --- the normalise pass on its own ------------------------------------------------------------

TEST_F(ListReaderTest, NormaliseRewritesAListFileInPlace)
{
    // NormalizeListFile can be called on its own: it rewrites the file in place and returns the
    // number of kept lines.
    ScopedProgramFolder program(u8("D:\\Prog\\"));
    const QString path = put(u8("own.lst"), "\r\n  a.jpg  \r\n\r\n*:\\b.jpg\n' note \r\n");
    // Three lines are kept: blank lines dropped, blanks trimmed, "*:" resolved to D:, the LF
    // turned into CR LF and the comment's trailing blank removed.
    EXPECT_EQ(NormalizeListFile(path), 3);
    EXPECT_EQ(env.readBytes(path), QByteArray("a.jpg\r\nD:\\b.jpg\r\n' note\r\n"));

    // A file of blank lines gives 0 and is left with its own bytes.
    const QByteArray blank = "\r\n   \r\n";
    const QString blankPath = put(u8("blank.lst"), blank);
    EXPECT_EQ(NormalizeListFile(blankPath), 0);
    EXPECT_EQ(env.readBytes(blankPath), blank);

    // A missing file gives 0 and is not created.
    EXPECT_EQ(NormalizeListFile(u8("C:\\Lists\\missing.lst")), 0);
    EXPECT_FALSE(env.exists(u8("C:\\Lists\\missing.lst")));
}

} // namespace
} // namespace vt
