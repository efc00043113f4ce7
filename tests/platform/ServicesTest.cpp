#include <gtest/gtest.h>

#include "platform/Services.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

using namespace vt;

namespace {

struct LaunchCase {
    const char* name;
    const char* program;
    const char* file;
    const char* expectedProgram; // "<C>" stands for C:'s host root
    QStringList expectedArguments;
};

class StartProgramWithFile : public ::testing::TestWithParam<LaunchCase> {
protected:
    test::TestEnvironment env;
};

QString withRoot(const test::TestEnvironment& env, const char* text)
{
    return QString::fromUtf8(text).replace(QStringLiteral("<C>"), env.root());
}

TEST_P(StartProgramWithFile, ProgramAndFileAsSeparateHostArguments)
{
    const LaunchCase& c = GetParam();
    ASSERT_TRUE(startProgramWithFile(QString::fromUtf8(c.program), QString::fromUtf8(c.file)));
    ASSERT_EQ(env.launcher.calls.size(), 1u);
    EXPECT_EQ(env.launcher.calls.front().program, withRoot(env, c.expectedProgram));
    QStringList expected;
    for (const QString& argument : c.expectedArguments)
        expected << QString(argument).replace(QStringLiteral("<C>"), env.root());
    EXPECT_EQ(env.launcher.calls.front().arguments, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartProgramWithFile,
    ::testing::Values(
        LaunchCase{"HostPaths", " Z:\\usr\\bin\\viewer ", "C:\\a b\\c.jpg", "/usr/bin/viewer", {"<C>/a b/c.jpg"}},
        LaunchCase{"WebAddressUnchanged", "Z:\\usr\\bin\\browser", "http://example.invalid/a b", "/usr/bin/browser",
                   {"http://example.invalid/a b"}},
        LaunchCase{"NameWithoutDriveUnchanged", "Z:\\usr\\bin\\viewer", "notes.txt", "/usr/bin/viewer", {"notes.txt"}},
        LaunchCase{"NoFile", "C:\\tools\\tool", "", "<C>/tools/tool", {}},
        LaunchCase{"BareProgramNameFromPath", "viewer", "C:\\x.jpg", "viewer", {"<C>/x.jpg"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartProgram, NothingToStartOrAFailedStart)
{
    test::TestEnvironment env;
    EXPECT_FALSE(startProgramWithFile(QStringLiteral("   "), QStringLiteral("C:\\x.jpg")));
    EXPECT_FALSE(startProgramWithFile(QStringLiteral("Q:\\tool"), QStringLiteral("C:\\x.jpg")));
    EXPECT_TRUE(env.launcher.calls.empty());
    env.launcher.succeed = false;
    EXPECT_FALSE(startProgramWithFile(QStringLiteral("Z:\\usr\\bin\\viewer"), QString()));
    EXPECT_EQ(env.launcher.calls.size(), 1u);
}

TEST(SmallServices, BeepAndEndGoThroughTheInstalledServices)
{
    test::TestEnvironment env;
    Beep();
    Beep();
    EndProgram(3);
    EXPECT_EQ(env.beeper.beeps, 2);
    EXPECT_TRUE(env.programEnd.ended);
    EXPECT_EQ(env.programEnd.exitCode, 3);
}

TEST(SmallServices, TheTestWorldIsUndoneAtItsEnd)
{
    Services before = services();
    {
        test::TestEnvironment env;
        EXPECT_EQ(services().beeper, &env.beeper);
    }
    EXPECT_EQ(services().beeper, before.beeper);
    EXPECT_EQ(services().messages, before.messages);
}

} // namespace
