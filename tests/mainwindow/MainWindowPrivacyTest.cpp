#include <gtest/gtest.h>

#include <type_traits>

#include "engine/MainView.h"
#include "mainwindow/FormMain.h"
#include "ports/MainWindowPort.h"

namespace vt {
namespace {

// What code outside the main window's folder could reach of it: the checks are
// made where neither the window nor its test access is a friend.
template <typename Window>
concept ControlsReachable = requires(Window& window) { window.Picture2; };

template <typename Window>
concept HandlersReachable = requires(Window& window) { window.CommandCopy_Click(); };

template <typename Window>
concept StateReachable = requires(Window& window) { window.SkipSliderChange; };

TEST(MainWindowPrivacy, OtherCodeReachesTheWindowOnlyThroughItsInterfaces)
{
    static_assert(!std::is_convertible_v<FormMain*, FormMainControls*>, "the controls are no public part of the window");
    static_assert(!ControlsReachable<FormMain>, "a control is reached through the window");
    static_assert(!HandlersReachable<FormMain>, "a click handler is called through the window");
    static_assert(!StateReachable<FormMain>, "the handlers' state is reached through the window");
    static_assert(std::is_convertible_v<FormMain*, MainView*>, "the engine's view stays public");
    static_assert(std::is_convertible_v<FormMain*, MainWindowPort*>, "the other windows' port stays public");
    SUCCEED();
}

} // namespace
} // namespace vt
