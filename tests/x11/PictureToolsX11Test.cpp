#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include "core/PictureStore.h"
#include "core/Shared.h"
#include "mainwindow/FormMain.h"
#include "picturetools/FormModPic.h"
#include "picturetools/FormPastComment.h"
#include "picturetools/FormSaveImage.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"
#include "platform/RealServices.h"
#include "platform/Services.h"
#include "support/FormMainTestAccess.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "support/Waits.h"

using namespace vt;

namespace {

QImage storedPicture(test::TestEnvironment& env, int k)
{
    QImage image;
    image.loadFromData(env.readBytes(storeEntryPath(k)));
    return image.convertToFormat(QImage::Format_RGB32);
}

FormMain& shownMainWindow()
{
    FormMain& main = forms().get<FormMain>();
    main.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&main, test::kHangLimitMs));
    return main;
}

// Clicks the button and returns the window it opened, once it shows.
template <typename F>
F* windowOpenedBy(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    F* window = forms().ifLoaded<F>();
    if (window)
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window, test::kHangLimitMs));
    return window;
}

} // namespace

// The palette on a real X server: opened by the main window's button beside the
// store window, a tool chosen and a line drawn with real mouse clicks on the picture,
// and committed into the store with its OK button.
TEST(PictureToolsOnX11, ThePaletteDrawsALineWithRealClicks)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    test::TestEnvironment env;
    FormMain& main = shownMainWindow();
    QTest::mouseClick(ui(main).CommandModPic, Qt::LeftButton);
    FormModPic* palette = forms().ifLoaded<FormModPic>();
    FormSaveImage* store = forms().ifLoaded<FormSaveImage>();
    ASSERT_TRUE(palette && store);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette, test::kHangLimitMs));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(store, test::kHangLimitMs));
    EXPECT_EQ(ui(main).Picture2->picture().size(), QSize(400, 300));

    QTest::mouseClick(palette->OptionLine, Qt::LeftButton, {}, QPoint(5, palette->OptionLine->height() / 2));
    EXPECT_TRUE(palette->drawingArmed());
    QTest::mousePress(ui(main).Picture2, Qt::LeftButton, {}, QPoint(20, 150));
    QTest::mouseRelease(ui(main).Picture2, Qt::LeftButton, {}, QPoint(380, 150));
    EXPECT_EQ(ui(main).Picture2->image().pixelColor(200, 150), QColor(Qt::black));
    QTest::mouseClick(palette->CommandStopDrawLine, Qt::LeftButton);
    EXPECT_EQ(storedPicture(env, 0).pixelColor(200, 150), QColor(Qt::black));
    EXPECT_EQ(storedPicture(env, 1).pixelColor(200, 150), QColor(Qt::white));

    palette->close();
    EXPECT_TRUE(test::waitFor([] { return !forms().isLoaded(QStringLiteral("FormModPic")); }));
    EXPECT_EQ(backColor(ui(main).CommandModPic), kGrey);
    forms().destroyAll();
}

// The store window on a real X server: a blank picture of a typed size, browsing
// back with the scroll bar, and a PNG save through the save button.
TEST(PictureToolsOnX11, TheStoreMakesBlankPicturesAndSavesThem)
{
    test::TestEnvironment env;
    FormMain& main = shownMainWindow();
    ui(main).CheckOriginalSize->setChecked(true);
    QTest::mouseClick(ui(main).CommandSaveImage, Qt::LeftButton);
    FormSaveImage* store = forms().ifLoaded<FormSaveImage>();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(store, test::kHangLimitMs));
    EXPECT_EQ(backColor(ui(main).CommandSaveImage), kGreen);

    for (const char* width : {"120", "64"}) {
        store->TextBX->selectAll();
        QTest::keyClicks(store->TextBX, QString::fromLatin1(width));
        QTest::mouseClick(store->CommandMakeBlank, Qt::LeftButton);
    }
    EXPECT_EQ(ui(main).Picture2->picture().width(), 64);
    store->HScroll1->setValue(1);
    EXPECT_EQ(ui(main).Picture2->picture().width(), 120);

    env.dialogs.paths = {QStringLiteral("C:\\blank.png")};
    QTest::mouseClick(store->CommandSavePicPNG, Qt::LeftButton);
    QImage saved;
    saved.loadFromData(env.readBytes(QStringLiteral("C:\\blank.png")));
    EXPECT_EQ(saved.width(), 120);
    forms().destroyAll();
}

