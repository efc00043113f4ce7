// The large-picture threshold window: what it shows and how it stores the value.
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "core/Shared.h"
#include "core/PictureSizeAllow.h"
#include "mainwindow/FormPictureScrollSet.h"
#include "platform/Controls.h"
#include "platform/FormRegistry.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

namespace vt {
namespace {

// Tests write, read, test for and link this path only through env, which maps it to a host file;
// when it is absent, a store changes the value for the run only.
const QString kValueFile = QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX\\PictureSizeAllowVal.dat");

class ThresholdWindowTest : public ::testing::Test {
protected:
    // The shared value is set before the window is fetched because the window takes it up when it
    // opens, as OpensOnTheCurrentValue checks.
    FormPictureScrollSet& open(std::int16_t value)
    {
        setPictureSizeAllowVal(value);
        return forms().get<FormPictureScrollSet>();
    }
    // Each test gets its own environment, whose files, beeper and shown messages the assertions
    // inspect.
    test::TestEnvironment env;
};

TEST_F(ThresholdWindowTest, OpensOnTheCurrentValue)
{
    FormPictureScrollSet& w = open(35);
    EXPECT_EQ(w.HScroll1->value(), 35);
    EXPECT_EQ(w.LabelVal->text(), QStringLiteral("35"));
    // Moving the bar updates the label at once, without pressing the set button.
    w.HScroll1->setValue(60);
    EXPECT_EQ(w.LabelVal->text(), QStringLiteral("60"));
}

TEST_F(ThresholdWindowTest, ValueOutsideTheRangeLeavesTheDesignValue)
{
    // 150 lies outside the bar's range, which the store test shows reaches at least 0 and 100, so
    // the bar and label keep 50.
    FormPictureScrollSet& w = open(150);
    EXPECT_EQ(w.HScroll1->value(), 50);
    EXPECT_EQ(w.LabelVal->text(), QStringLiteral("50"));
}

TEST_F(ThresholdWindowTest, StoresTheValueInItsFile)
{
    // The file is rewritten to 20 before each value so the previous pass's content cannot satisfy
    // the check; 0 and 100 try the ends of the bar.
    for (int value : {0, 100, 45}) {
        env.writeBytes(kValueFile, "20\r\n");
        FormPictureScrollSet& w = open(20);
        w.HScroll1->setValue(value);
        w.CommandWordSet_Click();
        // The stored form is the decimal value followed by CRLF, e.g. 45 becomes the four bytes
        // "45\r\n".
        EXPECT_EQ(env.readBytes(kValueFile), QByteArray::number(value) + "\r\n");
        EXPECT_EQ(pictureSizeAllowVal(), value);
        // After a store the set button is back to grey.
        EXPECT_EQ(backColor(w.CommandWordSet), kGrey);
        EXPECT_EQ(env.beeper.beeps % 21, 0);
    }
    // None of the three successful stores may show a message.
    EXPECT_TRUE(env.messages.shown.isEmpty());
}

TEST_F(ThresholdWindowTest, WithoutTheFileTheValueHoldsForTheRunOnly)
{
    FormPictureScrollSet& w = open(20);
    w.HScroll1->setValue(70);
    w.CommandWordSet_Click();
    // The click does not create a missing file, yet the shared value still changes.
    EXPECT_FALSE(env.exists(kValueFile));
    EXPECT_EQ(pictureSizeAllowVal(), 70);
}

// The file exists but cannot be rewritten: it points into /proc, where not even
// root may create the replacement. The chosen value stays and the user is told.
TEST_F(ThresholdWindowTest, FailedStoreKeepsTheChosenValueAndTellsTheUser)
{
    // A sibling file is written first so the folder exists on the host before the value file is
    // made a link inside it.
    env.writeBytes(QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX\\other.txt"), "x");
    const QString host = env.host(kValueFile);
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/version"), host));
    FormPictureScrollSet& w = open(20);
    w.HScroll1->setValue(80);
    w.CommandWordSet_Click();
    EXPECT_EQ(pictureSizeAllowVal(), 80);
    // Exactly one message reports the failed store.
    EXPECT_EQ(env.messages.shown.size(), 1);
    EXPECT_EQ(backColor(w.CommandWordSet), kGrey);
}

TEST_F(ThresholdWindowTest, EndButtonUnloadsTheWindow)
{
    FormPictureScrollSet& w = open(20);
    w.CommandEnd_Click();
    // The registry is asked by form name, so the check does not load the window again.
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormPictureScrollSet")));
}

} // namespace
} // namespace vt
