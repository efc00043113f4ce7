// The item editor's rules without its window: the names of the files written beside
// a media file, the checks of what an external program saved, the delay box, the
// end words that an inline comment must not hold, and the write-back of comments,
// sounds and MIDI files into the current entry and the list copies.
#include <gtest/gtest.h>

#include <QFile>

#include "core/CommandVocabulary.h"
#include "core/ItemEdit.h"
#include "core/ListModel.h"
#include "core/ListParse.h"
#include "core/ListWriter.h"
#include "core/SettingsFiles.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "platform/TextCodec.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "support/TestText.h"

namespace vt {
namespace {

using test::u8;

// ---- names beside the media file ------------------------------------------------------

struct NameCase {
    const char* name;
    const char* mainPath;
    const char* suffix;
    const char* expected; // nullptr: refused
};

class ResultNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ResultNames, CutAtTheLastDotOfTheFileName)
{
    const NameCase& c = GetParam();
    // fileBesideMedia takes the media path and a suffix; the rows expect blanks trimmed, dots in
    // folders ignored and the cut made only at the last dot of the last path part, so
    // photo.2004.jpg with .wav gives photo.2004.wav, and a name without a dot simply gets the
    // suffix appended.
    const std::optional<QString> name = fileBesideMedia(u8(c.mainPath), u8(c.suffix));
    // A null expected means refusal; the streamed name is only evaluated when EXPECT_FALSE fails,
    // which is exactly when a value came back, so the dereference never meets an empty optional.
    if (c.expected)
        EXPECT_EQ(name.value_or(QStringLiteral("<refused>")), u8(c.expected));
    else
        EXPECT_FALSE(name.has_value()) << name->toStdString();
}

// Refused rows are a web address, empty or blank input, a folder ending in a backslash, a path
// without a drive, and a result equal to the main path, where bell.WAV with .wav is refused
// although the cases of the extensions differ.
INSTANTIATE_TEST_SUITE_P(
    Table, ResultNames,
    ::testing::Values(
        NameCase{"Comment", R"(C:\pics\cat.jpg)", "_Com.txt", R"(C:\pics\cat_Com.txt)"},
        NameCase{"Sound", R"(C:\pics\cat.jpg)", ".wav", R"(C:\pics\cat.wav)"},
        NameCase{"Midi", R"(C:\pics\cat.jpg)", ".mid", R"(C:\pics\cat.mid)"},
        // Two pictures in one dotted folder keep their own comments, inside it.
        NameCase{"DotInFolder", R"(C:\my.pics\cat.jpg)", "_Com.txt", R"(C:\my.pics\cat_Com.txt)"},
        NameCase{"DotInFolderOther", R"(C:\my.pics\dog.jpg)", ".wav", R"(C:\my.pics\dog.wav)"},
        NameCase{"TwoDotsInName", R"(C:\pics\photo.2004.jpg)", ".wav", R"(C:\pics\photo.2004.wav)"},
        NameCase{"NoDot", R"(C:\pics\readme)", "_Com.txt", R"(C:\pics\readme_Com.txt)"},
        NameCase{"NoDotInDottedFolder", R"(C:\my.pics\readme)", ".mid", R"(C:\my.pics\readme.mid)"},
        NameCase{"LeadingDotIsTheName", R"(C:\pics\.hidden)", ".wav", R"(C:\pics\.hidden.wav)"},
        NameCase{"Blanks", "  C:\\pics\\cat.jpg  ", ".wav", R"(C:\pics\cat.wav)"},
        NameCase{"Japanese", "C:\\写真\\ねこ.jpg", "_Com.txt", "C:\\写真\\ねこ_Com.txt"},
        NameCase{"WebAddress", "http://example.com/cat.jpg", ".wav", nullptr},
        NameCase{"Empty", "", "_Com.txt", nullptr},
        NameCase{"BlanksOnly", "   ", ".wav", nullptr},
        NameCase{"Folder", R"(C:\pics\)", ".wav", nullptr},
        NameCase{"NoDrive", "cat.jpg", ".wav", nullptr},
        // The sound itself is never its own result.
        NameCase{"SameAsMain", R"(C:\snd\bell.WAV)", ".wav", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// pathContains matches without regard to case but ignores a match at position 0: .wav alone is
// false, while the same text later in a path, even inside a folder name such as clips.avi, is
// true.
TEST(PathContains, CountsFromTheSecondCharacterInAnyCase)
{
    EXPECT_TRUE(pathContains(u8(R"(C:\a\b.wav)"), QStringLiteral(".WAV")));
    EXPECT_TRUE(pathContains(u8(R"(C:\clips.avi\x.jpg)"), QStringLiteral(".AVI")));
    EXPECT_FALSE(pathContains(u8(".wav"), QStringLiteral(".WAV")));
    EXPECT_FALSE(pathContains(u8(R"(C:\a\b.jpg)"), QStringLiteral(".WAV")));
}

// ---- what the programs saved ----------------------------------------------------------

TEST(ResultChecks, ARecordingHasSoundAndAMidiFileItsHeader)
{
    // Fixture bytes from the test data folder; the rows below derive cut and altered copies from
    // this one recording.
    const QByteArray chime = test::fixture(QStringLiteral("tiny-chime.wav"));
    QByteArray streamed = chime;
    // Offset 40 is where a canonical 44-byte WAVE header keeps the data chunk length; 0xFF bytes
    // there must still count as a recording.
    streamed.replace(40, 4, QByteArray(4, '\xff')); // a length left open by a recorder that streams
    // Each row states both checks; no row expects a file to be both a wave and a MIDI file.
    struct Case {
        const char* name;
        QByteArray bytes;
        bool wave;
        bool midi;
    } cases[] = {
        {"recording", chime, true, false},
        {"streamed recording", streamed, true, false},
        {"placeholder", emptyWaveFile(), false, false},
        {"header cut off", chime.left(40), false, false},
        {"data chunk without bytes", chime.left(44), false, false},
        {"empty line", QByteArray("\r\n"), false, false},
        {"nothing", QByteArray(), false, false},
        {"midi", test::fixture(QStringLiteral("tiny-tune.mid")), false, true},
        {"midi header only", QByteArray("MThd"), false, false},
        {"riff of another kind", QByteArray("RIFF\x04\0\0\0AVI data\x01\0\0\0x", 21), false, false},
    };
    // The row name is streamed so a failure points at its case; the 44-byte cut keeps a whole
    // header with no data after it and, like the placeholder, is not a recording.
    for (const Case& c : cases) {
        EXPECT_EQ(isRecordedWave(c.bytes), c.wave) << c.name;
        EXPECT_EQ(isMidiFile(c.bytes), c.midi) << c.name;
    }
}

TEST(ResultChecks, ThePlaceholderIsAValidEmptyWave)
{
    const QByteArray wave = emptyWaveFile();
    // Exactly a header with nothing after it.
    ASSERT_EQ(wave.size(), 44);
    EXPECT_TRUE(wave.startsWith("RIFF"));
    // The WAVE form type is followed directly by the fmt chunk id, from offset 8 to 16.
    EXPECT_EQ(wave.mid(8, 8), QByteArray("WAVEfmt "));
    // The data chunk at offset 36 has length zero, matching the no-bytes rows above that
    // isRecordedWave refuses.
    EXPECT_EQ(wave.mid(36, 8), QByteArray("data\0\0\0\0", 8));
    EXPECT_EQ(static_cast<unsigned char>(wave[4]), 36u); // RIFF length: the file less 8 bytes
}

// ---- the delay box --------------------------------------------------------------------

TEST(DelayBox, StoresOnlyAWholeDecimalNumber)
{
    // Each row pairs what the user typed with the column text stored; 9999 is the stored form for
    // no delay.
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"5", "5"},          {" 2.5 ", "2.5"},   {"10.", "10."},       {".5", ".5"},
        {"0", "9999"},       {"0.0", "9999"},    {"", "9999"},         {"   ", "9999"},
        {"abc", "9999"},     {"5 @OPTION=FORMMAXIMAMSIZE ENDOPTION", "9999"},
        {"5 ENDDELAY", "9999"}, {"1.2.3", "9999"}, {"-3", "9999"},     {"１２", "9999"},
        {"3e2", "9999"},
    };
    // Accepted forms are trimmed digits with at most one dot, kept as typed so 10. and .5 stay;
    // zero in any spelling, signs, exponents, full-width digits, a second dot and text carrying
    // option or end words all fall to 9999.
    for (const auto& c : cases)
        EXPECT_EQ(delayColumnFromBox(u8(c.typed)), u8(c.stored)) << c.typed;
}

TEST(DelayBox, ShowsWholeSecondsAndZeroForNoDelay)
{
    const struct {
        const char* column;
        const char* shown;
    } cases[] = {{"2.5", "2"}, {"3.5", "4"}, {"9999", "0"}, {"7", "7"}, {"", "0"}, {"junk", "0"}};
    // Columns round to whole seconds with halves going to the even neighbour, 2.5 to 2 and 3.5 to
    // 4; 9999, empty and unreadable columns all show 0, the reverse of the box rule above.
    for (const auto& c : cases)
        EXPECT_EQ(delayBoxFromColumn(u8(c.column)), u8(c.shown)) << c.column;
}

// ---- end words ------------------------------------------------------------------------

TEST(EndWords, EitherVocabularyCountsInAnyCase)
{
    // Constructed first, so the data folder, command list and word choice below are set up inside
    // this test environment.
    test::TestEnvironment env;
    EnsureDataFolder();
    WriteDefaultCommandList();
    // English words are in force; endWordIn returns the word in its vocabulary spelling, so a
    // lower-case endwith comes back as ENDWITH.
    SetCommandWords(QStringLiteral("EG"));
    // An end word in the middle of the text is still found.
    EXPECT_EQ(endWordIn(u8("see you ENDCOMMENT now")), u8("ENDCOMMENT"));
    EXPECT_EQ(endWordIn(u8("a quiet endwith")), u8("ENDWITH"));
    // The aliases count while the English words are in force.
    EXPECT_EQ(endWordIn(u8("ありがとうゴザイマシタ、デス")), u8("デス"));
    // The hiragana spelling in this line does not match the katakana alias.
    EXPECT_TRUE(endWordIn(u8("ただのコメントです")).isEmpty());
    // A word that only begins an end word, like end, does not count.
    EXPECT_TRUE(endWordIn(u8("end of the day")).isEmpty());
}

TEST(InlineComments, TheTextStartsAfterTheMarkersLineBreak)
{
    // The returned text starts after the marker's CR LF; later line breaks stay, as A\r\nB shows.
    EXPECT_EQ(inlineCommentText(u8("<<<<<\r\nRed page")), u8("Red page"));
    EXPECT_EQ(inlineCommentText(u8("  <<<<<\r\nA\r\nB")), u8("A\r\nB"));
    // Up to three leading blanks still make an inline comment; a fourth blank makes it plain text,
    // as does a file path.
    EXPECT_TRUE(isInlineComment(u8("   <<<<<\r\nx")));
    EXPECT_FALSE(isInlineComment(u8("    <<<<<\r\nx")));
    EXPECT_FALSE(isInlineComment(u8(R"(C:\pics\cat_Com.txt)")));
}

// ---- write-back -----------------------------------------------------------------------

const char* const kPicture = R"(C:\pics\cat.jpg)";

// One entry current in a one-entry list, English words, the list copies in the data
// folder.
class WriteBackTest : public ::testing::Test {
protected:
    // The env member is constructed before this body runs; the list copy is pointed at
    // TempList.Lst in the data folder and the picture file is written so the entry names an
    // existing file.
    WriteBackTest()
    {
        EnsureDataFolder();
        SetCommandWords(QStringLiteral("EG"));
        shared().TempListFile = shared().DataDir + QStringLiteral("\\TempList.Lst");
        env.writeBytes(u8(kPicture), "jpeg");
        // Column 0 holds the picture, column 2 the no-delay 9999, and columns 1, 3 and 4 start
        // empty.
        setEntry(ListEntry{u8(kPicture), QString(), QStringLiteral("9999"), QString(), QString()});
    }

    void setEntry(const ListEntry& row)
    {
        // Index 0 holds an empty entry and the row sits at 1, so one item with current index 1
        // makes row() the given entry.
        listModel().FileData = {ListEntry{}, row};
        listModel().setItemCount(1);
        listModel().setCurrentIndex(1);
    }
    // Tests set columns through this reference before each write-back and read them back after it.
    ListEntry& row() { return *listModel().currentEntry(); }

    // Both copies are decoded so they can be compared as text; every changed write-back must leave
    // them equal.
    QString listCopy() const { return textcodec::decodeFile(env.readBytes(shared().TempListFile)); }
    QString selectionCopy() const
    {
        return textcodec::decodeFile(env.readBytes(shared().DataDir + QStringLiteral("\\SelectFile.txt")));
    }
    // Working files the external programs save into; the write-back functions take these paths,
    // and the tests check whether each survives.
    QString working() const { return shared().DataDir + QStringLiteral("\\TextTemp.txt"); }
    QString soundWorking() const { return shared().DataDir + QStringLiteral("\\SoundTemp.wav"); }
    QString midiWorking() const { return shared().DataDir + QStringLiteral("\\MidiTemp.mid"); }
    void putWorking(const QByteArray& bytes) const { env.writeBytes(working(), bytes); }

    // The fake message box records shown texts and questions and hands out queued answers in
    // order.
    test::TestEnvironment env;
};

struct CommentCase {
    const char* name;
    const char* column3;    // the comment before
    // True in every row whose column 3 is inline or empty, false where it names a comment file.
    bool inlineEdited;
    // ToListLine stores the text inline, ToFile writes or keeps a comment file beside the picture,
    // and Delete clears column 3.
    SaveChoice choice;
    const char* working;    // the working file as the editor saved it (UTF-8); nullptr: missing
    const char* expected;   // column 3 after
    const char* listLine;   // the entry's line in the list copies; nullptr: not written
    // Whether the working file is gone afterwards; a missing one counts as gone either way.
    bool workingRemoved;
};

class CommentWriteBack : public WriteBackTest, public ::testing::WithParamInterface<CommentCase> {};

TEST_P(CommentWriteBack, ColumnListAndWorkingFile)
{
    const CommentCase& c = GetParam();
    row()[3] = u8(c.column3);
    // old_Com.txt exists in every run so the rows naming it read Old file text; gone_Com.txt is
    // never written.
    env.writeBytes(u8(R"(C:\pics\old_Com.txt)"), "Old file text\r\n");
    if (c.working)
        putWorking(QByteArray(c.working));
    const WriteBackResult result = writeBackComment(row(), c.choice, c.inlineEdited, working());
    EXPECT_EQ(row()[3], u8(c.expected));
    // A list line means Changed: both copies hold the entry line followed by an empty line, each
    // ending in CR LF.
    if (c.listLine) {
        EXPECT_EQ(result, WriteBackResult::Changed);
        EXPECT_EQ(listCopy(), u8(c.listLine) + QStringLiteral("\r\n\r\n"));
        EXPECT_EQ(selectionCopy(), listCopy());
    } else {
        // Otherwise neither copy was written and exactly one message was shown.
        EXPECT_EQ(result, WriteBackResult::Unchanged);
        EXPECT_FALSE(env.exists(shared().TempListFile));
        EXPECT_EQ(env.messages.shown.size(), 1);
    }
    // Every row that has a working file expects it removed.
    EXPECT_EQ(!env.exists(working()), c.workingRemoved || !c.working);
}

// Inline lines are joined on one list line, each prefixed with the marker and separated by a
// blank, then closed with ENDCOMMENT: New one and Two become <<<<<New one <<<<<Two ENDCOMMENT. A
// missing marker is added, LF lines become CR LF, and empty or marker-only text drops the comment,
// leaving the bare path. In the file rows the working file holds only >>>>> and the text comes
// from the named file, so FileMovedIntoLine takes Old file text inline.
INSTANTIATE_TEST_SUITE_P(
    Table, CommentWriteBack,
    ::testing::Values(
        CommentCase{"InlineToListLine", "<<<<<\r\nOld", true, SaveChoice::ToListLine, "<<<<<\r\nNew one\r\nTwo\r\n",
                    "<<<<<\r\nNew one\r\nTwo", R"(C:\pics\cat.jpg @COMMENT=<<<<<New one <<<<<Two ENDCOMMENT)", true},
        CommentCase{"MarkerAdded", "", true, SaveChoice::ToListLine, "Plain text\r\n", "<<<<<\r\nPlain text",
                    R"(C:\pics\cat.jpg @COMMENT=<<<<<Plain text ENDCOMMENT)", true},
        // A Linux editor's LF-only lines are stored with CR LF.
        CommentCase{"LfOnlyLines", "", true, SaveChoice::ToListLine, "<<<<<\nfirst\nsecond\n",
                    "<<<<<\r\nfirst\r\nsecond", R"(C:\pics\cat.jpg @COMMENT=<<<<<first <<<<<second ENDCOMMENT)", true},
        CommentCase{"MarkerWithoutLineBreak", "", true, SaveChoice::ToListLine, "<<<<<Glued\r\n",
                    "<<<<<\r\nGlued", R"(C:\pics\cat.jpg @COMMENT=<<<<<Glued ENDCOMMENT)", true},
        CommentCase{"UnicodeText", "", true, SaveChoice::ToListLine, "<<<<<\r\n赤いページ\r\n",
                    "<<<<<\r\n赤いページ", "C:\\pics\\cat.jpg @COMMENT=<<<<<赤いページ ENDCOMMENT", true},
        CommentCase{"EmptiedInline", "<<<<<\r\nOld", true, SaveChoice::ToListLine, "  \r\n\r\n", "",
                    R"(C:\pics\cat.jpg)", true},
        CommentCase{"MarkerOnly", "<<<<<\r\nOld", true, SaveChoice::ToListLine, "<<<<<\r\n", "", R"(C:\pics\cat.jpg)",
                    true},
        CommentCase{"InlineToFile", "<<<<<\r\nOld", true, SaveChoice::ToFile, "<<<<<\r\nKept\r\n",
                    R"(C:\pics\cat_Com.txt)", R"(C:\pics\cat.jpg @FILECOMMENT=C:\pics\cat_Com.txt ENDFILECOMMENT)",
                    true},
        CommentCase{"FileKeptAsFile", R"(C:\pics\old_Com.txt)", false, SaveChoice::ToFile, ">>>>>\r\n\r\n",
                    R"(C:\pics\old_Com.txt)", R"(C:\pics\cat.jpg @FILECOMMENT=C:\pics\old_Com.txt ENDFILECOMMENT)",
                    true},
        CommentCase{"FileMovedIntoLine", R"(C:\pics\old_Com.txt)", false, SaveChoice::ToListLine, ">>>>>\r\n\r\n",
                    "<<<<<\r\nOld file text", R"(C:\pics\cat.jpg @COMMENT=<<<<<Old file text ENDCOMMENT)", true},
        CommentCase{"MissingFileCleared", R"(C:\pics\gone_Com.txt)", false, SaveChoice::ToFile, ">>>>>\r\n\r\n", "",
                    R"(C:\pics\cat.jpg)", true},
        // A delete reaches the list copies too.
        CommentCase{"DeleteInline", "<<<<<\r\nOld", true, SaveChoice::Delete, "<<<<<\r\nOld\r\n", "",
                    R"(C:\pics\cat.jpg)", true},
        CommentCase{"DeleteFileComment", R"(C:\pics\old_Com.txt)", false, SaveChoice::Delete, ">>>>>\r\n\r\n", "",
                    R"(C:\pics\cat.jpg)", true},
        // The working file went with the last write-back: pressing the run button
        // again keeps the comment.
        CommentCase{"NoWorkingFile", "<<<<<\r\nOld", true, SaveChoice::ToListLine, nullptr, "<<<<<\r\nOld", nullptr,
                    false}),
    [](const auto& info) { return std::string(info.param.name); });

// The working file is UTF-8, yet the comment file must hold the same text in CP932; with no file
// at cat_Com.txt, no replace question is asked.
TEST_F(WriteBackTest, CommentSavedAsFileIsWrittenInCp932)
{
    putWorking(u8("<<<<<\r\n赤いページ\r\n").toUtf8());
    ASSERT_EQ(writeBackComment(row(), SaveChoice::ToFile, true, working()), WriteBackResult::Changed);
    EXPECT_EQ(env.readBytes(u8(R"(C:\pics\cat_Com.txt)")), textcodec::toCp932(u8("<<<<<\r\n赤いページ\r\n")).value());
    EXPECT_TRUE(env.messages.questions.isEmpty());
}

// Each run asks one question naming the end word; declining keeps the old inline comment, agreeing
// saves the text as cat_Com.txt instead.
TEST_F(WriteBackTest, ACommentHoldingAnEndWordIsNotStoredInline)
{
    struct Case {
        const char* name;
        bool answer;
        const char* column3;
    } cases[] = {{"declined", false, "<<<<<\r\nOld"}, {"saved as file", true, R"(C:\pics\cat_Com.txt)"}};
    // The declined run comes first, so the list copy read after the loop comes from the
    // saved-as-file run.
    for (const Case& c : cases) {
        env.messages.questions.clear();
        // Queues the single answer the fake message box gives.
        env.messages.answers = {c.answer};
        row()[3] = u8("<<<<<\r\nOld");
        putWorking("<<<<<\r\nThe end ENDCOMMENT @OPTION=X ENDOPTION\r\n");
        writeBackComment(row(), SaveChoice::ToListLine, true, working());
        ASSERT_EQ(env.messages.questions.size(), 1) << c.name;
        EXPECT_TRUE(env.messages.questions[0].contains(u8("ENDCOMMENT"))) << c.name;
        EXPECT_EQ(row()[3], u8(c.column3)) << c.name;
    }
    // The list reads back the entry it was given.
    const ParsedListLine back = parseListLine(listCopy().trimmed(), blockWordsInForce());
    // Parsing the list copy with the words in force gives back the file name in column 3 and an
    // empty column 4.
    EXPECT_EQ(back.row[3], u8(R"(C:\pics\cat_Com.txt)"));
    EXPECT_TRUE(back.row[4].isEmpty());
}

// Twenty-five lines make a long list line; parsing it back must lose none of them.
TEST_F(WriteBackTest, ALongInlineCommentReadsBackWhole)
{
    QString text = QStringLiteral("<<<<<");
    for (int line = 1; line <= 25; ++line)
        text += QStringLiteral("\r\nline %1").arg(line);
    putWorking(text.toUtf8() + "\r\n");
    ASSERT_EQ(writeBackComment(row(), SaveChoice::ToListLine, true, working()), WriteBackResult::Changed);
    // Expected text: every CR LF gains a blank before it, then the marker's own line loses that
    // blank again, so <<<<<\r\nline 1\r\nline 2 reads back as <<<<<\r\nline 1 \r\nline 2.
    const ParsedListLine back = parseListLine(listCopy().trimmed(), blockWordsInForce());
    // Every line comes back, each but the last with the blank written before the
    // next line's marker.
    EXPECT_EQ(back.row[3], QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" \r\n"))
                               .replace(QStringLiteral("<<<<< \r\n"), QStringLiteral("<<<<<\r\n")));
}

