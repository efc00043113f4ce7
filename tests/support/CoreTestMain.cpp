#include <gtest/gtest.h>

#include <QGuiApplication>

#include "core/PictureCodecs.h"
#include "support/PictureStartWatch.h"
#include "support/TestWatchdog.h"

// The core's tests run without widgets: a QGuiApplication for the pictures and
// fonts, the services that need no widgets until each test environment puts its
// own in their place, and the core's state alone reset by each.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    vt::test::installHangWatchdog();
    vt::test::installPictureStartWatch();
    QGuiApplication app(argc, argv);
    vt::applyPictureLimits();
    return RUN_ALL_TESTS();
}
