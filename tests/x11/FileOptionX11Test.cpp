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
#include "support/QtPrinters.h"
#include "support/ShowingWorld.h"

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

} // namespace

// The file-operations window on a real X server: opened from the main window's
// button, its target folder chosen by a double-click, its options and start button
// clicked, a confirmed row answered with a click, and a file of the target deleted
// through the right-click menu that opens at the pointer.
TEST(FileOptionOnX11, RealClicksCopyTheListAndTheMenuDeletesAFile)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    test::ShowingWorld world;
    fileOptionState() = FileOptionState{};
    world.put(R"(C:\Src\a.txt)", "a");
    world.put(R"(C:\Src\b.txt)", "b");
    QDir().mkpath(world.env.host(u8(R"(C:\Dst)")));
    world.setRows({test::ShowingWorld::entry(R"(C:\Src\a.txt)"), test::ShowingWorld::entry(R"(C:\Src\b.txt)")});
    world.main->TextTotal->setText(QStringLiteral("2"));
    world.main->TextFileName->setText(u8(R"(C:\Src\a.txt)"));
    world.main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(world.main));

    QTest::mouseClick(world.main->CommandFileOption, Qt::LeftButton);
    FormFileOption* w = forms().ifLoaded<FormFileOption>();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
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

    clickItem(w->File1, QStringLiteral("a.txt"), Qt::RightButton);
    FormRClick6* menu = forms().ifLoaded<FormRClick6>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    const QListWidgetItem* item = w->File1->findItems(QStringLiteral("a.txt"), Qt::MatchExactly).first();
    const QPoint pointer = w->File1->viewport()->mapToGlobal(w->File1->visualItemRect(item).center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return (menu->frameGeometry().topLeft() - pointer).manhattanLength() < 40; }))
        << menu->frameGeometry().topLeft().x() << "," << menu->frameGeometry().topLeft().y();
    QTest::mouseClick(menu->CommandDeleat, Qt::LeftButton);
    EXPECT_EQ(namesIn(world, R"(C:\Dst)"), QStringList{"b.txt"});
    EXPECT_NE(forms().ifLoaded<FormRClick6>(), nullptr);
    forms().destroyAll();
}
