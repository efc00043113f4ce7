#pragma once

// The fixture of the tests that play through the real media back ends: the main
// window with its player places, small media written into the test's drive, and
// the players stopped and the windows gone after each test.

#include <gtest/gtest.h>

#include <QString>

#include "engine/MediaPlayers.h"
#include "engine/PlayState.h"
#include "mainwindow/FormMain.h"
#include "platform/FormRegistry.h"
#include "support/FormMainTestAccess.h"
#include "support/TestEnvironment.h"
#include "support/Waits.h"

namespace vt {

class RealMediaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = &forms().get<FormMain>();
        ui(*main).MediaPlayer1->setGeometry(0, 0, 64, 64);
        ui(*main).MediaPlayer1->show();
        setMediaEnded(false);
    }
    void TearDown() override
    {
        mediaPlayer1().stop();
        mediaPlayer2().stop();
        forms().destroyAll();
    }

    // Writes a fixture to a virtual path of the test's drive; returns the path.
    QString put(const char* virtualPath, const char* fixtureName)
    {
        const QString path = QString::fromUtf8(virtualPath);
        env.writeBytes(path, test::fixture(QString::fromUtf8(fixtureName)));
        return path;
    }

    // Runs the event loop until the player's source ended or failed.
    static void waitForEnd(MediaPlayerControl& player)
    {
        test::waitFor([&player] { return player.ended() || player.failed(); });
    }

    test::TestEnvironment env;
    FormMain* main = nullptr;
};

} // namespace vt