// Each pass puts a foreign file at cat_Com.txt and asks once; false leaves column 3 and the
// foreign file, true overwrites the file with the new text and points column 3 at it.
TEST_F(WriteBackTest, AnotherFileAtTheCommentNameIsReplacedOnlyWhenTheUserAgrees)
{
    const QString target = u8(R"(C:\pics\cat_Com.txt)");
    // Declining first, then agreeing; the foreign file is rewritten at the start of each pass.
    for (const bool answer : {false, true}) {
        env.writeBytes(target, "someone else's comment\r\n");
        env.messages.questions.clear();
        env.messages.answers = {answer};
        row()[3] = u8("<<<<<\r\nOld");
        putWorking("<<<<<\r\nNew\r\n");
        writeBackComment(row(), SaveChoice::ToFile, true, working());
        EXPECT_EQ(env.messages.questions.size(), 1);
        EXPECT_EQ(row()[3], answer ? target : u8("<<<<<\r\nOld"));
        EXPECT_EQ(env.readBytes(target), answer ? QByteArray("<<<<<\r\nNew\r\n") : QByteArray("someone else's comment\r\n"));
    }
}

// The cut is made at the dot of the file name, not of my.pics: each picture gets its own comment
// file without a question, and C:\my_Com.txt, what a cut at the folder dot would give, never
// appears.
TEST_F(WriteBackTest, TwoPicturesInADottedFolderKeepTheirOwnComments)
{
    env.writeBytes(u8(R"(C:\my.pics\cat.jpg)"), "jpeg");
    env.writeBytes(u8(R"(C:\my.pics\dog.jpg)"), "jpeg");
    for (const char* picture : {R"(C:\my.pics\cat.jpg)", R"(C:\my.pics\dog.jpg)"}) {
        // setEntry swaps the current entry, so each pass writes back for its own picture.
        setEntry(ListEntry{u8(picture), QString(), QStringLiteral("9999"), QString(), QString()});
        // The working text is the picture path, so each result file shows which entry wrote it.
        putWorking(QByteArray("<<<<<\r\n") + picture + "\r\n");
        ASSERT_EQ(writeBackComment(row(), SaveChoice::ToFile, true, working()), WriteBackResult::Changed);
    }
    EXPECT_TRUE(env.messages.questions.isEmpty());
    EXPECT_EQ(env.readBytes(u8(R"(C:\my.pics\cat_Com.txt)")), QByteArray("<<<<<\r\nC:\\my.pics\\cat.jpg\r\n"));
    EXPECT_EQ(env.readBytes(u8(R"(C:\my.pics\dog_Com.txt)")), QByteArray("<<<<<\r\nC:\\my.pics\\dog.jpg\r\n"));
    EXPECT_FALSE(env.exists(u8(R"(C:\my_Com.txt)")));
}

