#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include "core/ListModel.h"
#include "htmlexport/FormMakeHTML.h"
#include "htmlexport/FormRichText.h"
#include "platform/Controls.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "support/Waits.h"

using namespace vt;

// The export window on a real X server: shown with its window manager frame, its
// panel buttons clicked with the mouse, each panel placed under the button bar with
// the window's client area ending under it, and the template editor opened from it.
TEST(ExportWindowOnX11, PanelsAndEditorFollowRealClicks)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    test::TestEnvironment env;
    FormMakeHTML& w = forms().get<FormMakeHTML>();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, test::kHangLimitMs));
    for (QPushButton* button : {w.CommandShowSetDaisuu, w.CommandShowSetButton, w.CommandSetFont, w.CommandShowFolderSet}) {
        QTest::mouseClick(button, Qt::LeftButton);
        QFrame* shown = button == w.CommandShowSetDaisuu ? w.FrameSetDaisuu
            : button == w.CommandShowSetButton          ? w.FrameSetButton
            : button == w.CommandSetFont                 ? w.FrameSetFont
                                                         : w.FrameSetDir;
        EXPECT_TRUE(test::waitFor([&] { return w.height() == shown->geometry().bottom() + 1; }));
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->y(), w.FrameMain->height() + 1);
    }
    QTest::mouseClick(w.CommandShowSampleHtml, Qt::LeftButton);
    FormRichText* editor = forms().ifLoaded<FormRichText>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor, test::kHangLimitMs));
    EXPECT_EQ(backColor(w.CommandShowSampleHtml), kGreen);
    QTest::mouseClick(editor->CommandMakeSample, Qt::LeftButton);
    EXPECT_TRUE(editor->RText1->toPlainText().startsWith(QStringLiteral("<HTML><HEAD>")));
    editor->close();
    EXPECT_TRUE(test::waitFor([] { return !forms().isLoaded(QStringLiteral("FormRichText")); }));
    EXPECT_NE(backColor(w.CommandShowSampleHtml), kGreen);
    forms().destroyAll();
}
