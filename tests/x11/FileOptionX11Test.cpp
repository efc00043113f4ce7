#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include "core/ListModel.h"
#include "fileselect/FormFileOption.h"
#include "fileselect/FormRClick6.h"
#include "mainwindow/FormMain.h"
#include "platform/FileListControls.h"
#include "support/FormMainTestAccess.h"
#include "support/QtPrinters.h"
#include "support/ShowingWorld.h"
#include "support/Waits.h"
#include "support/X11Desktop.h"

using namespace vt;
using vt::test::u8;

namespace {

QStringList namesIn(const test::ShowingWorld& world, const char* folder)
{
    return QDir(world.env.host(u8(folder))).entryList(QDir::Files, QDir::Name);
}

void clickItem(QListWidget* list, const QString& text, Qt::MouseButton button, bool twice = false)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchEndsWith);
    ASSERT_FALSE(found.isEmpty()) << text.toStdString();
    const QPoint at = list->visualItemRect(found.first()).center();
    // A double-click is a click and then the second press that makes it double.
    QTest::mouseClick(list->viewport(), button, {}, at);
    if (twice)
        QTest::mouseDClick(list->viewport(), button, {}, at);
}

// The main window showing a list of two files (the first one shown) beside an empty
// folder C:\Dst, and the file operations window opened over it by a real click on
// its button. Null when either window was not exposed.
FormFileOption* openOverTwoFiles(test::ShowingWorld& world, const char* first, const char* second)
{
    fileOptionState() = FileOptionState{};
    world.put(first, "a");
    world.put(second, "b");
    QDir().mkpath(world.env.host(u8(R"(C:\Dst)")));
    world.setRows({test::ShowingWorld::entry(first), test::ShowingWorld::entry(second)});
    ui(*world.main).TextTotal->setText(QStringLiteral("2"));
    ui(*world.main).TextFileName->setText(u8(first));
    world.main->show();
    if (!QTest::qWaitForWindowExposed(world.main, test::kHangLimitMs))
        return nullptr;
    QTest::mouseClick(ui(*world.main).CommandFileOption, Qt::LeftButton);
    FormFileOption* w = forms().ifLoaded<FormFileOption>();
    return w && QTest::qWaitForWindowExposed(w, test::kHangLimitMs) ? w : nullptr;
}

} // namespace

// The file-operations window on a real X server: opened from the main window's
// button, its target folder chosen by a double-click, its options and start button
// clicked, a confirmed row answered with a click, and a file of the target deleted
// through the right-click menu that opens at the pointer.
TEST(FileOptionOnX11, RealClicksCopyTheListAndTheMenuDeletesAFile)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    test::ShowingWorld world;
    FormFileOption* w = openOverTwoFiles(world, R"(C:\Src\a.txt)", R"(C:\Src\b.txt)");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowHandle()->transientParent(), world.main->windowHandle());

    w->Dir1->setPath(u8(R"(C:\)"));
    clickItem(w->Dir1, QStringLiteral("Dst"), Qt::LeftButton, true);
    EXPECT_EQ(w->TextDirectry->text(), u8(R"(C:\Dst)"));

    for (QRadioButton* option : {w->OptionAll, w->OptionJustCopy, w->OptionConfirm}) {
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
        EXPECT_TRUE(option->isChecked()) << option->objectName().toStdString();
    }
    EXPECT_TRUE(w->Line2->isVisible());

    // The first row waits: OK is clicked, and straight-through is chosen for the rest.
    world.env.messages.answers = {true};
    for (int pump = 1; pump <= 2000; ++pump)
        world.env.clock.atPump[world.env.clock.pumps + pump] = [w] {
            if (w->waiting() && w->answer == FormFileOption::Answer::None) {
                QTest::mouseClick(w->OptionDoAll, Qt::LeftButton, {}, QPoint(8, w->OptionDoAll->height() / 2));
                QTest::mouseClick(w->CommandOK, Qt::LeftButton);
            }
        };
    QTest::mouseClick(w->CommandDo, Qt::LeftButton);
    EXPECT_EQ(namesIn(world, R"(C:\Dst)"), (QStringList{"a.txt", "b.txt"}));
    EXPECT_TRUE(w->CommandDo->isEnabled());
    world.env.clock.atPump.clear();

    // The options moved the window; the menu is placed from where it now stands.
    ASSERT_TRUE(test::waitFor([&] { return test::placeSettled(*w); }));
    clickItem(w->File1, QStringLiteral("a.txt"), Qt::RightButton);
    FormRClick6* menu = forms().ifLoaded<FormRClick6>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu, test::kHangLimitMs));
    const QListWidgetItem* item = w->File1->findItems(QStringLiteral("a.txt"), Qt::MatchExactly).first();
    const QPoint pointer = w->File1->viewport()->mapToGlobal(w->File1->visualItemRect(item).center());
    EXPECT_TRUE(test::waitFor([&] { return (menu->frameGeometry().topLeft() - pointer).manhattanLength() < 40; }))
        << menu->frameGeometry().topLeft().x() << "," << menu->frameGeometry().topLeft().y();
    QTest::mouseClick(menu->CommandDeleat, Qt::LeftButton);
    EXPECT_EQ(namesIn(world, R"(C:\Dst)"), QStringList{"b.txt"});
    EXPECT_NE(forms().ifLoaded<FormRClick6>(), nullptr);
    forms().destroyAll();
}

// The target folder's drive root chosen by a real double-click, the delete question
// of the list's own files, and the window closed by the window manager's close box.
TEST(FileOptionOnX11, DriveRootDeleteQuestionAndTheWindowManagersClose)
{
    ASSERT_TRUE(test::windowManagerRunning()) << "no window manager on the display";
    test::ShowingWorld world;
    FormFileOption* w = openOverTwoFiles(world, R"(C:\Src\a.txt)", R"(C:\Pics\b.jpg)");
    ASSERT_NE(w, nullptr);

    // The drive root: the box shows "C:", and making a folder asks for a name.
    w->Dir1->setPath(u8(R"(C:\Dst)"));
    clickItem(w->Dir1, u8(R"(C:\)"), Qt::LeftButton, true);
    EXPECT_EQ(w->TextDirectry->text(), u8("C:"));
    QTest::mouseClick(w->CommandMakeDirectry, Qt::LeftButton);
    EXPECT_EQ(w->TextDirectry->text(), u8("C:"));
    EXPECT_EQ(world.env.messages.shown,
              QStringList{u8(R"(C:\ はドライブです。作成するディレクトリーの名前を入力してください。)")});
    EXPECT_TRUE(world.env.messages.questions.isEmpty());

    // Deleting all files names the list's files and their folders; No keeps them.
    for (QRadioButton* option : {w->OptionAll, w->OptionDeleate, w->OptionDoAll})
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
    world.env.messages.answers = {false};
    QTest::mouseClick(w->CommandDo, Qt::LeftButton);
    EXPECT_EQ(world.env.messages.questions,
              QStringList{u8("すべてのファイルを消去します\r\n消去するファイル: 2 個 (場所: C:\\Src、C:\\Pics)")});
    EXPECT_TRUE(world.env.exists(u8(R"(C:\Src\a.txt)")));
    EXPECT_TRUE(world.env.exists(u8(R"(C:\Pics\b.jpg)")));

    // The window manager's close box unloads the window.
    ASSERT_TRUE(test::waitFor([&] { return !test::frameExtents(*w).isNull(); })) << "the window has no frame";
    test::closeThroughWindowManager(*w);
    EXPECT_TRUE(test::waitFor([] { return forms().ifLoaded<FormFileOption>() == nullptr; }));
    forms().destroyAll();
}
