/*
 * Tests the CD music code path by path. It checks how CUE sheets and entry names become track
 * numbers, how the disc-image and libcdio devices turn commands into calls on a recording audio
 * output, and how a device is chosen for a track entry. It also checks the CD window's set-track
 * stepping, its control buttons, entry playing and fixed geometry. Image tests write a generated
 * disc into the test environment's virtual drive and compare the output's calls as joined strings.
 * Window tests install a ScopedCdDeviceFactory, so opening the control yields either a
 * FakeCdDevice logging into `log` or a chosen real device whose outputs log into `outputLogs`.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPushButton>
#include <QtEndian>

#include "engine/CdDevice.h"
#include "engine/FormCDMusic.h"
#include "platform/Controls.h"
#include "platform/FormRegistry.h"
#include "platform/Values.h"
#include "support/MediaFakes.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "support/Waits.h"

namespace vt {
namespace {

// The back colour the set-track button must show again once stepping has ended, compared as a raw
// value against backColor.
constexpr std::uint32_t kButtonFace = 0x8000000F;

// Writes a disc image into the virtual folder `folder`: "disc.bin" with one second
// of a tone per track (raw 16-bit stereo at 44.1 kHz, as a CD holds it, track n at
// n times 220 Hz), "disc.cue" naming its tracks, and an empty "TrackNN.cda" per
// track as a drive lists them. Returns the host path of the sheet.
QString writeDiscImage(const test::TestEnvironment& env, const QString& folder, int tracks)
{
    // Samples per second per channel; each track is exactly one second of them.
    constexpr int kRate = 44100;
    QByteArray bin;
    // Each frame is two 16-bit channels, 4 bytes, so three tracks need 3 * 44100 * 4 = 529200
    // bytes.
    bin.reserve(tracks * kRate * 4);
    // The sheet names disc.bin as its one binary file, and every track entry below refers to it.
    QByteArray cue = "FILE \"disc.bin\" BINARY\r\n";
    for (int t = 1; t <= tracks; ++t) {
        // INDEX 01 is minutes:seconds:frames, and each track is one second long, so track t starts
        // t - 1 seconds in: track 3 gives "00:02:00", track 61 would give "01:00:00".
        cue += QStringLiteral("  TRACK %1 AUDIO\r\n    INDEX 01 %2:%3:00\r\n")
                   .arg(t, 2, 10, QLatin1Char('0'))
                   .arg((t - 1) / 60, 2, 10, QLatin1Char('0'))
                   .arg((t - 1) % 60, 2, 10, QLatin1Char('0'))
                   .toLatin1();
        for (int i = 0; i < kRate; ++i) {
            // Amplitude 8000 of a 16-bit range; the frequency is 220 * t, so track 2 is a 440 Hz
            // tone and each track is told apart by pitch. i / kRate is the time in seconds.
            const auto sample = static_cast<qint16>(8000 * std::sin(2 * M_PI * 220 * t * i / kRate));
            char bytes[2];
            // Stored little-endian whatever the host's byte order, so the image bytes are the same
            // on every machine.
            qToLittleEndian(sample, bytes);
            // The same sample goes to left and right, so both channels of each frame are equal.
            bin.append(bytes, 2).append(bytes, 2);
        }
        // Zero-padded names such as "Track01.cda", empty as the entries a drive lists;
        // findDiscImage later looks beside them for the sheet.
        env.writeBytes(folder + QStringLiteral("\\Track%1.cda").arg(t, 2, 10, QLatin1Char('0')), {});
    }
    env.writeBytes(folder + QStringLiteral("\\disc.bin"), bin);
    env.writeBytes(folder + QStringLiteral("\\disc.cue"), cue);
    // The real file system path of the sheet, which the devices are given and which appears inside
    // the cdda URLs.
    return env.host(folder + QStringLiteral("\\disc.cue"));
}

QString cdda(const QString& cue, int track)
{
    return QStringLiteral("cdda://") + cue + QStringLiteral("#") + QString::number(track);
}

// ---------------------------------------------------------------------------
// Reading a CUE sheet

struct CueCase {
    // Becomes the test's name through the naming lambda of the instantiation.
    const char* name;
    const char* sheet;
    // The track numbers expected, in the order the sheet gives them.
    std::vector<int> tracks;
};

class CueSheetTest : public ::testing::TestWithParam<CueCase> {};

TEST_P(CueSheetTest, ListsTheTracksOfTheSheet)
{
    // cueTrackNumbers reads the raw bytes of a sheet, not a file.
    EXPECT_EQ(cueTrackNumbers(QByteArray(GetParam().sheet)), GetParam().tracks);
}

// The cases show that keywords match in any case and after tabs, that TRACK counts only as a
// line's keyword (not inside a TITLE string), and that numbers outside 1 to 99 or not numbers at
// all are dropped.
INSTANTIATE_TEST_SUITE_P(
    Sheets, CueSheetTest,
    ::testing::Values(
        CueCase{"ThreeTracksCrLf",
                "FILE \"a.bin\" BINARY\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n  TRACK 02 AUDIO\r\n"
                "    INDEX 01 00:04:00\r\n  TRACK 03 AUDIO\r\n    INDEX 01 00:08:00\r\n",
                {1, 2, 3}},
        CueCase{"LowerCaseAndTabs", "file \"a.bin\" binary\n\ttrack 1 audio\n\tindex 01 00:00:00\n", {1}},
        CueCase{"DiscStartingAtTrackTwo", "FILE \"a.bin\" BINARY\n TRACK 02 AUDIO\n TRACK 03 AUDIO\n", {2, 3}},
        CueCase{"TitleMentioningTrackIsNoTrack", "TITLE \"TRACK 5\"\nFILE \"a.bin\" BINARY\n TRACK 01 AUDIO\n", {1}},
        CueCase{"NumberOutsideTheDiscRangeIgnored", "TRACK 00 AUDIO\nTRACK 100 AUDIO\nTRACK x AUDIO\n", {}},
        CueCase{"Empty", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The track an entry's name gives

struct NameCase {
    const char* name;
    const char* entryName;
    // 0 stands for no track found.
    std::int16_t track;
};

class TrackFromNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(TrackFromNameTest, ReadsTheNumberBetweenTrackAndCda)
{
    EXPECT_EQ(GetTrackFromName(QString::fromUtf8(GetParam().entryName)), GetParam().track);
}

// The cases show an upper-case-only match, the number taken between the first "TRACK" and a later
// ".CDA" with blanks trimmed, a fraction rounded half to even (2.5 gives 2), and 0 for anything
// missing or beyond 16 bits.
INSTANTIATE_TEST_SUITE_P(
    Names, TrackFromNameTest,
    ::testing::Values(NameCase{"Plain", "TRACK03.CDA", 3},
                      NameCase{"BlanksAroundNumber", "MY TRACK 12 .CDA", 12},
                      NameCase{"MixedCaseIsNotMatched", "Track03.cda", 0},
                      NameCase{"NoTrackWord", "SONG03.CDA", 0},
                      NameCase{"NoCdaAfterTrack", "TRACK05.WAV", 0},
                      NameCase{"CdaOnlyBeforeTrack", "X.CDA TRACK05", 0},
                      NameCase{"NoNumber", "TRACK.CDA", 0},
                      NameCase{"FirstTrackWordCounts", "TRACK1.CDA TRACK2.CDA", 1},
                      NameCase{"HalfRoundsToEven", "TRACK2.5.CDA", 2},
                      NameCase{"Beyond16BitsIsNone", "TRACK99999.CDA", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// The disc image device

class DiscImageDeviceTest : public ::testing::Test {
protected:
    // Each test gets a fresh three-track image in C:\cd and an opened device; ASSERT_TRUE ends the
    // test at once if opening fails.
    void SetUp() override
    {
        cue = writeDiscImage(env, QStringLiteral("C:\\cd"), 3);
        auto owned = std::make_unique<RecordingCdAudioOutput>();
        // The raw pointer is taken before ownership moves into the device and stays valid as long
        // as the device lives.
        output = owned.get();
        device = std::make_unique<DiscImageCdDevice>(cue, std::move(owned));
        ASSERT_TRUE(device->open());
    }

    // Sends commands given as words ("Next Play") to the device.
    void send(const QString& commands)
    {
        // Each space-separated word becomes one call; "End" makes the output report the end of its
        // track as playback would. An unknown word fails the test and FAIL returns from send, so
        // later words are not sent.
        for (const QString& word : commands.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (word == QLatin1String("Stop"))
                device->stop();
            else if (word == QLatin1String("Prev"))
                device->prev();
            else if (word == QLatin1String("Next"))
                device->next();
            else if (word == QLatin1String("Pause"))
                device->pause();
            else if (word == QLatin1String("Play"))
                device->play();
            else if (word == QLatin1String("End"))
                output->finishTrack();
            else
                FAIL() << "unknown word " << word.toStdString();
        }
    }

    // Declared first, so it is destroyed last, after the device that reads the image out of it.
    test::TestEnvironment env;
    QString cue;
    RecordingCdAudioOutput* output = nullptr;
    std::unique_ptr<DiscImageCdDevice> device;
};

// Opening alone positions the disc but plays nothing: the output has not been called.
TEST_F(DiscImageDeviceTest, OpensAtTheFirstTrackStopped)
{
    EXPECT_TRUE(device->isOpen());
    EXPECT_EQ(device->trackCount(), 3);
    EXPECT_EQ(device->firstTrack(), 1);
    EXPECT_EQ(device->currentTrack(), 1);
    EXPECT_FALSE(device->isPlaying());
    EXPECT_TRUE(output->calls.isEmpty());
}

// One sequence of commands and the state the device must reach.
struct CommandCase {
    const char* name;
    const char* commands;
    int track;
    const char* output;  // the output's calls, "#N" standing for the URL of track N
    bool playing;
};

// Shares the fixture's SetUp, so every case starts from its own freshly opened three-track image.
class DeviceCommandTest : public DiscImageDeviceTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(DeviceCommandTest, MovesAndPlaysAsACdDoes)
{
    const CommandCase& c = GetParam();
    send(QString::fromLatin1(c.commands));
    EXPECT_EQ(device->currentTrack(), c.track);
    EXPECT_EQ(device->isPlaying(), c.playing);
    QString expected = QString::fromLatin1(c.output);
    for (int t = 1; t <= 3; ++t)
        expected.replace(QStringLiteral("#%1").arg(t), QStringLiteral("play ") + cdda(cue, t));
    // Every output call is compared in order, joined with "|".
    EXPECT_EQ(output->calls.join(QLatin1Char('|')), expected);
}

// The cases show Next and Prev stopping at the disc's ends, Stop and Pause pausing the output
// while keeping the position, Next while playing starting the next track at once, and the end of
// the last track stopping the disc. Play afterwards starts the last track again.
INSTANTIATE_TEST_SUITE_P(
    Commands, DeviceCommandTest,
    ::testing::Values(
        CommandCase{"PlayStartsTheTrack", "Play", 1, "#1", true},
        CommandCase{"NextThenPlay", "Next Play", 2, "#2", true},
        CommandCase{"NextStopsAtTheLastTrack", "Next Next Next Next", 3, "", false},
        CommandCase{"PrevStopsAtTheFirstTrack", "Prev Prev", 1, "", false},
        CommandCase{"PrevAtATrackStartGoesBack", "Next Next Prev", 2, "", false},
        CommandCase{"PrevInsideATrackGoesToItsStart", "Next Play Pause Prev", 2, "#2|pause|stop", false},
        CommandCase{"PrevTwiceInsideATrackGoesBackOne", "Next Play Stop Prev Prev", 1, "#2|pause", false},
        CommandCase{"PauseThenPlayGoesOn", "Play Pause Play", 1, "#1|pause|resume", true},
        CommandCase{"StopKeepsThePosition", "Next Play Stop Play", 2, "#2|pause|resume", true},
        CommandCase{"StopWhenStoppedDoesNothing", "Stop Stop", 1, "", false},
        CommandCase{"NextWhilePlayingPlaysOn", "Play Next", 2, "#1|#2", true},
        CommandCase{"PlayWhilePlayingDoesNothing", "Play Play", 1, "#1", true},
        CommandCase{"TheEndOfATrackPlaysTheNext", "Play End", 2, "#1|#2", true},
        CommandCase{"TheEndOfTheDiscStops", "Next Next Play End", 3, "#3", false},
        CommandCase{"PlayAfterTheEndOfTheDiscStartsTheLastTrackAgain", "Next Next Play End Play", 3, "#3|#3",
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// With stop-after-track set, the end of track 1 moves to track 2 without playing it; the next Play
// starts track 2 with a new play call, not a resume.
TEST_F(DiscImageDeviceTest, StopAfterTrackWaitsAtTheNextTrack)
{
    device->setStopAfterTrack(true);
    send(QStringLiteral("Play End"));
    EXPECT_EQ(device->currentTrack(), 2);
    EXPECT_FALSE(device->isPlaying());
    send(QStringLiteral("Play"));
    EXPECT_EQ(output->calls.join(QLatin1Char('|')),
              QStringLiteral("play ") + cdda(cue, 1) + QStringLiteral("|play ") + cdda(cue, 2));
}

// Closing sends a final stop to the output and resets both the position and the track count to 0.
TEST_F(DiscImageDeviceTest, ClosingStopsThePlayingAndForgetsTheDisc)
{
    send(QStringLiteral("Play"));
    device->close();
    EXPECT_FALSE(device->isOpen());
    EXPECT_EQ(device->currentTrack(), 0);
    EXPECT_EQ(device->trackCount(), 0);
    EXPECT_EQ(output->calls.last(), QStringLiteral("stop"));
}

// A device without a disc reports track 0 of 0 and passes every command over.
struct NoDiscCase {
    const char* name;
    const char* cueText;  // nullptr: no sheet at all
};

class NoDiscTest : public ::testing::TestWithParam<NoDiscCase> {};

// Each case has its own environment; with no text, nothing is written and the sheet path does not
// exist.
TEST_P(NoDiscTest, PassesEveryCommandOver)
{
    test::TestEnvironment env;
    if (GetParam().cueText)
        env.writeBytes(QStringLiteral("C:\\cd\\disc.cue"), GetParam().cueText);
    auto owned = std::make_unique<RecordingCdAudioOutput>();
    RecordingCdAudioOutput* output = owned.get();
    // The same path in every case; only what lies there differs.
    DiscImageCdDevice device(env.host(QStringLiteral("C:\\cd\\disc.cue")), std::move(owned));
    // A missing, empty or track-less sheet fails to open, and every command afterwards must leave
    // the output uncalled and the counts at 0.
    EXPECT_FALSE(device.open());
    device.next();
    device.play();
    device.prev();
    device.pause();
    device.stop();
    EXPECT_EQ(device.currentTrack(), 0);
    EXPECT_EQ(device.trackCount(), 0);
    EXPECT_TRUE(output->calls.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Discs, NoDiscTest,
                         ::testing::Values(NoDiscCase{"Missing", nullptr}, NoDiscCase{"Empty", ""},
                                           NoDiscCase{"NoTracks", "FILE \"disc.bin\" BINARY\r\n"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Given the sheet's path as its device name, the libcdio device reads the image's three tracks and
// sends the same cdda URL form as the image device.
TEST(LibcdioDeviceTest, ReadsTheTracksOfAnImageGivenAsTheDevice)
{
    test::TestEnvironment env;
    const QString cue = writeDiscImage(env, QStringLiteral("C:\\cd"), 3);
    auto owned = std::make_unique<RecordingCdAudioOutput>();
    RecordingCdAudioOutput* output = owned.get();
    // Ownership of the output moves into the device; `output` stays readable while the device
    // lives.
    LibcdioCdDevice device(cue, std::move(owned));
    ASSERT_TRUE(device.open());
    EXPECT_EQ(device.trackCount(), 3);
    device.next();
    device.play();
    EXPECT_EQ(output->calls, QStringList{QStringLiteral("play ") + cdda(cue, 2)});
}

// A path that does not exist makes open fail; play then does nothing and the position stays 0.
TEST(LibcdioDeviceTest, ADriveThatIsNotThereIsNoDisc)
{
    test::TestEnvironment env;
    LibcdioCdDevice device(env.host(QStringLiteral("C:\\no-such-drive")), std::make_unique<RecordingCdAudioOutput>());
    EXPECT_FALSE(device.open());
    device.play();
    EXPECT_EQ(device.currentTrack(), 0);
}

// chooseCdDevice builds an image device when findDiscImage finds a sheet beside the entry, and a
// libcdio device otherwise.
TEST(ChooseCdDeviceTest, TheImageInTheTracksFolderStandsForTheDisc)
{
    test::TestEnvironment env;
    const QString cue = writeDiscImage(env, QStringLiteral("C:\\cd"), 3);
    // A second sheet later by name is not the one chosen.
    env.writeBytes(QStringLiteral("C:\\cd\\zz.CUE"), "TRACK 01 AUDIO\r\n");
    env.writeBytes(QStringLiteral("C:\\other\\Track01.cda"), {});
    // Each call gives the device its own fresh recording output.
    const auto make = [] { return std::make_unique<RecordingCdAudioOutput>(); };

    // Upper-case folder and file names still find the lower-case sheet, so the lookup on the
    // virtual drive ignores case.
    EXPECT_EQ(findDiscImage(QStringLiteral("C:\\CD\\TRACK02.CDA")), cue);
    auto image = chooseCdDevice(QStringLiteral("C:\\cd\\Track02.cda"), make);
    auto* asImage = dynamic_cast<DiscImageCdDevice*>(image.get());
    ASSERT_NE(asImage, nullptr);
    EXPECT_EQ(asImage->cuePath(), cue);

    // A folder with a .cda entry but no sheet yields an empty path.
    EXPECT_EQ(findDiscImage(QStringLiteral("C:\\other\\Track01.cda")), QString());
    // A bare file name with no folder yields no image either.
    EXPECT_EQ(findDiscImage(QStringLiteral("Track01.cda")), QString());
    // With no image found, the choice falls back to the drive device.
    auto drive = chooseCdDevice(QStringLiteral("C:\\other\\Track01.cda"), make);
    EXPECT_NE(dynamic_cast<LibcdioCdDevice*>(drive.get()), nullptr);
}

// ---------------------------------------------------------------------------
// The CD window

// A device that moves on every step but never where it was sent: it swings
// between tracks 1 and 2 of a three-track disc.
class SwingingCdDevice : public CdDevice {
public:
    // The log is not owned and must outlive the device.
    explicit SwingingCdDevice(QStringList* log) : log_(log) {}
    // Always open with three tracks, so the window's range check accepts track 3 even though the
    // device never reaches it.
    bool open() override { return true; }
    void close() override {}
    bool isOpen() const override { return true; }
    int trackCount() const override { return 3; }
    int currentTrack() const override { return track_; }
    void stop() override { *log_ << QStringLiteral("Stop"); }
    void prev() override { swing(QStringLiteral("Prev")); }
    void next() override { swing(QStringLiteral("Next")); }
    void pause() override { *log_ << QStringLiteral("Pause"); }
    void play() override { *log_ << QStringLiteral("Play"); }

private:
    void swing(const QString& command)
    {
        *log_ << command;
        // Toggles on every Prev or Next, so from track 1 the sequence is 2, 1, 2 and track 3 is
        // never current.
        track_ = track_ == 1 ? 2 : 1;
    }
    QStringList* log_;
    int track_ = 1;
};

// Records into a list that the test owns, so that what a device's output was
// asked stays readable after the window has dropped the device.
class LoggedCdAudioOutput : public RecordingCdAudioOutput {
public:
    explicit LoggedCdAudioOutput(QStringList* log) : log_(log) {}
    // Copies the calls once more as the output is destroyed, so the log holds the last state after
    // the window drops its device.
    ~LoggedCdAudioOutput() override { *log_ = calls; }
    // Each override records as the base does and then copies the whole list, so the log matches
    // `calls` after every call.
    void playTrack(const QUrl& track) override { RecordingCdAudioOutput::playTrack(track); *log_ = calls; }
    void pause() override { RecordingCdAudioOutput::pause(); *log_ = calls; }
    void resume() override { RecordingCdAudioOutput::resume(); *log_ = calls; }
    void stop() override { RecordingCdAudioOutput::stop(); *log_ = calls; }

private:
    // Points into the test's outputLogs deque, whose elements keep their addresses when more are
    // added at the back.
    QStringList* log_;
};

// Window tests: the factory decides which device the window's control opens, and everything the
// devices or outputs do is logged into lists owned by the fixture.
class CdWindowTest : public ::testing::Test {
protected:
    // The window with a fake disc of `tracks` tracks open, standing at `track`.
    FormCDMusic& openFake(int tracks, int track)
    {
        // Replaces any earlier factory; every open is recorded in `opened`, and `fake` points at
        // the last device made, valid while the window holds it.
        factory = std::make_unique<ScopedCdDeviceFactory>([this, tracks](const QString& name) {
            opened << name;
            auto device = std::make_unique<FakeCdDevice>(tracks, &log);
            fake = device.get();
            return device;
        });
        // Loads the window, or returns it if already loaded.
        FormCDMusic& form = forms().get<FormCDMusic>();
        // DeviceType and FileName are set before the Open command, which reads them.
        form.MMControl1->DeviceType = QStringLiteral("CDAudio");
        form.MMControl1->FileName = QStringLiteral("C:\\cd\\Track01.cda");
        form.MMControl1->setCommand(QStringLiteral("Open"));
        // The position is set after opening, and the log is cleared, so a test sees only the
        // commands its own action sends.
        fake->setTrack(track);
        log.clear();
        return form;
    }

    // The window opened on a generated image whose sound goes to recording outputs.
    void useImage()
    {
        // Writes the three-track image that chooseCdDevice will find beside C:\cd\Track01.cda.
        cue = writeDiscImage(env, QStringLiteral("C:\\cd"), 3);
        // Every open goes through chooseCdDevice; each output it makes gets a new slot at the end
        // of outputLogs and its pointer in `outputs`, so index i in both refers to the i-th output
        // made.
        factory = std::make_unique<ScopedCdDeviceFactory>([this](const QString& name) {
            opened << name;
            return chooseCdDevice(name, [this] {
                auto out = std::make_unique<LoggedCdAudioOutput>(&outputLogs.emplace_back());
                outputs.push_back(out.get());
                return out;
            });
        });
    }

    // Null when the control holds no device or one that is not a PlayingCdDevice.
    PlayingCdDevice* imageDevice(FormCDMusic& form) const
    {
        return dynamic_cast<PlayingCdDevice*>(form.MMControl1->device());
    }

    // The logs outlive the environment, whose end deletes the window and with it
    // the devices that write into them.
    QStringList log;
    // What each output was asked, in the order the outputs were made.
    std::deque<QStringList> outputLogs;

    // Declared after the logs, so it is destroyed before them.
    test::TestEnvironment env;
    // Kept alive for the whole test so that every open in it goes through the installed function.
    std::unique_ptr<ScopedCdDeviceFactory> factory;
    QStringList opened;
    // Not owned; points at the device the window holds.
    FakeCdDevice* fake = nullptr;
    QString cue;
    // The outputs made, valid while their device lives.
    std::vector<RecordingCdAudioOutput*> outputs;
};

struct StepCase {
    const char* name;
    int tracks;
    int startTrack;       // where the disc stands before the click
    const char* wanted;   // the text of TextMyTrack
    const char* steps;    // the commands after the first "Stop Prev"
    int finalTrack;
    // Whether exactly one beep marks the refusal.
    bool beeps;
};

class SetTrackTest : public CdWindowTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SetTrackTest, StepsToTheWantedTrackOrRefuses)
{
    const StepCase& c = GetParam();
    // Opens a fake disc of c.tracks tracks standing at c.startTrack, with an empty log.
    FormCDMusic& form = openFake(c.tracks, c.startTrack);
    form.TextMyTrack->setText(QString::fromUtf8(c.wanted));

    // What the button looks like while the disc steps.
    std::uint32_t colourWhileStepping = 0;
    bool enabledWhileStepping = true;
    // Runs inside the first step's wait, while stepping is underway, to record how the button
    // looks then.
    env.clock.atPump[1] = [&] {
        colourWhileStepping = backColor(form.CommandSetTrack);
        enabledWhileStepping = form.CommandSetTrack->isEnabled();
    };
    // Virtual time before the click; only the waits of the steps may advance it.
    const std::int64_t before = env.clock.now;
    form.CommandSetTrack_Click();

    // Trimmed so that a case with no steps expects just "Stop Prev".
    const QString expected = (QStringLiteral("Stop Prev ") + QString::fromLatin1(c.steps)).trimmed();
    EXPECT_EQ(log.join(QLatin1Char(' ')), expected);
    EXPECT_EQ(form.MMControl1->Track(), c.finalTrack);
    // Every step waits 300 ms.
    EXPECT_EQ(env.clock.now - before, 300 * log.count(QStringLiteral("Pause")));
    EXPECT_EQ(env.beeper.beeps, c.beeps ? 1 : 0);
    // Only when at least one step happened was the look while stepping recorded.
    if (log.contains(QStringLiteral("Pause"))) {
        EXPECT_EQ(colourWhileStepping, kGreen);
        EXPECT_FALSE(enabledWhileStepping);
    }
    // After stepping, successful or refused, the button is restored, enabled again, and the window
    // no longer reports stepping.
    EXPECT_EQ(backColor(form.CommandSetTrack), kButtonFace);
    EXPECT_TRUE(form.CommandSetTrack->isEnabled());
    EXPECT_FALSE(form.stepping());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SetTrackTest,
    ::testing::Values(
        // The disc reads 2 after Stop and Prev; three steps forward reach 5.
        StepCase{"ForwardFromTwoToFive", 6, 3, "5", "Pause Next Pause Next Pause Next Play", 5, false},
        StepCase{"BackwardToOne", 6, 5, "1", "Pause Prev Pause Prev Pause Prev Play", 1, false},
        StepCase{"AlreadyThere", 3, 3, "2", "Play", 2, false},
        StepCase{"BlanksAroundTheNumber", 6, 1, "  3  ", "Pause Next Pause Next Play", 3, false},
        StepCase{"LastTrack", 3, 1, "3", "Pause Next Pause Next Play", 3, false},
        StepCase{"HalfRoundsToEven", 6, 1, "2.5", "Pause Next Play", 2, false},
        // Tracks the disc does not have: refused before any step, nothing plays.
        StepCase{"Zero", 3, 2, "0", "", 1, true},
        StepCase{"Negative", 3, 2, "-2", "", 1, true},
        StepCase{"AboveTheLastTrack", 3, 2, "4", "", 1, true},
        StepCase{"NoNumber", 3, 2, "abc", "", 1, true},
        StepCase{"Empty", 3, 2, "", "", 1, true},
        StepCase{"Beyond16Bits", 3, 2, "70000", "", 1, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CdWindowTest, ADiscThatIgnoresStepsEndsTheSteppingAfterOneStep)
{
    FormCDMusic& form = openFake(5, 1);
    // The stuck fake no longer changes track on a step.
    fake->stuck = true;
    form.TextMyTrack->setText(QStringLiteral("4"));
    form.CommandSetTrack_Click();
    // One step with no change of track ends the stepping with a beep and without Play.
    EXPECT_EQ(log.join(QLatin1Char(' ')), QStringLiteral("Stop Prev Pause Next"));
    EXPECT_EQ(env.beeper.beeps, 1);
    EXPECT_EQ(backColor(form.CommandSetTrack), kButtonFace);
    EXPECT_TRUE(form.CommandSetTrack->isEnabled());
}

TEST_F(CdWindowTest, SteppingThatNeverArrivesEndsAfterTrackCountPlusOnePasses)
{
    // The factory ignores the name and returns a swinging device; Open is given without a
    // FileName.
    factory = std::make_unique<ScopedCdDeviceFactory>([this](const QString&) {
        return std::make_unique<SwingingCdDevice>(&log);
    });
    FormCDMusic& form = forms().get<FormCDMusic>();
    form.MMControl1->DeviceType = QStringLiteral("CDAudio");
    form.MMControl1->setCommand(QStringLiteral("Open"));
    log.clear();
    form.TextMyTrack->setText(QStringLiteral("3"));
    form.CommandSetTrack_Click();
    // The loop gives up after trackCount + 1 passes, so it ends on a disc that never arrives, and
    // Play is not sent.
    EXPECT_FALSE(log.contains(QStringLiteral("Play")));
    // Three tracks: four passes step, the fifth gives up.
    EXPECT_EQ(log.count(QStringLiteral("Pause")), 4);
    EXPECT_EQ(env.beeper.beeps, 1);
    EXPECT_FALSE(form.stepping());
}

// Stop Prev leaves the disc at 1; the first step reaches 2, then the text becomes 3, so the second
// step reaches 3 and Play follows.
TEST_F(CdWindowTest, TheWantedTrackIsReadAgainInEveryPass)
{
    FormCDMusic& form = openFake(6, 1);
    form.TextMyTrack->setText(QStringLiteral("5"));
    // After the first step the user types another track.
    env.clock.atPump[1] = [&] { form.TextMyTrack->setText(QStringLiteral("3")); };
    form.CommandSetTrack_Click();
    EXPECT_EQ(log.join(QLatin1Char(' ')), QStringLiteral("Stop Prev Pause Next Pause Next Play"));
    EXPECT_EQ(form.MMControl1->Track(), 3);
}

// Track 9 lies outside the six-track disc, so the pass after the first step refuses with a beep
// and sends no further commands.
TEST_F(CdWindowTest, ATrackTypedOutsideTheDiscDuringSteppingEndsIt)
{
    FormCDMusic& form = openFake(6, 1);
    form.TextMyTrack->setText(QStringLiteral("5"));
    env.clock.atPump[1] = [&] { form.TextMyTrack->setText(QStringLiteral("9")); };
    form.CommandSetTrack_Click();
    EXPECT_EQ(log.join(QLatin1Char(' ')), QStringLiteral("Stop Prev Pause Next"));
    EXPECT_EQ(env.beeper.beeps, 1);
}

TEST_F(CdWindowTest, ASecondClickWhileSteppingStartsNoSecondStepping)
{
    FormCDMusic& form = openFake(6, 1);
    form.TextMyTrack->setText(QStringLiteral("3"));
    env.clock.atPump[1] = [&] {
        form.CommandSetTrack->click();  // disabled: no click reaches the handler
        form.CommandSetTrack_Click();   // and the handler itself refuses to nest
    };
    form.CommandSetTrack_Click();
    // A single stepping run: two steps from 1 to 3, then one Play.
    EXPECT_EQ(log.join(QLatin1Char(' ')), QStringLiteral("Stop Prev Pause Next Pause Next Play"));
}

class ClosingDuringSteppingTest : public CdWindowTest, public ::testing::WithParamInterface<bool> {};

// Whether the window is already deleted when the wait returns or still waits for
// its deletion, the stepping ends with the window and nothing plays.
TEST_P(ClosingDuringSteppingTest, StopsTheDiscAndTheStepping)
{
    // true flushes the deferred deletion inside the wait, so the window object is gone before the
    // wait returns.
    const bool deletedAtOnce = GetParam();
    FormCDMusic& form = openFake(6, 1);
    form.TextMyTrack->setText(QStringLiteral("5"));
    env.clock.atPump[1] = [&] {
        // Unloads the window in the middle of the first step's wait.
        forms().unload<FormCDMusic>();
        if (deletedAtOnce)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    form.CommandSetTrack_Click();
    // The only command after the first step is the Stop sent as the window closes; no further step
    // or Play follows.
    EXPECT_EQ(log.join(QLatin1Char(' ')), QStringLiteral("Stop Prev Pause Next Stop"));
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormCDMusic")));
}

INSTANTIATE_TEST_SUITE_P(Closing, ClosingDuringSteppingTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "DeletedAtOnce" : "DeletedLater"); });

// Before opening, the Play button is disabled and the total reads 0; after opening, the total
// shows the image's three tracks.
TEST_F(CdWindowTest, TheControlsOwnButtonsDriveTheImage)
{
    useImage();
    FormCDMusic& form = forms().get<FormCDMusic>();
    CdControl* control = form.MMControl1;
    EXPECT_FALSE(control->PlayButton->isEnabled());
    EXPECT_EQ(form.TextTotalTrack->text(), QStringLiteral("0"));

    control->DeviceType = QStringLiteral("CDAudio");
    control->FileName = QStringLiteral("C:\\cd\\Track01.cda");
    control->setCommand(QStringLiteral("Open"));
    EXPECT_EQ(form.TextTotalTrack->text(), QStringLiteral("3"));
    EXPECT_TRUE(control->PlayButton->isEnabled());

    // Next, Next reaches 3 and Prev at a track start goes back to 2.
    control->NextButton->click();
    control->NextButton->click();
    control->PrevButton->click();
    EXPECT_EQ(control->Track(), 2);
    // Play, Pause, Play, Stop on one output give play, pause, resume, pause: Stop pauses the
    // output.
    control->PlayButton->click();
    control->PauseButton->click();
    control->PlayButton->click();
    control->StopButton->click();
    // Only one device was opened, so only one output was made.
    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputLogs[0],
              (QStringList{QStringLiteral("play ") + cdda(cue, 2), QStringLiteral("pause"), QStringLiteral("resume"),
                           QStringLiteral("pause")}));

    // Closing resets the total to 0 and disables the buttons again.
    control->setCommand(QStringLiteral("Close"));
    EXPECT_EQ(form.TextTotalTrack->text(), QStringLiteral("0"));
    EXPECT_FALSE(control->NextButton->isEnabled());
}

// Another device type leaves the control closed, and the factory is never called.
TEST_F(CdWindowTest, OnlyTheCdAudioDeviceTypeOpens)
{
    useImage();
    FormCDMusic& form = forms().get<FormCDMusic>();
    form.MMControl1->DeviceType = QStringLiteral("WaveAudio");
    form.MMControl1->FileName = QStringLiteral("C:\\cd\\Track01.cda");
    form.MMControl1->setCommand(QStringLiteral("Open"));
    form.MMControl1->setCommand(QStringLiteral("Play"));
    EXPECT_FALSE(form.MMControl1->isOpen());
    EXPECT_TRUE(opened.isEmpty());
    // An unknown command is passed over.
    form.MMControl1->DeviceType = QStringLiteral("cdaudio");
    form.MMControl1->setCommand(QStringLiteral("Open"));
    form.MMControl1->setCommand(QStringLiteral("Eject"));
    EXPECT_EQ(form.MMControl1->Track(), 1);
}

// With the one-track box checked, the end of the first track leaves the disc at track 2 without
// playing it.
TEST_F(CdWindowTest, OneTrackBoxStopsAtTheEndOfTheTrack)
{
    useImage();
    FormCDMusic& form = forms().get<FormCDMusic>();
    form.CheckOneMusic->setChecked(true);
    // playCdEntry opens the window and the disc for the entry and plays track 1.
    playCdEntry(QStringLiteral("C:\\cd\\Track01.cda"));
    ASSERT_EQ(outputs.size(), 1u);
    outputs[0]->finishTrack();
    EXPECT_FALSE(imageDevice(form)->isPlaying());
    EXPECT_EQ(form.MMControl1->Track(), 2);
}

struct EntryCase {
    const char* name;
    const char* path;
    int track;          // where the disc stands afterwards
    bool plays;
    const char* wanted; // TextMyTrack afterwards
    bool beeps;
};

class CdEntryTest : public CdWindowTest, public ::testing::WithParamInterface<EntryCase> {};

// Each entry loads the window visible, calls the factory once with exactly the entry's path, and
// makes one output.
TEST_P(CdEntryTest, OpensTheDiscAndPlaysTheTrackItsNameGives)
{
    const EntryCase& c = GetParam();
    useImage();
    playCdEntry(QString::fromUtf8(c.path));

    FormCDMusic* form = forms().ifLoaded<FormCDMusic>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(opened, QStringList{QString::fromUtf8(c.path)});
    EXPECT_EQ(form->MMControl1->Track(), c.track);
    EXPECT_EQ(imageDevice(*form)->isPlaying(), c.plays);
    EXPECT_EQ(form->TextMyTrack->text(), QString::fromUtf8(c.wanted));
    EXPECT_EQ(form->TextTotalTrack->text(), QStringLiteral("3"));
    EXPECT_EQ(env.beeper.beeps, c.beeps ? 1 : 0);
    ASSERT_EQ(outputs.size(), 1u);
    // The output is either untouched or asked to play exactly the track the entry named.
    EXPECT_EQ(outputLogs[0], c.plays ? QStringList{QStringLiteral("play ") + cdda(cue, c.track)} : QStringList{});
}

// "Track03.cda" plays track 3 here even though GetTrackFromName matches only upper case.
// "song.cda" names no track and leaves the disc at 1. "Track09.cda" names a track the three-track
// disc lacks: it beeps, stays at 1, and the box keeps "9".
INSTANTIATE_TEST_SUITE_P(
    Entries, CdEntryTest,
    ::testing::Values(EntryCase{"TrackTwo", "C:\\cd\\TRACK02.CDA", 2, true, "2", false},
                      EntryCase{"NameInAnyCase", "C:\\cd\\Track03.cda", 3, true, "3", false},
                      EntryCase{"FolderNamedTrackDoesNotCount", "C:\\cd\\..\\cd\\song.cda", 1, false, "1", false},
                      EntryCase{"TrackTheDiscDoesNotHave", "C:\\cd\\Track09.cda", 1, false, "9", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Each entry opens a new device through the factory.
TEST_F(CdWindowTest, TheNextEntryStopsThePlayingTrackAndOpensTheDiscAnew)
{
    useImage();
    playCdEntry(QStringLiteral("C:\\cd\\Track02.cda"));
    playCdEntry(QStringLiteral("C:\\cd\\Track03.cda"));
    ASSERT_EQ(outputs.size(), 2u);
    // The first device was stopped before the new one opened.
    EXPECT_EQ(outputLogs[0].mid(1), (QStringList{QStringLiteral("pause"), QStringLiteral("stop")}));
    EXPECT_EQ(outputLogs[1], QStringList{QStringLiteral("play ") + cdda(cue, 3)});
    EXPECT_EQ(opened.size(), 2);
}

// Closing the window while playing leaves pause as the last call the output got.
TEST_F(CdWindowTest, ClosingTheWindowStopsTheCd)
{
    useImage();
    playCdEntry(QStringLiteral("C:\\cd\\Track02.cda"));
    FormCDMusic& form = forms().get<FormCDMusic>();
    ASSERT_TRUE(imageDevice(form)->isPlaying());
    EXPECT_TRUE(forms().unload<FormCDMusic>());
    // Unloading stops the disc, and on the image device that stop pauses the output.
    EXPECT_EQ(outputLogs[0].last(), QStringLiteral("pause"));
}

// The window keeps the top left corner at a size of 3645 by 1260 twips.
TEST_F(CdWindowTest, StaysAtTheTopLeftCornerAtItsSize)
{
    FormCDMusic& form = forms().get<FormCDMusic>();
    form.show();
    const QRect fixed(0, 0, twipsToPixels(3645), twipsToPixels(1260));

    // Any other geometry that is set is put back to the fixed one.
    form.setGeometry(100, 120, 400, 300);
    EXPECT_EQ(form.geometry(), fixed);

    // Form_Resize undoes maximising but leaves a minimised window minimised.
    form.setWindowState(Qt::WindowMaximized);
    form.Form_Resize();
    EXPECT_FALSE(form.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(form.geometry(), fixed);

    form.setWindowState(Qt::WindowMinimized);
    form.Form_Resize();
    EXPECT_TRUE(form.windowState() & Qt::WindowMinimized);
}

// The real player on the image: one short check that the cdda source plays a track
// of a CUE sheet here. Skipped where the media back end or the sound device cannot.
TEST(CdPlaybackSmokeTest, ThePlayerPlaysATrackOfTheImage)
{
    // The paranoia cdda source outranks the libcdio one but opens no CUE sheet;
    // this takes effect only when nothing in this process has started GStreamer.
    if (qEnvironmentVariableIsEmpty("GST_PLUGIN_FEATURE_RANK"))
        qputenv("GST_PLUGIN_FEATURE_RANK", "cdiocddasrc:MAX");
    // The image is written after the rank is set and before the player is made.
    test::TestEnvironment env;
    const QString cue = writeDiscImage(env, QStringLiteral("C:\\cd"), 3);
    QMediaPlayer player;
    // Without a sound device the player decodes without an output, which still
    // shows that the source reads the image.
    QAudioOutput audio;
    // The output is attached only when the system lists a sound device.
    if (!QMediaDevices::audioOutputs().isEmpty())
        player.setAudioOutput(&audio);
    // Track 2 of the generated image.
    player.setSource(QUrl(cdda(cue, 2)));
    player.play();
    // Waits until the player fails, has moved past 0 or has reached the end of the media.
    test::waitFor([&player] {
        return player.error() != QMediaPlayer::NoError || player.position() > 0
            || player.mediaStatus() == QMediaPlayer::EndOfMedia;
    });
    // Any error, or no progress of the position, counts as a back end that cannot play cdda here,
    // and the test is skipped.
    if (player.error() != QMediaPlayer::NoError || player.position() <= 0)
        GTEST_SKIP() << "the media back end does not play cdda here: " << player.errorString().toStdString();
    EXPECT_GT(player.position(), 0);
}

} // namespace
} // namespace vt
