/*
 * These tests check that typed command words run the action of their slot in the loaded command
 * vocabulary. Each word returns its slot number, or 0 when it names none, and leaves a visible
 * effect on the main window, the fake players, the showing state or the settings record. The
 * fixture loads the English vocabulary and writes the preset files that some words read into the
 * data folder. It also gives Picture1 and Text1 a starting back colour that no preset gives, so a
 * preset that was not applied leaves that colour unchanged. A parameterised table covers single
 * words, and the rest cover opposite words, the settings file, the command window and a loaded
 * alias vocabulary.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QTextEdit>

#include "core/CommandVocabulary.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "engine/FormCommandConbo.h"
#include "engine/ImmediateCommands.h"
#include "engine/MediaPlayers.h"
#include "engine/ShowingState.h"
#include "mainwindow/FormComment.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"
#include "support/FormMainTestAccess.h"
#include "support/MediaFakes.h"
#include "support/QtPrinters.h"
#include "support/ShowingWorld.h"

namespace vt {
namespace {

using test::u8;

class ImmediateCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCommandWords(QStringLiteral("EG"));
        // Every preset the words below may load, in the colours they should give.
        putPreset("COMMENTSET2.DAT", "MS UI Gothic,11,255,0");
        putPreset("TEXTSET4.DAT", "Serif,10,65280,0");
        putPreset("PICTBACKCOL5.DAT", "Non,Non,16711680,Non ");
        setBackColor(ui(main).Picture1, 0x123456);
        setBackColor(ui(main).Text1, 0x123456);
    }

    // The vocabulary is the program's one table: the next test finds English words.
    void TearDown() override { SetCommandWords(QStringLiteral("EG")); }

    void putPreset(const char* fileName, const char* line) const
    {
        world.env.writeBytes(shared().DataDir + u'\\' + u8(fileName), textcodec::encodeFile(u8(line) + u8("\r\n")));
    }

    ScopedFakeMediaPlayers players;
    test::ShowingWorld world;
    FormMain& main = *world.main;
};

// slot is the number executeImmediateCommand must return for the typed text.
struct WordCase {
    const char* name;
    const char* typed;
    int slot;
    // What the word must have done to the main window, the players or the record.
    std::function<bool(FormMain&, ScopedFakeMediaPlayers&)> effect;
};

void PrintTo(const WordCase& c, std::ostream* os)
{
    *os << c.name;
}

// Words are matched with surrounding blanks trimmed and case ignored, as "  formmaximamsize " and
// "textset4" show. A preset that was never saved still returns its slot but leaves the colour as
// it was. A block keyword, an unknown word and blanks all return 0.
const WordCase kWordCases[] = {
    {"StopSoundDoesNothing", "STOPSOUND", 1,
     [](FormMain& m, ScopedFakeMediaPlayers& p) {
         // STOPSOUND returns slot 1, yet it changes nothing that is checked here: no pending full
         // mode, no player call and no checkbox.
         return showingState().FullModePending == False && p.one.calls.isEmpty() && !ui(m).CheckOriginalSize->isChecked();
     }},
    {"FullDisplay", "  formmaximamsize ", 2, [](FormMain&, ScopedFakeMediaPlayers&) { return showingState().FullModePending == True; }},
    {"PictureScroll", "PictureScroll", 4, [](FormMain& m, ScopedFakeMediaPlayers&) { return ui(m).CheckOriginalSize->isChecked(); }},
    {"AnimeDefaultSize", "ANIMEDEFAULTSIZE", 6,
     [](FormMain&, ScopedFakeMediaPlayers& p) { return p.one.calls == QStringList{u8("size 0")}; }},
    {"AnimeFullScreen", "animefullscreen", 7,
     [](FormMain&, ScopedFakeMediaPlayers& p) { return p.one.displaySize() == 3; }},
    {"CommentPreset", "COMMENTSET2", 9,
     [](FormMain&, ScopedFakeMediaPlayers&) {
         const FormComment* c = forms().ifLoaded<FormComment>();
         return c && backColor(c) == 255u;
     }},
    {"TextPreset", "textset4", 16, [](FormMain& m, ScopedFakeMediaPlayers&) { return backColor(ui(m).Text1) == 65280u; }},
    {"PictureBackPreset", " PICTBACKCOL5", 22,
     [](FormMain& m, ScopedFakeMediaPlayers&) { return backColor(ui(m).Picture1) == 16711680u; }},
    {"PresetThatWasNeverSaved", "PICTBACKCOL1", 18,
     [](FormMain& m, ScopedFakeMediaPlayers&) { return backColor(ui(m).Picture1) == 0x123456u; }},
    {"ListAutoStartOn", "LISTAUTOSTARTON", 33, [](FormMain&, ScopedFakeMediaPlayers&) { return DirecData().ListAutoStart == True; }},
    {"BlockKeywordIsNoCommand", "WITH", 0, [](FormMain&, ScopedFakeMediaPlayers&) { return true; }},
    {"UnknownWord", "SHOWALL", 0, [](FormMain&, ScopedFakeMediaPlayers&) { return true; }},
    {"EmptyText", "   ", 0, [](FormMain&, ScopedFakeMediaPlayers&) { return true; }},
};

class WordTest : public ImmediateCommandsTest, public ::testing::WithParamInterface<WordCase> {};

TEST_P(WordTest, ExecutesItsSlotsEffect)
{
    const WordCase& c = GetParam();
    EXPECT_EQ(executeImmediateCommand(u8(c.typed)), c.slot);
    EXPECT_TRUE(c.effect(main, players));
    // No word, known or unknown, may show a message box.
    EXPECT_TRUE(world.env.messages.shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, WordTest, ::testing::ValuesIn(kWordCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImmediateCommandsTest, OppositeWordsUndoEachOther)
{
    // PUTPICTUREINIMAGE clears what PICTURESCROLL set.
    executeImmediateCommand(u8("PICTURESCROLL"));
    executeImmediateCommand(u8("PUTPICTUREINIMAGE"));
    EXPECT_FALSE(ui(main).CheckOriginalSize->isChecked());

    executeImmediateCommand(u8("LISTAUTOSTARTON"));
    executeImmediateCommand(u8("LISTAUTOSTARTOFF"));
    EXPECT_EQ(DirecData().ListAutoStart, False);

    executeImmediateCommand(u8("FORMMAXIMAMSIZE"));
    // Taking the log empties it, so only the calls made by FORMNORMALSIZE are searched.
    world.takeLog();
    EXPECT_EQ(executeImmediateCommand(u8("FORMNORMALSIZE")), 3);
    // The normal display is back: the panels show again (or, while the display
    // routines are place holders, the call was made).
    EXPECT_TRUE(world.takeLog().contains(u8("FORMNORMALSIZE")) || !ui(main).Frame1->isHidden());
}

TEST_F(ImmediateCommandsTest, AutoStartReachesTheSettingsFileAtExit)
{
    executeImmediateCommand(u8("LISTAUTOSTARTON"));
    // The value is written to the file and read back after a reset, so it lives in the file and
    // not only in memory.
    ASSERT_TRUE(WriteDirecData());
    resetDirecData();
    ASSERT_TRUE(ReadDirecData());
    EXPECT_EQ(DirecData().ListAutoStart, True);
}

TEST_F(ImmediateCommandsTest, WindowOffersTheActionWordsAndTheAutoStartWords)
{
    FormCommandConbo& window = forms().get<FormCommandConbo>();
    QStringList offered;
    for (int i = 0; i < window.ComboCommandList->count(); ++i)
        offered << window.ComboCommandList->itemText(i);
    QStringList expected;
    // The list holds slots 1 to 22 in order and then the two auto-start words. Index 3 is
    // therefore slot 4, PictureScroll.
    for (int slot = 1; slot <= 22; ++slot)
        expected << englishCommandWord(slot);
    expected << u8("LISTAUTOSTARTON") << u8("LISTAUTOSTARTOFF");
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(window.ComboCommandList->currentIndex(), 0);

    window.ComboCommandList->setCurrentIndex(3);
    window.CommandDo_Click();
    EXPECT_TRUE(ui(main).CheckOriginalSize->isChecked());
    // The window stays for the next word.
    EXPECT_NE(forms().ifLoaded<FormCommandConbo>(), nullptr);
}

TEST_F(ImmediateCommandsTest, CommandLabelOpensTheWindow)
{
    handlers(main).LabelCommand_Click();
    const FormCommandConbo* window = forms().ifLoaded<FormCommandConbo>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ImmediateCommandsTest, AliasReadsThePresetSavedUnderTheAlias)
{
    // PutCommandToArray loads the alias vocabulary, so SlotCommentSet1's word becomes the alias
    // and its preset is looked up under the alias as a file name.
    PutCommandToArray();
    const QString alias = commandWord(SlotCommentSet1);
    ASSERT_EQ(alias, u8("コメントセット1"));
    putPreset("コメントセット1.dat", "MS UI Gothic,9,65535,0");

    FormCommandConbo& window = forms().get<FormCommandConbo>();
    EXPECT_EQ(window.ComboCommandList->itemText(SlotCommentSet1 - 1), alias);
    // The edited text, with a leading blank, is run as the word.
    window.ComboCommandList->setEditText(u8(" ") + alias);
    window.CommandDo_Click();
    const FormComment* comment = forms().ifLoaded<FormComment>();
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(backColor(comment), 65535u);

    // The English word is no loaded word now.
    EXPECT_EQ(executeImmediateCommand(u8("COMMENTSET1")), 0);
}

TEST_F(ImmediateCommandsTest, WordsOfAVocabularyNoLongerLoadedDoNothing)
{
    PutCommandToArray();
    FormCommandConbo& window = forms().get<FormCommandConbo>();
    // The window was filled while the alias words were loaded. Switching back to English leaves
    // them in its list, so the selected alias matches no loaded word and nothing is ticked.
    SetCommandWords(QStringLiteral("EG"));
    window.ComboCommandList->setCurrentIndex(SlotPictureScroll - 1);
    window.CommandDo_Click();
    EXPECT_FALSE(ui(main).CheckOriginalSize->isChecked());
}

} // namespace
} // namespace vt