TEST_F(WriteBackTest, AFailedWriteLeavesTheEntryAndSaysSo)
{
    // The comment file's folder is a file: nothing can be written there.
    env.writeBytes(u8(R"(C:\blocked)"), "a file");
    // C:\blocked is a file, so C:\blocked\cat_Com.txt cannot be created.
    setEntry(ListEntry{u8(R"(C:\blocked\cat.jpg)"), QString(), QStringLiteral("9999"), u8("<<<<<\r\nOld"), QString()});
    putWorking("<<<<<\r\nNew\r\n");
    // Unchanged: column 3 keeps the old inline text, one message names the target path, and the
    // working file stays.
    EXPECT_EQ(writeBackComment(row(), SaveChoice::ToFile, true, working()), WriteBackResult::Unchanged);
    EXPECT_EQ(row()[3], u8("<<<<<\r\nOld"));
    ASSERT_EQ(env.messages.shown.size(), 1);
    EXPECT_TRUE(env.messages.shown[0].contains(u8(R"(C:\blocked\cat_Com.txt)")));
    EXPECT_TRUE(env.exists(working()));

    // Cleared so the sound part counts its own single message.
    env.messages.shown.clear();
    // A real recording, so the sound write-back reaches the write at C:\blocked\cat.wav, fails
    // there and leaves column 1 empty.
    env.writeBytes(soundWorking(), test::fixture(QStringLiteral("tiny-chime.wav")));
    EXPECT_EQ(writeBackMedia(row(), SaveChoice::ToFile, EditedMedia::Sound, soundWorking()), WriteBackResult::Unchanged);
    EXPECT_TRUE(row()[1].isEmpty());
    EXPECT_EQ(env.messages.shown.size(), 1);
}

