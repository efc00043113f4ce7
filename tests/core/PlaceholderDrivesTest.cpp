/*
 * Tests how ConvertForcedDrive resolves the placeholder drives in a list line, how the quick
 * whole-text check leavesLinesAlone agrees with it, and the drive step run before an entry is
 * shown. "*:" takes the program's drive, "%:" the folder of the current list file, and "?:" a
 * drive set by an earlier line. A DriveToken/ForcedDrive pair swaps one drive for another, and a
 * doubled separator is repaired. The table fixture sets the current list file and the shared
 * PlaceholderDriveState before each row. Each row then checks the result, that the input line is
 * unchanged, the state left behind and that no message was shown.
 */
#include <gtest/gtest.h>

#include "core/ListModel.h"
#include "core/PlaceholderDrives.h"
#include "core/Shared.h"
#include "platform/Values.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

namespace vt {
namespace {

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// --- reading a list line ------------------------------------------------------

struct ConvertCase {
    // The name becomes the test's name. listFile, tokenBefore, forcedBefore and programDrive set
    // the shared state before the call. tokenAfter and forcedAfter are the DriveToken and
    // ForcedDrive expected after it.
    const char* name;
    const char* line;
    const char* listFile;       // CurrentListFile
    const char* tokenBefore;    // DriveToken before the call
    const char* forcedBefore;   // ForcedDrive before the call
    const char* programDrive;   // ProgramDrive before the call
    const char* expected;
    const char* tokenAfter;
    const char* forcedAfter;
};

// Lets gtest print a failing row by its name instead of dumping its fields.
void PrintTo(const ConvertCase& c, std::ostream* os)
{
    *os << c.name;
}


// The program runs from D: in every row.
const ConvertCase kConvertCases[] = {
    {"PlainLineUnchanged", R"(C:\pics\a.jpg)", "", "", "", "", R"(C:\pics\a.jpg)", "", ""},
    {"DoubledSeparatorRepaired", R"(C:\pics\\a.jpg)", "", "", "", "", R"(C:\pics\a.jpg)", "", ""},
    {"ProgramDrive", R"(*:\pics\a.jpg)", "", "", "", "", R"(D:\pics\a.jpg)", "*:", "D:"},
    {"ProgramDriveKnownFromReader", R"(*:\pics\a.jpg)", "", "", "", "F:", R"(F:\pics\a.jpg)", "*:", "F:"},
    {"ProgramDriveOnEveryPath", R"(*:\a.jpg @WITH=*:\b.wav ENDWITH)", "", "", "", "",
     R"(D:\a.jpg @WITH=D:\b.wav ENDWITH)", "*:", "D:"},
    {"ProgramTokenWinsOverAsk", R"(*:\a.jpg @WITH=?:\b.wav ENDWITH)", "", "", "", "",
     R"(D:\a.jpg @WITH=?:\b.wav ENDWITH)", "*:", "D:"},
    {"ListFolderDropsFoldersBeforeName", R"(%:\any\a.jpg)", R"(E:\book\list.lst)", "", "", "",
     R"(E:\book\a.jpg)", "%:", ""},
    {"ListFolderDotInFolderName", R"(%:\my.pics\a.jpg)", R"(E:\book\list.lst)", "", "", "",
     R"(E:\book\my.pics\a.jpg)", "%:", ""},
    {"ListFolderNoDotKeepsAll", R"(%:\sub\readme)", R"(E:\book\list.lst)", "", "", "", R"(E:\book\sub\readme)",
     "%:", ""},
    {"ListFolderMainAndWith", R"(%:\p\a.jpg @WITH=%:\s\a.wav ENDWITH)", R"(E:\book\list.lst)", "", "", "",
     R"(E:\book\a.jpg @WITH=E:\book\a.wav ENDWITH)", "%:", ""},
    // The search for "." and "\" stays inside the path being expanded.
    {"ListFolderConfinedBeforeWith", R"(%:\sub\readme @WITH=%:\snd\a.wav ENDWITH)", R"(E:\book\list.lst)", "", "",
     "", R"(E:\book\sub\readme @WITH=E:\book\a.wav ENDWITH)", "%:", ""},
    {"ListFolderConfinedBeforeDelay", R"(%:\sub\readme @DELAY=2.5 ENDDELAY)", R"(E:\book\list.lst)", "", "", "",
     R"(E:\book\sub\readme @DELAY=2.5 ENDDELAY)", "%:", ""},
    {"ListFolderHoldingTokenEnds", R"(%:\a.jpg)", R"(E:\odd%:dir\list.lst)", "", "", "", R"(E:\odd%:dir\a.jpg)",
     "%:", ""},
    {"WebAddressLosesAsk", "?:http://example.org/a.htm", "", "", "", "", "http://example.org/a.htm", "", ""},
    {"WebAddressLosesProgram", "*:http://example.org/a.htm", "", "", "", "", "http://example.org/a.htm", "", ""},
    {"AskWithNamedDrive", R"(?:\pics\a.jpg)", "", "?:", "E:", "", R"(E:\pics\a.jpg)", "?:", "E:"},
    {"AskPairFromProgramLine", R"(?:\pics\a.jpg)", "", "*:", "D:", "", R"(D:\pics\a.jpg)", "?:", "D:"},
    {"AskWithoutDriveStays", R"(?:\pics\a.jpg)", "", "", "", "", R"(?:\pics\a.jpg)", "?:", ""},
    {"AskWithPlaceholderAsDriveStays", R"(?:\pics\a.jpg)", "", "?:", "*:", "", R"(?:\pics\a.jpg)", "?:", "*:"},
    {"DrivePairReplacesEveryOccurrence", R"(D:\a.jpg @WITH=D:\b.wav ENDWITH)", "", "D:", "E:", "",
     R"(E:\a.jpg @WITH=E:\b.wav ENDWITH)", "D:", "E:"},
    {"DrivePairIsExact", R"(d:\pics\a.jpg)", "", "D:", "E:", "", R"(d:\pics\a.jpg)", "D:", "E:"},
    {"DrivePairWithoutForcedDrive", R"(D:\pics\a.jpg)", "", "D:", " ", "", R"(D:\pics\a.jpg)", "D:", " "},
    // Linux names may hold "?:", "*:" or "%:": inside a path that starts with a
    // drive they are part of a name, not placeholders.
    {"AskInsideAFolderNameStays", R"(C:\odd?:dir\a.jpg)", "", "", "", "", R"(C:\odd?:dir\a.jpg)", "", ""},
    {"ProgramTokenInsideAFileNameStays", R"(C:\pics\a*:b.jpg)", "", "", "", "", R"(C:\pics\a*:b.jpg)", "", ""},
    {"ListTokenInsideANameStays", R"(C:\pics\50%:off.jpg)", R"(E:\book\list.lst)", "", "", "",
     R"(C:\pics\50%:off.jpg)", "", ""},
    {"DrivePairLeavesNamesAlone", R"(C:\x?:y\a.jpg @WITH=?:\b.wav ENDWITH)", "", "?:", "E:", "",
     R"(C:\x?:y\a.jpg @WITH=E:\b.wav ENDWITH)", "?:", "E:"},
};

class ConvertForcedDriveTable : public ::testing::TestWithParam<ConvertCase> {
protected:
    // The state the case starts from.
    ConvertForcedDriveTable()
    {
        const ConvertCase& c = GetParam();
        setCurrentListFile(text(c.listFile));
        setPlaceholderDrives({text(c.tokenBefore), text(c.forcedBefore), text(c.programDrive)});
    }