// The stamping window on a real X server: opened by the main window's button, the
// text typed into it, and the paste button printing it into the picture.
TEST(PictureToolsOnX11, TheStampingWindowPrintsTypedText)
{
    test::TestEnvironment env;
    FormMain& main = shownMainWindow();
    FormPastComment* stamp = windowOpenedBy<FormPastComment>(ui(main).CommandWriteCommentOnPic);
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(backColor(ui(main).CommandWriteCommentOnPic), kGreen);

    QTest::keyClicks(stamp->Text1, QStringLiteral("Stamp"));
    EXPECT_EQ(ui(main).LabelComment->text(), QStringLiteral("Stamp"));
    ui(main).LabelComment->move(30, 40);
    QTest::mouseClick(stamp->CommandPast, Qt::LeftButton);
    const QImage stored = storedPicture(env, 0);
    bool inked = false;
    for (int y = 40; y < 70; ++y)
        for (int x = 30; x < 100; ++x)
            inked = inked || stored.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(inked);
    forms().destroyAll();
}

// Each tool's strokes one after another on one picture, drawn with the mouse on a
// real X server: every stroke starts at its own press, and a press made while the
// start button still flashes starts no stroke.
TEST(PictureToolsOnX11, EachToolsStrokesInSequenceStartAtTheirOwnPress)
{
    test::TestEnvironment env;
    FormMain& main = shownMainWindow();
    FormModPic* palette = windowOpenedBy<FormModPic>(ui(main).CommandModPic);
    ASSERT_NE(palette, nullptr);
    PictureBox* picture = ui(main).Picture2;
    auto choose = [&](QRadioButton* tool) {
        QTest::mouseClick(tool, Qt::LeftButton, {}, QPoint(5, tool->height() / 2));
    };
    auto stroke = [&](QPoint from, std::initializer_list<QPoint> through) {
        QTest::mousePress(picture, Qt::LeftButton, {}, from);
        QPoint last = from;
        for (const QPoint& p : through) {
            QTest::mouseMove(picture, p);
            last = p;
        }
        QTest::mouseRelease(picture, Qt::LeftButton, {}, last);
    };
    auto shown = [&](int x, int y) { return picture->image().pixelColor(x, y); };

    choose(palette->OptionLine);
    stroke({20, 50}, {{200, 50}, {380, 50}});
    EXPECT_EQ(shown(200, 50), QColor(Qt::black));

    choose(palette->OptionPen);
    stroke({200, 150}, {{225, 150}, {250, 150}, {250, 200}});
    EXPECT_EQ(shown(225, 150), QColor(Qt::black));
    EXPECT_EQ(shown(110, 100), QColor(Qt::white)) << "the pen joined the line's start";
    EXPECT_EQ(shown(300, 50), QColor(Qt::black));

    choose(palette->OptionCir);
    stroke({100, 200}, {{115, 200}, {130, 200}});
    EXPECT_EQ(shown(130, 200), QColor(Qt::black));
    EXPECT_EQ(shown(300, 50), QColor(Qt::white));

    // A press while the line tool's start button flashes; the drag goes on after it.
    env.clock.atPump[env.clock.pumps + 1] = [&] { QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(10, 280)); };
    choose(palette->OptionLine);
    env.clock.atPump.clear();
    QTest::mouseMove(picture, QPoint(300, 280));
    QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(300, 280));
    EXPECT_EQ(shown(150, 280), QColor(Qt::white));
    EXPECT_EQ(shown(130, 200), QColor(Qt::black)) << "the circle was cleared";

    stroke({10, 280}, {{300, 280}});
    EXPECT_EQ(shown(150, 280), QColor(Qt::black));
    forms().destroyAll();
}

// The save dialog of the picture store offers each of its filters once.
TEST(PictureToolsOnX11, TheStoresSaveDialogOffersItsFiltersOnce)
{
    test::TestEnvironment env;
    Services mixed = services();
    mixed.dialogs = realServices().dialogs;
    setServices(mixed);
    FormMain& main = shownMainWindow();
    ui(main).CheckOriginalSize->setChecked(true);
    QTest::mouseClick(ui(main).CommandSaveImage, Qt::LeftButton);
    FormSaveImage* store = forms().ifLoaded<FormSaveImage>();
    ASSERT_NE(store, nullptr);
    QStringList offered;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            offered = dialog->nameFilters();
            dialog->reject();
        }
    });
    answer.start(50);
    QTest::mouseClick(store->CommandSavePicBMP, Qt::LeftButton);
    answer.stop();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("(*.bmp)"), QStringLiteral("(*.*) (*)")}));
    forms().destroyAll();
}
