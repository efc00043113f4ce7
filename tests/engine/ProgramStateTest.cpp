/*
 * Checks that resetProgramState and a fresh TestEnvironment each return every piece of global
 * program state to how it was at start. Each row of kStateCases pairs a change, which leaves one
 * piece altered, with a fresh predicate that recognises the starting value. The parameterised test
 * runs the change, confirms the piece really moved, resets, and expects fresh again. The second
 * test changes every piece inside one environment, lets that environment be destroyed, and expects
 * a new one to see every piece fresh, so state left by one test cannot reach the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/AutoStart.h"
#include "core/CommandLine.h"
#include "core/ExtTypeTable.h"
#include "core/ListModel.h"
#include "core/ListReader.h"
#include "core/PlaceholderDrives.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/StopToken.h"
#include "engine/MediaDisplay.h"
#include "engine/PlayState.h"
#include "engine/ProgramState.h"
#include "engine/ShowingState.h"
#include "fileselect/FormFileOption.h"
#include "fileselect/FormSelectFile.h"
#include "htmlexport/FormMakeHTML.h"
#include "mainwindow/FormMain.h"
#include "platform/FormRegistry.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

namespace vt {
namespace {

using test::TestEnvironment;

// One row per piece of state: how a run leaves it, and whether it is as at start.
struct StateCase {
    // Serves both as the test instance suffix and as the failure note in the second test, so each
    // row needs a distinct name made of letters only.
    const char* name;
    // Must leave the piece so that fresh() returns false, because the parameterised test asserts
    // that before it resets.
    std::function<void()> change;
    // Returns true only while the piece holds its starting value, read through the same accessors
    // the reset has to restore.
    std::function<bool()> fresh;
};

// The second test applies every change in this order within one environment, so each row changes
// only its own piece.
const StateCase kStateCases[] = {
    {"SharedValues", [] { shared().TempListFile = QStringLiteral("C:\\a.lst"); },
     [] { return shared().TempListFile.isEmpty(); }},
    {"PlayState", [] { setWebShown(true); }, [] { return playState().WebShown == False; }},
    {"StopRequest", [] { userStop().request(); }, [] { return !userStop().requested(); }},
    {"PlaceholderDrives",
     [] {
         // Both a drive pair and a current list file are set, so fresh() checks the forced drive,
         // the drive token and the list file together.
         setDrivePair(QStringLiteral("?:"), QStringLiteral("E:"));
         setCurrentListFile(QStringLiteral("C:\\a.lst"));
     },
     [] {
         return placeholderDrives().ForcedDrive.isEmpty() && placeholderDrives().DriveToken.isEmpty()
                && currentListFile().isEmpty();
     }},
    {"ListModel",
     [] {
         // Table size, count, index and comment flag are all moved off their start values, so
         // fresh() catches a reset that misses any one of them.
         listModel().resetTable(4);
         listModel().setItemCount(3);
         listModel().setCurrentIndex(2);
         listModel().HasComment = True;
     },
     [] {
         return listModel().itemCount() == 0 && listModel().currentIndex() == 0 && listModel().HasComment == False;
     }},
    {"SettingsRecord", [] { DirecData().ListAutoStart = True; },
     [] { return DirecData().ListAutoStart == SettingsRecord{}.ListAutoStart; }},
    {"ShowingState",
     [] {
         showingState().FullModePending = True;
         showingState().Kinds.KindText = True;
         showingState().OverWidth = 300;
     },
     [] {
         // Kinds is compared with a default KindFlags, so the reset has to clear every kind flag
         // and not only KindText.
         const ShowingState& s = showingState();
         return s.FullModePending == False && s.Kinds == KindFlags{} && s.OverWidth == 0;
     }},
    {"KindCode", [] { KindCode() = QStringLiteral("PIC"); }, [] { return KindCode().isEmpty(); }},
    {"AutoStartWords",
     [] {
         // One cell of each word table is enough to show that a reset clears the whole table.
         AutoStart()[1][1] = QStringLiteral("MOV");
         MatchedAutoStart() = QStringLiteral("SHOW_TEXT");
     },
     [] { return AutoStart()[1][1].isEmpty() && MatchedAutoStart().isEmpty(); }},
    {"ExtensionTypes", [] { ExtType()[0][0] = QStringLiteral("LOG"); }, [] { return ExtType()[0][0].isEmpty(); }},
    {"ListReader", [] { listReader().listText = QStringLiteral("C:\\a.jpg\r\n"); },
     [] { return listReader().listText.isEmpty() && listReader().openDepth == 0; }},
    {"CommandLine", [] { commandLineState().CommandLineText = QStringLiteral("a b"); },
     [] { return commandLineState().CommandLineText.isEmpty(); }},
    {"Windows", [] { forms().get<FormMain>(); }, [] { return forms().loadedNames().isEmpty(); }},
    // Values that windows keep across their unloads.
    {"SelectionWindowValues", [] { selectFileState().TextBeforeAdd = QStringLiteral("C:\\a.jpg"); },
     [] { return selectFileState().TextBeforeAdd.isEmpty(); }},
    {"FileOperationsValues", [] { fileOptionState().compactLeft = 120; },
     [] { return fileOptionState().compactLeft == 0; }},
    {"ExportKeywords", [] { htmlKeywords()[0] = QStringLiteral("BACKGROUND"); },
     [] { return htmlKeywords()[0].isEmpty(); }},
};

class ProgramStateTest : public ::testing::TestWithParam<StateCase> {
protected:
    // Each test gets its own environment; the second test below shows that a new one starts from
    // fresh state.
    TestEnvironment env;
};

TEST_P(ProgramStateTest, ResetPutsEachPieceBackAsAtStart)
{
    const StateCase& c = GetParam();
    c.change();
    // Guards against a row whose change does nothing; without this check, a reset that did nothing
    // would still pass.
    ASSERT_FALSE(c.fresh()) << "the change left the state as it was";
    resetProgramState();
    EXPECT_TRUE(c.fresh());
}

// The name generator gives each instance its row's name, for example
// Pieces/ProgramStateTest.ResetPutsEachPieceBackAsAtStart/ListModel.
INSTANTIATE_TEST_SUITE_P(Pieces, ProgramStateTest, ::testing::ValuesIn(kStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A test's world starts fresh whatever the test before it left behind.
TEST(ProgramStateWorld, EachTestEnvironmentStartsFresh)
{
    {
        TestEnvironment first;
        for (const StateCase& c : kStateCases)
            c.change();
    }
    // Built only after first has been destroyed; each failing check is tagged with its row name,
    // so a leak points at its piece.
    TestEnvironment second;
    for (const StateCase& c : kStateCases)
        EXPECT_TRUE(c.fresh()) << c.name;
}

} // namespace
} // namespace vt