TEST_F(WriteBackTest, AWebAddressGetsNoFileBesideIt)
{
    // Both write-backs refuse a web address, each showing the no-result-name message once, and
    // leave columns 1 and 3 empty.
    setEntry(ListEntry{u8("http://example.com/page.htm"), QString(), QStringLiteral("9999"), QString(), QString()});
    putWorking("<<<<<\r\nNew\r\n");
    env.writeBytes(soundWorking(), test::fixture(QStringLiteral("tiny-chime.wav")));
    EXPECT_EQ(writeBackComment(row(), SaveChoice::ToFile, true, working()), WriteBackResult::Unchanged);
    EXPECT_EQ(writeBackMedia(row(), SaveChoice::ToFile, EditedMedia::Sound, soundWorking()), WriteBackResult::Unchanged);
    EXPECT_EQ(env.messages.shown, QStringList(2, noResultNameMessage()));
    EXPECT_TRUE(row()[1].isEmpty());
    EXPECT_TRUE(row()[3].isEmpty());
}

struct MediaCase {
    const char* name;
    EditedMedia media;
    const char* mainPath;
    // Column 1 before the write-back.
    const char* companion;
    SaveChoice choice;
    const char* workingFixture; // a fixture of tests/data, "placeholder", "line", or nullptr (missing)
    const char* existingTarget; // bytes already at the result name; nullptr: none
    std::optional<bool> answer; // the answer to the replace question; none: not asked
    // Expected columns 0 and 1 afterwards.
    const char* mainAfter;
    const char* companionAfter;
    const char* targetAfter;    // fixture name or literal bytes expected at the result name; nullptr: missing
};