    test::TestEnvironment env;
    // Puts the program on D:, so "*:" resolves to D: unless the row's programDrive already names a
    // drive, as F: does.
    ScopedProgramFolder program{text(R"(D:\Tools\)")};
};

TEST_P(ConvertForcedDriveTable, ResolvesTheLine)
{
    const ConvertCase& c = GetParam();
    const PlaceholderDriveState& s = placeholderDrives();
    const QString line = text(c.line);
    EXPECT_EQ(ConvertForcedDrive(line), text(c.expected));
    // The caller's line is never altered; only the returned text carries the resolution.
    EXPECT_EQ(line, text(c.line));
    EXPECT_EQ(s.DriveToken, text(c.tokenAfter));
    EXPECT_EQ(s.ForcedDrive, text(c.forcedAfter));
    // No row may show a message box, including the rows where "?:" stays unresolved.
    EXPECT_TRUE(env.messages.shown.isEmpty());
}

// The whole-text test stands for the resolution of each line: whenever it says the
// text is left alone, the resolution leaves the line alone.
TEST_P(ConvertForcedDriveTable, WholeTextTestNeverHidesAChange)
{
    const ConvertCase& c = GetParam();
    const QString line = text(c.line);
    // The row's line follows an ordinary line with CR LF endings, so the check has to find marks
    // beyond the first line.
    const QString list = QStringLiteral("C:\\a.jpg\r\n") + line + QStringLiteral("\r\n");
    // These are the two directions of one rule. A true answer means the line comes back unchanged,
    // and an expected change means a false answer. A false answer for an unchanged line, as for
    // "?:" with no drive, is allowed.
    if (leavesLinesAlone(list))
        EXPECT_EQ(ConvertForcedDrive(line), line);
    if (text(c.expected) != line)
        EXPECT_FALSE(leavesLinesAlone(list));
}

// Names each instance after its row, for example ResolvesTheLine/AskWithoutDriveStays.
INSTANTIATE_TEST_SUITE_P(PlaceholderDrives, ConvertForcedDriveTable, ::testing::ValuesIn(kConvertCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each mark is found wherever it stands in a long text: at the start, across the
// groups of characters the test compares at once, and in the last characters. The
// text and its Latin-1 bytes (a list read as ASCII) give the same answer.
TEST(PlaceholderDrives, WholeTextTestFindsEveryMarkAtEveryPlace)
{
    test::TestEnvironment env;
    const auto alone = [](const QString& text) {
        const QByteArray bytes = text.toLatin1();
        const bool result = leavesLinesAlone(text);
        EXPECT_EQ(leavesLinesAlone(QLatin1StringView(bytes)), result) << qPrintable(text);
        return result;
    };
    // Three copies of a 29-character line give 87 characters with no mark. That is long enough for
    // a mark to fall at the start, across several compared groups and at the end.
    const QString filler = QStringLiteral("C:\\Pictures\\Album\\photo.jpg\r\n").repeated(3);
    EXPECT_TRUE(alone(filler));
    EXPECT_TRUE(alone(QString()));
    // A trailing "?" with no colon after it is no mark.
    EXPECT_TRUE(alone(QStringLiteral("?")));
    for (const QString mark : {QStringLiteral("?:"), QStringLiteral("*:"), QStringLiteral("%:"), QStringLiteral("\\\\")}) {
        // Each mark overwrites the filler at every offset where it fits whole, from 0 to the
        // length minus the mark's size. "\\\\" in the source is the doubled separator.
        for (qsizetype at = 0; at + mark.size() <= filler.size(); ++at) {
            QString text = filler;
            text.replace(at, mark.size(), mark);
            EXPECT_FALSE(alone(text)) << qPrintable(mark) << " at " << at;
        }
    }
    // A colon after another character, or a lone separator, is no mark.
    EXPECT_TRUE(alone(QStringLiteral("C:\\a?b\\c%d*e:f\\g:\\h")));
}

TEST(PlaceholderDrives, WholeTextTestYieldsToADrivePairInForce)
{
    test::TestEnvironment env;
    // A pair with a real forced drive changes any line holding that drive, so the answer turns
    // false. A blank forced drive, which the conversion ignores, keeps it true.
    setDrivePair(QStringLiteral("D:"), QStringLiteral("E:"));
    EXPECT_FALSE(leavesLinesAlone(QStringLiteral("D:\\a.jpg\r\n")));
    setDrivePair(QStringLiteral("D:"), QStringLiteral(" "));
    EXPECT_TRUE(leavesLinesAlone(QStringLiteral("D:\\a.jpg\r\n")));
}

TEST(PlaceholderDrives, ProgramDriveWithoutColonIsReportedAndLineStays)
{
    test::TestEnvironment env;
    // The program folder "tools\" has no drive letter, so "*:" cannot be resolved. The line comes
    // back unchanged, exactly one message is shown and ForcedDrive stays empty.
    ScopedProgramFolder program(text("tools\\"));
    const QString line = text(R"(*:\pics\a.jpg)");
    EXPECT_EQ(ConvertForcedDrive(line), line);
    EXPECT_EQ(env.messages.shown, QStringList{text("強制ドライブ名を正しく検出していません。")});
    EXPECT_TRUE(placeholderDrives().ForcedDrive.isEmpty());
}

// --- showing an entry ------------------------------------------------------------

TEST(PlaceholderDrives, DriveStepReportsProgramWithoutDrive)
{
    test::TestEnvironment env;
    ScopedProgramFolder program(text("tools\\"));
    const PlaceholderDriveState& s = placeholderDrives();
    // The pushed row is read back as FileData[1]. The item count is set to the index of the last
    // row, and the current index points at that row.
    listModel().FileData.push_back({text(R"(*:\pics\a.jpg)"), {}, text("9999"), {}, {}});
    listModel().setItemCount(static_cast<std::int32_t>(listModel().FileData.size()) - 1);
    listModel().setCurrentIndex(1);

    // The step fails with its own message and leaves both ForcedDrive and the stored entry text as
    // they were.
    EXPECT_FALSE(applyDriveStep());
    EXPECT_EQ(env.messages.shown, QStringList{text("強制ドライブ名が正しくありません")});
    EXPECT_TRUE(s.ForcedDrive.isEmpty());
    EXPECT_EQ(listModel().FileData[1][0], text(R"(*:\pics\a.jpg)"));
}

TEST(PlaceholderDrives, DriveStepWithoutEntryGoesOn)
{
    test::TestEnvironment env;
    // No entry at index 3 means there is nothing to resolve, so the step reports success and the
    // display can go on.
    listModel().setCurrentIndex(3);
    EXPECT_TRUE(applyDriveStep());
}

} // namespace
} // namespace vt
