#include <gtest/gtest.h>

#include <QApplication>

#include "core/PictureCodecs.h"
#include "platform/Application.h"
#include "platform/RealServices.h"
#include "support/PictureStartWatch.h"
#include "support/TestWatchdog.h"
#include "support/WindowWorld.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    vt::prepareProcessEnvironment();
    // After the environment is set, while the process has one thread only.
    vt::test::installHangWatchdog();
    vt::test::installPictureStartWatch();
    QApplication app(argc, argv);
    vt::prepareApplication();
    // As the program does; each test environment puts its own in their place.
    vt::setServices(vt::realServices());
    vt::applyPictureLimits();
    vt::test::setProgramWorld(vt::test::windowWorld());
    return RUN_ALL_TESTS();
}