class MediaWriteBack : public WriteBackTest, public ::testing::WithParamInterface<MediaCase> {};

TEST_P(MediaWriteBack, ColumnsFilesAndQuestions)
{
    const MediaCase& c = GetParam();
    // The kind picks both the working file and the result name beside kPicture: cat.wav for sound,
    // cat.mid for MIDI.
    const bool sound = c.media == EditedMedia::Sound;
    const QString workingFile = sound ? soundWorking() : midiWorking();
    const QString target = u8(sound ? R"(C:\pics\cat.wav)" : R"(C:\pics\cat.mid)");
    setEntry(ListEntry{u8(c.mainPath), u8(c.companion), QStringLiteral("9999"), QString(), QString()});
    // Turns a table word into bytes: placeholder is the empty wave, line is a lone CR LF, a dotted
    // name present in the test data folder is that fixture, and anything else is taken as literal
    // bytes, as with another entry's sound.
    auto bytesOf = [](const char* what) {
        const QString name = QString::fromLatin1(what);
        if (name == QStringLiteral("placeholder"))
            return emptyWaveFile();
        if (name == QStringLiteral("line"))
            return QByteArray("\r\n");
        if (name.contains(u'.') && QFile::exists(QStringLiteral(VT_TEST_DATA "/") + name))
            return test::fixture(name);
        return QByteArray(what);
    };
    // A null working fixture leaves the working file missing.
    if (c.workingFixture)
        env.writeBytes(workingFile, bytesOf(c.workingFixture));
    if (c.existingTarget)
        env.writeBytes(target, QByteArray(c.existingTarget));
    // Only rows with an answer queue one; the question count below must then be exactly one, and
    // zero otherwise.
    if (c.answer)
        env.messages.answers = {*c.answer};

    const WriteBackResult result = writeBackMedia(row(), c.choice, c.media, workingFile);

    EXPECT_EQ(env.messages.questions.size(), c.answer ? 1 : 0);
    EXPECT_EQ(row()[0], u8(c.mainAfter));
    EXPECT_EQ(row()[1], u8(c.companionAfter));
    if (c.targetAfter)
        EXPECT_EQ(env.readBytes(target), bytesOf(c.targetAfter));
    else
        EXPECT_FALSE(env.exists(target));
    // The list copy is written exactly when the result is Changed, and then its parsed line must
    // equal the whole row.
    const bool changed = result == WriteBackResult::Changed;
    EXPECT_EQ(env.exists(shared().TempListFile), changed);
    if (changed)
        EXPECT_EQ(parseListLine(listCopy().trimmed(), blockWordsInForce()).row, row());
}

