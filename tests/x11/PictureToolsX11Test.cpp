#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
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
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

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
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&main));
    return main;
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
    QTest::mouseClick(main.CommandModPic, Qt::LeftButton);
    FormModPic* palette = forms().ifLoaded<FormModPic>();
    FormSaveImage* store = forms().ifLoaded<FormSaveImage>();
    ASSERT_TRUE(palette && store);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(store));
    EXPECT_EQ(main.Picture2->picture().size(), QSize(400, 300));

    QTest::mouseClick(palette->OptionLine, Qt::LeftButton, {}, QPoint(5, palette->OptionLine->height() / 2));
    EXPECT_TRUE(palette->drawingArmed());
    QTest::mousePress(main.Picture2, Qt::LeftButton, {}, QPoint(20, 150));
    QTest::mouseRelease(main.Picture2, Qt::LeftButton, {}, QPoint(380, 150));
    EXPECT_EQ(main.Picture2->image().pixelColor(200, 150), QColor(Qt::black));
    QTest::mouseClick(palette->CommandStopDrawLine, Qt::LeftButton);
    EXPECT_EQ(storedPicture(env, 0).pixelColor(200, 150), QColor(Qt::black));
    EXPECT_EQ(storedPicture(env, 1).pixelColor(200, 150), QColor(Qt::white));

    palette->close();
    EXPECT_TRUE(QTest::qWaitFor([] { return !forms().isLoaded(QStringLiteral("FormModPic")); }));
    EXPECT_EQ(backColor(main.CommandModPic), kGrey);
    forms().destroyAll();
}

// The store window on a real X server: a blank picture of a typed size, browsing
// back with the scroll bar, and a PNG save through the save button.
TEST(PictureToolsOnX11, TheStoreMakesBlankPicturesAndSavesThem)
{
    test::TestEnvironment env;
    FormMain& main = shownMainWindow();
    main.CheckOriginalSize->setChecked(true);
    QTest::mouseClick(main.CommandSaveImage, Qt::LeftButton);
    FormSaveImage* store = forms().ifLoaded<FormSaveImage>();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(store));
    EXPECT_EQ(backColor(main.CommandSaveImage), kGreen);

    for (const char* width : {"120", "64"}) {
        store->TextBX->selectAll();
        QTest::keyClicks(store->TextBX, QString::fromLatin1(width));
        QTest::mouseClick(store->CommandMakeBlank, Qt::LeftButton);
    }
    EXPECT_EQ(main.Picture2->picture().width(), 64);
    store->HScroll1->setValue(1);
    EXPECT_EQ(main.Picture2->picture().width(), 120);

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
    QTest::mouseClick(main.CommandWriteCommentOnPic, Qt::LeftButton);
    FormPastComment* stamp = forms().ifLoaded<FormPastComment>();
    ASSERT_NE(stamp, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(stamp));
    EXPECT_EQ(backColor(main.CommandWriteCommentOnPic), kGreen);

    QTest::keyClicks(stamp->Text1, QStringLiteral("Stamp"));
    EXPECT_EQ(main.LabelComment->text(), QStringLiteral("Stamp"));
    main.LabelComment->move(30, 40);
    QTest::mouseClick(stamp->CommandPast, Qt::LeftButton);
    const QImage stored = storedPicture(env, 0);
    bool inked = false;
    for (int y = 40; y < 70; ++y)
        for (int x = 30; x < 100; ++x)
            inked = inked || stored.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(inked);
    forms().destroyAll();
}
