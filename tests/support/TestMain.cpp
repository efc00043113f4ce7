#include <gtest/gtest.h>

#include <QApplication>

#include "core/PictureCodecs.h"
#include "platform/Application.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    vt::prepareProcessEnvironment();
    QApplication app(argc, argv);
    vt::prepareApplication();
    vt::applyPictureLimits();
    return RUN_ALL_TESTS();
}
