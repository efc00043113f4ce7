// The fixed tool windows and dialogs: a title bar with only a close box, and a
// size the user cannot change.
#include <gtest/gtest.h>

#include <functional>

#include "engine/FormCommandConbo.h"
#include "support/ShowingWorld.h"
#include "mainwindow/FormGleamorExit.h"
#include "mainwindow/FormPictureScrollSet.h"
#include "mainwindow/FormRightLeftNorm.h"
#include "support/QtPrinters.h"

namespace vt {
namespace {

// One window under test: the name used as the test suffix, how it is loaded, and whether its title
// must be empty.
struct FixedCase {
    const char* name;
    std::function<Form&()> load;
    bool titleEmpty;
};

// Only the exit dialog and the immediate-command window must have an empty title; the other two
// are checked for flags and size alone.
const FixedCase kFixedCases[] = {
    {"NavigationBar", [] () -> Form& { return forms().get<FormRightLeftNorm>(); }, false},
    {"ThresholdWindow", [] () -> Form& { return forms().get<FormPictureScrollSet>(); }, false},
    {"ExitDialog", [] () -> Form& { return forms().get<FormGleamorExit>(); }, true},
    {"ImmediateCommandWindow", [] () -> Form& { return forms().get<FormCommandConbo>(); }, true},
};

class FixedWindows : public ::testing::TestWithParam<FixedCase> {
protected:
    // Each parameter runs in a fresh fixture, so every load happens in its own world.
    test::ShowingWorld world;
};

TEST_P(FixedWindows, HaveOnlyACloseBoxAndAFixedSize)
{
    Form& window = GetParam().load();
    // The flags are read only after the window is shown.
    window.show();
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes fix the size; the next check makes sure the window actually
    // has it.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.size(), window.minimumSize());
    if (GetParam().titleEmpty)
        EXPECT_TRUE(window.windowTitle().isEmpty());
}

// The case name ends the test name, as in
// Windows/FixedWindows.HaveOnlyACloseBoxAndAFixedSize/ExitDialog.
INSTANTIATE_TEST_SUITE_P(Windows, FixedWindows, ::testing::ValuesIn(kFixedCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vt