// New files appear beside the picture and become column 1, replacing a MIDI companion. A
// placeholder, a lone line break or a missing working file is never saved and leaves the columns
// and any existing target alone without a question. An existing target asks once: false keeps it,
// true overwrites it. Delete clears column 1 without writing; when the main path is itself a
// sound, Delete clears column 0 instead. A MIDI companion with another name, tune.MID, is kept and
// cat.mid is not written.
INSTANTIATE_TEST_SUITE_P(
    Table, MediaWriteBack,
    ::testing::Values(
        MediaCase{"NewSound", EditedMedia::Sound, kPicture, "", SaveChoice::ToFile, "tiny-chime.wav", nullptr,
                  std::nullopt, kPicture, R"(C:\pics\cat.wav)", "tiny-chime.wav"},
        MediaCase{"NewMidi", EditedMedia::Midi, kPicture, "", SaveChoice::ToFile, "tiny-tune.mid", nullptr,
                  std::nullopt, kPicture, R"(C:\pics\cat.mid)", "tiny-tune.mid"},
        // The sound replaces a MIDI companion.
        MediaCase{"SoundReplacesMidiCompanion", EditedMedia::Sound, kPicture, R"(C:\pics\cat.mid)",
                  SaveChoice::ToFile, "tiny-chime.wav", nullptr, std::nullopt, kPicture, R"(C:\pics\cat.wav)",
                  "tiny-chime.wav"},
        MediaCase{"PlaceholderNeverSaved", EditedMedia::Sound, kPicture, R"(C:\pics\old.mid)", SaveChoice::ToFile,
                  "placeholder", nullptr, std::nullopt, kPicture, R"(C:\pics\old.mid)", nullptr},
        MediaCase{"PlaceholderLeavesAnotherEntrysSound", EditedMedia::Sound, kPicture, "", SaveChoice::ToFile,
                  "placeholder", "another entry's sound", std::nullopt, kPicture, "", "another entry's sound"},
        MediaCase{"MidiPlaceholderNeverSaved", EditedMedia::Midi, kPicture, "", SaveChoice::ToFile, "line", nullptr,
                  std::nullopt, kPicture, "", nullptr},
        MediaCase{"NoWorkingFile", EditedMedia::Midi, kPicture, "", SaveChoice::ToFile, nullptr, nullptr,
                  std::nullopt, kPicture, "", nullptr},
        MediaCase{"ExistingTargetKept", EditedMedia::Sound, kPicture, "", SaveChoice::ToFile, "tiny-chime.wav",
                  "another entry's sound", false, kPicture, "", "another entry's sound"},
        MediaCase{"ExistingTargetReplaced", EditedMedia::Sound, kPicture, "", SaveChoice::ToFile, "tiny-chime.wav",
                  "another entry's sound", true, kPicture, R"(C:\pics\cat.wav)", "tiny-chime.wav"},
        MediaCase{"DeleteNewCompanion", EditedMedia::Sound, kPicture, R"(C:\pics\cat.mid)", SaveChoice::Delete,
                  "tiny-chime.wav", nullptr, std::nullopt, kPicture, "", nullptr},
        // Edited in place: only a delete changes the entry.
        MediaCase{"SoundEntryKept", EditedMedia::Sound, R"(C:\snd\bell.wav)", "", SaveChoice::ToFile, "placeholder",
                  nullptr, std::nullopt, R"(C:\snd\bell.wav)", "", nullptr},
        MediaCase{"SoundEntryDeleted", EditedMedia::Sound, R"(C:\snd\bell.wav)", R"(C:\snd\x.txt)",
                  SaveChoice::Delete, "placeholder", nullptr, std::nullopt, "", R"(C:\snd\x.txt)", nullptr},
        MediaCase{"MidiCompanionDeleted", EditedMedia::Midi, kPicture, R"(C:\pics\tune.MID)", SaveChoice::Delete,
                  nullptr, nullptr, std::nullopt, kPicture, "", nullptr},
        MediaCase{"MidiCompanionKept", EditedMedia::Midi, kPicture, R"(C:\pics\tune.MID)", SaveChoice::ToFile,
                  "tiny-tune.mid", nullptr, std::nullopt, kPicture, R"(C:\pics\tune.MID)", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vt
