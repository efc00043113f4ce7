// The windows that other folders reach through an interface: each is made by the
// factory the start registers, on first use and hidden, and it is the window its
// interface names. The style targets load only the windows that must take a style
// at once and leave the others to read it when they load.
#include <gtest/gtest.h>

#include <functional>

#include <QFont>
#include <QLineEdit>

#include "apps/StyleTargets.h"
#include "mainwindow/FormGiveFilter.h"
#include "platform/FormRegistry.h"
#include "ports/CommentWindowPort.h"
#include "ports/FileWindowsMainPort.h"
#include "ports/ListEditorPort.h"
#include "ports/MainPicturePort.h"
#include "ports/MainWindowPort.h"
#include "ports/Ports.h"
#include "ports/SelectionListTextPort.h"
#include "ports/SelectionPanelPort.h"
#include "ports/SendToButtonPort.h"
#include "ports/ShownPathPort.h"
#include "ports/StyledWindows.h"
#include "support/TestEnvironment.h"

namespace vt {
namespace {

template <typename Port>
Form* reach()
{
    return dynamic_cast<Form*>(&port<Port>());
}

template <typename Port>
bool loaded()
{
    return portIfLoaded<Port>() != nullptr;
}

struct PortCase {
    const char* port;
    const char* window;
    std::function<Form*()> reach;
    std::function<bool()> loaded;
};

class WindowPortsTest : public ::testing::TestWithParam<PortCase> {
protected:
    test::TestEnvironment env;
};

TEST_P(WindowPortsTest, FirstUseLoadsTheNamedWindowHiddenAndLaterUsesFindIt)
{
    const PortCase& c = GetParam();
    ASSERT_FALSE(forms().isLoaded(QString::fromLatin1(c.window)));
    EXPECT_FALSE(c.loaded());

    Form* window = c.reach();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->formName(), QString::fromLatin1(c.window));
    EXPECT_EQ(forms().find(QString::fromLatin1(c.window)), window);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(c.loaded());
    EXPECT_EQ(c.reach(), window);
}

INSTANTIATE_TEST_SUITE_P(
    Ports, WindowPortsTest,
    ::testing::Values(
        PortCase{"MainWindowPort", "FormMain", reach<MainWindowPort>, loaded<MainWindowPort>},
        PortCase{"MainPicturePort", "FormMain", reach<MainPicturePort>, loaded<MainPicturePort>},
        PortCase{"MainWindowStyle", "FormMain", reach<MainWindowStyle>, loaded<MainWindowStyle>},
        PortCase{"CommentWindowPort", "FormComment", reach<CommentWindowPort>, loaded<CommentWindowPort>},
        PortCase{"CommentWindowStyle", "FormComment", reach<CommentWindowStyle>, loaded<CommentWindowStyle>},
        PortCase{"SelectionPanelPort", "FormSelectFile", reach<SelectionPanelPort>, loaded<SelectionPanelPort>},
        PortCase{"SelectionWindowStyle", "FormSelectFile", reach<SelectionWindowStyle>,
                 loaded<SelectionWindowStyle>},
        PortCase{"SearchWindowStyle", "FormGiveFilter", reach<SearchWindowStyle>, loaded<SearchWindowStyle>},
        PortCase{"CommentStampStyle", "FormPastComment", reach<CommentStampStyle>, loaded<CommentStampStyle>},
        PortCase{"ShownPathPort", "FormMain", reach<ShownPathPort>, loaded<ShownPathPort>},
        PortCase{"SendToButtonPort", "FormMain", reach<SendToButtonPort>, loaded<SendToButtonPort>},
        PortCase{"FileWindowsMainPort", "FormMain", reach<FileWindowsMainPort>, loaded<FileWindowsMainPort>},
        PortCase{"ListEditorPort", "FormEditText", reach<ListEditorPort>, loaded<ListEditorPort>},
        PortCase{"SelectionListTextPort", "FormSelectFile", reach<SelectionListTextPort>,
                 loaded<SelectionListTextPort>}),
    [](const ::testing::TestParamInfo<PortCase>& info) { return std::string(info.param.port); });

class StyleReachTest : public ::testing::Test {
protected:
    test::TestEnvironment env;
};

// The comment window and the selection window take a style at once, loaded hidden
// if need be; the search and stamping windows are not loaded for it.
TEST_F(StyleReachTest, TheCommentAndSelectionWindowsLoadForAStyleTheOthersDoNot)
{
    applyStyleBack(StyleKind::Comment, QStringLiteral("255"));
    EXPECT_TRUE(forms().isLoaded(QStringLiteral("FormComment")));
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormPastComment")));
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormMain")));

    applyStyleFont(StyleKind::EditText, QString(), QStringLiteral("13"));
    EXPECT_TRUE(forms().isLoaded(QStringLiteral("FormSelectFile")));
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormGiveFilter")));
}

// A colour that does not convert loads nothing.
TEST_F(StyleReachTest, AColourThatDoesNotConvertLoadsNoWindow)
{
    applyStyleBack(StyleKind::Comment, QStringLiteral("not a colour"));
    applyStyleFore(StyleKind::EditText, QStringLiteral("not a colour"));
    EXPECT_TRUE(forms().loadedNames().isEmpty());
}

// The loaded search window's word box takes the editor view's font, and only that.
TEST_F(StyleReachTest, TheLoadedSearchWindowTakesTheEditorViewFont)
{
    FormGiveFilter& search = forms().get<FormGiveFilter>();
    applyStyleFont(StyleKind::Text, QString(), QStringLiteral("17"));
    EXPECT_NE(search.TextFilter->font().pointSizeF(), 17.0);
    applyStyleFont(StyleKind::EditText, QString(), QStringLiteral("13"));
    EXPECT_EQ(search.TextFilter->font().pointSizeF(), 13.0);
}

} // namespace
} // namespace vt
