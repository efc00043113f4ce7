/*
 * Tests the WAV-to-MP3 conversion and its bit-rate helpers. Sine WAVs are written with libsndfile,
 * passed to ConvertWavToMP3, and the MP3 is decoded back with libsndfile to check its format,
 * sample rate, channel count and length. Failing inputs and outputs must show exactly one message
 * and leave no MP3. A last test checks that an Mp3Coder refuses settings and frames until the
 * calls before them have been made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <QFile>

#include <sndfile.h>

#include "htmlexport/Mp3Encoder.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

using namespace vt;

namespace {

// Writes a sine WAV of `frames` frames.
void writeSine(const QString& host, int rate, int channels, sf_count_t frames)
{
    // Zero-initialised, so only the fields set below matter when libsndfile opens the file for
    // writing.
    SF_INFO info {};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(host).constData(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    // Samples are interleaved: frame i, channel c sits at i * channels + c.
    std::vector<short> samples(static_cast<size_t>(frames * channels));
    for (sf_count_t i = 0; i < frames; ++i) {
        // Channel c gets 440 * (c + 1) Hz, so in stereo the left channel is 440 Hz and the right
        // 880 Hz. The amplitude of 8000 stays well inside the 16-bit range of ±32767.
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i * channels + c)] =
                static_cast<short>(8000 * std::sin(2 * M_PI * 440.0 * (c + 1) * static_cast<double>(i) / rate));
    }
    sf_writef_short(file, samples.data(), frames);
    sf_close(file);
}

// Holds what the decoder reports; ok stays false when the file cannot be opened.
struct Decoded {
    bool ok = false;
    int rate = 0;
    int channels = 0;
    sf_count_t frames = 0;
};

// Decodes the MP3 completely, counting the samples a decoder delivers.
Decoded decode(const QString& host)
{
    Decoded d;
    SF_INFO info {};
    // In read mode libsndfile fills info from the file itself, so the zeroed fields are outputs
    // here.
    SNDFILE* file = sf_open(QFile::encodeName(host).constData(), SFM_READ, &info);
    if (!file)
        return d;
    // 4096 frames of interleaved floats, sized by the channel count the open reported.
    std::vector<float> buffer(4096 * static_cast<size_t>(info.channels));
    sf_count_t got;
    // Reads until no frames come back and sums them, so frames is the decoded length and not a
    // count taken from the header.
    while ((got = sf_readf_float(file, buffer.data(), 4096)) > 0)
        d.frames += got;
    sf_close(file);
    // Opening and decoding are not enough: the container must also be MPEG, so a WAV written under
    // the .mp3 name would fail.
    d.ok = (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG;
    d.rate = info.samplerate;
    d.channels = info.channels;
    return d;
}

} // namespace

// bitRateForRatio scales the percentage by 1.6 (20 gives 32, 25 gives 40, 100 gives 160).
// nearestBitRate snaps to a Layer III rate: 43 goes to 40 and 45 to 48. Values below the table go
// to 32 and values above it to 320.
TEST(Mp3BitRate, RatioAndNearestLayer3Rate)
{
    EXPECT_EQ(bitRateForRatio(20), 32);
    EXPECT_EQ(bitRateForRatio(25), 40);
    EXPECT_EQ(bitRateForRatio(0), 0);
    EXPECT_EQ(bitRateForRatio(100), 160);
    const struct {
        int asked, used;
    } rows[] = {{0, 32}, {16, 32}, {40, 40}, {43, 40}, {45, 48}, {150, 160}, {250, 256}, {1000, 320}};
    for (const auto& row : rows)
        EXPECT_EQ(Mp3Coder::nearestBitRate(row.asked), row.used) << row.asked;
}

TEST(Mp3Conversion, StereoWavDecodesToItsLengthWithinOneFrame)
{
    test::TestEnvironment env;
    env.writeBytes(QStringLiteral("C:\\snd\\.keep"), "");
    // Two seconds plus 123 frames, 88323 in all, so the length is not a whole number of MP3
    // frames.
    const sf_count_t frames = 44100 * 2 + 123;
    writeSine(env.host(QStringLiteral("C:\\snd\\tone.wav")), 44100, 2, frames);
    // 50 per cent is 80 kbit/s: from 64 kbit/s up a frame is large enough to carry
    // the LAME tag that tells the decoder the exact length.
    ASSERT_TRUE(ConvertWavToMP3(QStringLiteral("C:\\snd\\tone.wav"), QStringLiteral("C:\\snd\\tone.mp3"), 50));
    EXPECT_TRUE(env.messages.shown.isEmpty());
    const Decoded d = decode(env.host(QStringLiteral("C:\\snd\\tone.mp3")));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.rate, 44100);
    EXPECT_EQ(d.channels, 2);
    // 1152 is the number of samples in one MPEG-1 Layer III frame.
    EXPECT_LE(std::llabs(d.frames - frames), 1152) << d.frames << " of " << frames;
    // 80 kbit/s for two seconds: about 20 kB, far below the WAV's 350 kB.
    EXPECT_LT(env.readBytes(QStringLiteral("C:\\snd\\tone.mp3")).size(), 25000);
}

// A one-second mono tone at 22050 Hz must come back at 44100 Hz and still last one second, 44100
// frames.
TEST(Mp3Conversion, MonoWavAtAnotherRateKeepsItsDuration)
{
    test::TestEnvironment env;
    env.writeBytes(QStringLiteral("C:\\snd\\.keep"), "");
    writeSine(env.host(QStringLiteral("C:\\snd\\voice.wav")), 22050, 1, 22050);
    ASSERT_TRUE(ConvertWavToMP3(QStringLiteral("C:\\snd\\voice.wav"), QStringLiteral("C:\\snd\\voice.mp3"), 50));
    const Decoded d = decode(env.host(QStringLiteral("C:\\snd\\voice.mp3")));
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.rate, 44100);
    EXPECT_EQ(d.channels, 1);
    EXPECT_LE(std::llabs(d.frames - 44100), 1152) << d.frames;
}

// A file that cannot be opened and a file that opens but holds no readable WAV get
// their own messages, once each, and no MP3.
TEST(Mp3Conversion, UnopenableAndMalformedInputsShowTheirOwnMessageOnce)
{
    const QString unopenable = QStringLiteral("入力ファイル[test.wav]を開けませんでした");
    const QString malformed = QStringLiteral("解析エラーが発生しました");
    const struct {
        const char* name;
        QByteArray bytes; // empty: nothing is written there
        bool folder;
        QString message;
    } rows[] = {
        {"missing file", {}, false, unopenable},
        {"a folder", {}, true, unopenable},
        {"broken RIFF header", test::fixture(QStringLiteral("broken-riff-header.wav")), false, malformed},
        {"text", "not a wave file at all", false, malformed},
        {"empty file", "", false, malformed},
    };
    for (const auto& row : rows) {
        test::TestEnvironment env;
        env.writeBytes(QStringLiteral("C:\\snd\\.keep"), "");
        const QString wav = QStringLiteral("C:\\snd\\test.wav");
        // Writing a file inside the path turns test.wav into a folder.
        if (row.folder)
            env.writeBytes(wav + QStringLiteral("\\inside"), "");
        else if (!row.bytes.isNull())
            env.writeBytes(wav, row.bytes);
        EXPECT_FALSE(ConvertWavToMP3(wav, QStringLiteral("C:\\snd\\test.mp3"), 20)) << row.name;
        // The message list must hold exactly the one expected message, not the same message twice.
        EXPECT_EQ(env.messages.shown, QStringList({row.message})) << row.name;
        EXPECT_FALSE(env.exists(QStringLiteral("C:\\snd\\test.mp3"))) << row.name;
    }
}

// The output folder does not exist, so the write fails after the input was read, and the
// malformed-input message is shown.
TEST(Mp3Conversion, UnwritableOutputIsAnErrorWithItsCode)
{
    test::TestEnvironment env;
    env.writeBytes(QStringLiteral("C:\\snd\\.keep"), "");
    writeSine(env.host(QStringLiteral("C:\\snd\\tone.wav")), 44100, 1, 4410);
    EXPECT_FALSE(ConvertWavToMP3(QStringLiteral("C:\\snd\\tone.wav"), QStringLiteral("C:\\nofolder\\x.mp3"), 20));
    EXPECT_EQ(env.messages.shown, QStringList({QStringLiteral("解析エラーが発生しました")}));
}

// setConfigure before initializeWork gives NotReady. After it, item 99 gives BadItem, and
// processFrame still gives NotReady before detection. closeCoder and endCoder return Ok in this
// state.
TEST(Mp3Coder, FramesAreRefusedBeforeDetection)
{
    Mp3Coder coder;
    EXPECT_EQ(coder.setConfigure(Mp3Coder::BitRate, 128, QString()), Mp3Coder::NotReady);
    EXPECT_EQ(coder.initializeWork(), Mp3Coder::Ok);
    EXPECT_EQ(coder.setConfigure(99, 0, QString()), Mp3Coder::BadItem);
    EXPECT_EQ(coder.processFrame(), Mp3Coder::NotReady);
    EXPECT_EQ(coder.closeCoder(), Mp3Coder::Ok);
    EXPECT_EQ(coder.endCoder(), Mp3Coder::Ok);
}
