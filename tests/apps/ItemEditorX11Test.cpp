// The item editor on a real X11 display: clicks on its comment button, the editor
// button, the list-line option and the run button write an edited comment back
// into the shown entry. Runs under Xvfb; skipped on other platforms.
#include <gtest/gtest.h>

#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "apps/FormEdit.h"
#include "core/SettingsFiles.h"
#include "core/SettingsRecord.h"
#include "mainwindow/FormComment.h"
#include "support/ShowingWorld.h"
#include "support/Waits.h"

namespace vt {
namespace {

using test::u8;

TEST(ItemEditorOnX11, ClicksWriteAnEditedCommentBackIntoTheEntry)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs the X11 platform";
    test::ShowingWorld w;
    EnsureDataFolder();
    SetCommandWords(QStringLiteral("EG"));
    shared().TempListFile = shared().DataDir + QStringLiteral("\\TempList.Lst");
    DirecData().CommentDirectry = fixedText(u8(R"(C:\Programs\editor)"), kPathFieldWidth);
    w.env.writeBytes(u8(R"(C:\Programs\editor)"), "#!/bin/sh\n");
    w.env.writeBytes(u8(R"(C:\Book\cat.png)"), test::fixture(QStringLiteral("red-page.png")));
    w.setRows({test::ShowingWorld::entry(R"(C:\Book\cat.png)")});
    listModel().setCurrentIndex(1);

    FormEdit& editor = forms().get<FormEdit>();
    editor.move(500, 40);
    editor.showOwned(nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor, test::kHangLimitMs));

    QTest::mouseClick(editor.CommandNotePad, Qt::LeftButton);
    ASSERT_TRUE(editor.FrameSave->isVisible());
    QTest::mouseClick(editor.CommandOpenEdit, Qt::LeftButton);
    ASSERT_EQ(w.env.launcher.calls.size(), 1u);
    EXPECT_EQ(w.env.launcher.calls[0].arguments, QStringList{w.env.host(FormEdit::commentWorkingFile())});

    // What the comment editor saved.
    w.env.writeBytes(FormEdit::commentWorkingFile(), u8("ねこ\nです\n").toUtf8());
    QTest::mouseClick(editor.OptionToComLine, Qt::LeftButton, {}, QPoint(8, editor.OptionToComLine->height() / 2));
    ASSERT_TRUE(editor.OptionToComLine->isChecked());
    QTest::mouseClick(editor.CommandDo, Qt::LeftButton);

    EXPECT_EQ(listModel().currentEntry()->at(3), u8("<<<<<\r\nねこ\r\nです"));
    EXPECT_EQ(forms().get<FormComment>().caption(), u8("ねこ\r\nです"));
    EXPECT_FALSE(w.env.exists(FormEdit::commentWorkingFile()));
}

} // namespace
} // namespace vt
