/*
 * Converts a WAV file into a constant-bit-rate MP3, reading samples with libsndfile and encoding
 * them with LAME. Mp3Coder keeps every setting and open handle in one private State, and `release`
 * closes whatever that state holds. The calls must come in order: initializeWork, then
 * setConfigure for each item, then detectConfigure, then processFrame until it stops returning Ok,
 * then closeCoder and endCoder. ConvertWavToMP3 runs that sequence once, pumping window events
 * between frames and reporting failures as messages.
 */
#include "htmlexport/Mp3Encoder.h"

#include <array>
#include <cstdio>
#include <vector>

#include <QFile>
#include <QFileInfo>

#include <lame/lame.h>
#include <sndfile.h>

#include "platform/Drives.h"
#include "platform/Services.h"

namespace vt {
namespace {

// Samples per channel read and encoded per call; 1152 is the sample count of one MPEG-1 Layer III
// frame.
constexpr int kFrameSamples = 1152;
// The fourteen MPEG-1 Layer III bit rates in kbps, in ascending order; a requested bit rate is
// always snapped to one of these.
constexpr std::array<int, 14> kLayer3Rates = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};

} // namespace

// Settings hold their defaults here (mode 2, 128 kbps, 44100 Hz) until setConfigure changes them;
// the three handles stay null until detectConfigure opens them.
struct Mp3Coder::State {
    bool initialised = false;
    QString input;
    QString output;
    int mode = 2;
    int bitRate = 128;
    int outFrequency = 44100;
    SNDFILE* wav = nullptr;
    SF_INFO info {};
    std::FILE* mp3 = nullptr;
    lame_global_flags* lame = nullptr;
    std::vector<short> samples;
    std::vector<unsigned char> buffer;

    // Closes each handle that is open and nulls it, so a second call does nothing; the settings
    // and `initialised` are left as they are.
    void release()
    {
        if (wav)
            sf_close(wav);
        wav = nullptr;
        if (mp3)
            std::fclose(mp3);
        mp3 = nullptr;
        if (lame)
            lame_close(lame);
        lame = nullptr;
    }
    // A size of zero or less writes nothing and counts as success, because a flush may produce no
    // bytes.
    bool write(const unsigned char* bytes, int size)
    {
        return size <= 0 || std::fwrite(bytes, 1, static_cast<size_t>(size), mp3) == static_cast<size_t>(size);
    }
};

Mp3Coder::Mp3Coder() : state_(std::make_unique<State>()) {}

Mp3Coder::~Mp3Coder()
{
    state_->release();
}

// Closes anything left from an earlier run and resets every setting to its default, so settings
// from a previous conversion never carry over.
int Mp3Coder::initializeWork()
{
    state_->release();
    *state_ = State();
    state_->initialised = true;
    return Ok;
}

// Returns NotReady before initializeWork or after endCoder; item 5 and any other unlisted item
// give BadItem.
int Mp3Coder::setConfigure(int item, std::int32_t number, const QString& text)
{
    if (!state_->initialised)
        return NotReady;
    switch (item) {
    case InputFile: state_->input = text; return Ok;
    case OutputFile: state_->output = text; return Ok;
    case EncodeMode: state_->mode = number; return Ok;
    // The rate is snapped when it is set, e.g. 150 becomes 160, because 160 is 10 away and 128 is
    // 22 away.
    case BitRate: state_->bitRate = nearestBitRate(number); return Ok;
    case OutputFrequency: state_->outFrequency = number; return Ok;
    default: return BadItem;
    }
}

// Strict `<` keeps the first, lower rate on a tie: 36 is 4 away from both 32 and 40, so 32 is
// returned. Anything below 32 gives 32, and anything above 320 gives 320.
int Mp3Coder::nearestBitRate(int kbps)
{
    int best = kLayer3Rates.front();
    for (int rate : kLayer3Rates) {
        if (std::abs(rate - kbps) < std::abs(best - kbps))
            best = rate;
    }
    return best;
}

int Mp3Coder::detectConfigure()
{
    State& s = *state_;
    if (!s.initialised)
        return NotReady;
    // What failed decides the message: opening the file, or reading its format.
    const QString inHost = toHostPath(s.input);
    QFile input(inHost);
    // An empty path, a path that is not a regular file, or one that cannot be opened for reading
    // all give InputUnopenable; the probe file is closed again before libsndfile opens the path
    // itself.
    if (inHost.isEmpty() || !QFileInfo(inHost).isFile() || !input.open(QIODevice::ReadOnly))
        return InputUnopenable;
    input.close();
    s.info = SF_INFO {};
    s.wav = sf_open(QFile::encodeName(inHost).constData(), SFM_READ, &s.info);
    // Only mono or stereo input with a positive sample rate is accepted; anything else, or a
    // header libsndfile cannot read, gives InputMalformed.
    if (!s.wav || s.info.channels < 1 || s.info.channels > 2 || s.info.samplerate <= 0)
        return InputMalformed;
    s.lame = lame_init();
    if (!s.lame)
        return EncodeFailed;
    lame_set_num_channels(s.lame, s.info.channels);
    lame_set_in_samplerate(s.lame, s.info.samplerate);
    lame_set_out_samplerate(s.lame, s.outFrequency);
    // Mode 2 is joint stereo; a mono input stays mono.
    lame_set_mode(s.lame, s.info.channels == 1 ? MONO : (s.mode == 1 ? STEREO : JOINT_STEREO));
    lame_set_brate(s.lame, s.bitRate);
    lame_set_VBR(s.lame, vbr_off);
    lame_set_write_id3tag_automatic(s.lame, 0);
    // The first frame is kept for the LAME tag, written when the coder closes.
    lame_set_bWriteVbrTag(s.lame, 1);
    // Parameters are checked here, so a sample-rate pair LAME rejects fails before any output file
    // is created.
    if (lame_init_params(s.lame) < 0)
        return EncodeFailed;
    const QString outHost = toHostPath(s.output);
    // An empty output path is not passed to fopen; it takes the same OutputFailed path as a file
    // that cannot be created.
    s.mp3 = outHost.isEmpty() ? nullptr : std::fopen(QFile::encodeName(outHost).constData(), "wb");
    if (!s.mp3)
        return OutputFailed;
    // One read holds a frame of interleaved samples: 1152 shorts for mono and 2304 for stereo.
    s.samples.resize(static_cast<size_t>(kFrameSamples * s.info.channels));
    // The worst-case MP3 size LAME allows for one call over 1152 samples: 1152 * 5 / 4 + 7200 =
    // 8640 bytes. The same buffer also serves the flush.
    s.buffer.resize(static_cast<size_t>(kFrameSamples * 5 / 4 + 7200));
    return Ok;
}

int Mp3Coder::processFrame()
{
    State& s = *state_;
    // Returns NotReady unless detectConfigure opened all three handles.
    if (!s.wav || !s.lame || !s.mp3)
        return NotReady;
    // 16-bit samples are what the encoder works in; libsndfile converts other
    // sample formats of the WAV.
    const sf_count_t got = sf_readf_short(s.wav, s.samples.data(), kFrameSamples);
    // `got` counts frames (samples per channel); the last read may be shorter than 1152, and zero
    // or an error ends the input.
    if (got <= 0)
        return EndOfInput;
    // For mono input the single channel is passed as both the left and right buffer; stereo input
    // goes in interleaved as read.
    const int bytes = s.info.channels == 1
        ? lame_encode_buffer(s.lame, s.samples.data(), s.samples.data(), static_cast<int>(got), s.buffer.data(),
                             static_cast<int>(s.buffer.size()))
        : lame_encode_buffer_interleaved(s.lame, s.samples.data(), static_cast<int>(got), s.buffer.data(),
                                         static_cast<int>(s.buffer.size()));
    if (bytes < 0)
        return EncodeFailed;
    // A negative LAME result is an encoder error; otherwise all produced bytes must be written, or
    // the result is OutputFailed.
    return s.write(s.buffer.data(), bytes) ? Ok : OutputFailed;
}

int Mp3Coder::closeCoder()
{
    State& s = *state_;
    int result = Ok;
    // Flushing and tagging happen only when detectConfigure got as far as opening the output;
    // otherwise nothing is written and the result stays Ok.
    if (s.lame && s.mp3) {
        const int bytes = lame_encode_flush(s.lame, s.buffer.data(), static_cast<int>(s.buffer.size()));
        if (bytes < 0 || !s.write(s.buffer.data(), bytes))
            result = OutputFailed;
        std::array<unsigned char, 2880> tag {};
        const size_t tagSize = lame_get_lametag_frame(s.lame, tag.data(), tag.size());
        // A tag size of zero means there is no tag, and a size larger than the 2880-byte array is
        // skipped. Otherwise the tag overwrites the start of the file, where the first frame was
        // kept for it.
        if (tagSize > 0 && tagSize <= tag.size()
            && (std::fseek(s.mp3, 0, SEEK_SET) != 0 || std::fwrite(tag.data(), 1, tagSize, s.mp3) != tagSize))
            result = OutputFailed;
        // Any failure to close the file also counts, because buffered bytes are written out only
        // at that point.
        if (std::fclose(s.mp3) != 0)
            result = OutputFailed;
        s.mp3 = nullptr;
    }
    // The input and encoder are closed even after a failed flush, tag or close, and also when only
    // part of detectConfigure succeeded.
    s.release();
    return result;
}

// Clears `initialised`, so setConfigure and detectConfigure return NotReady until initializeWork
// is called again.
int Mp3Coder::endCoder()
{
    state_->release();
    state_->initialised = false;
    return Ok;
}

// Integer arithmetic truncates toward zero: ratio 80 gives 128, ratio 100 gives 160, and ratio 33
// gives 52, which nearestBitRate then turns into 48.
std::int32_t bitRateForRatio(std::int16_t ratio)
{
    return static_cast<std::int32_t>(ratio) * 160 / 100;
}

bool ConvertWavToMP3(const QString& input, const QString& output, std::int16_t ratio)
{
    Mp3Coder coder;
    if (coder.initializeWork() != Mp3Coder::Ok)
        return false;
    // These results are not checked: initializeWork has just succeeded and every item is a valid
    // one, so each call returns Ok.
    coder.setConfigure(Mp3Coder::InputFile, 0, input);
    coder.setConfigure(Mp3Coder::OutputFile, 0, output);
    coder.setConfigure(Mp3Coder::OutputFrequency, 44100, QString());
    coder.setConfigure(Mp3Coder::EncodeMode, 2, QString());
    coder.setConfigure(Mp3Coder::BitRate, bitRateForRatio(ratio), QString());
    const int detected = coder.detectConfigure();
    bool done = false;
    if (detected == Mp3Coder::Ok) {
        // The windows repaint and take clicks while a long file is encoded; a frame
        // takes well under a millisecond, so the pump runs every 15 ms, not per frame.
        int r;
        std::int64_t lastPump = clock().tickCount();
        // Frames are encoded until processFrame returns anything other than Ok; only EndOfInput
        // counts as a finished conversion.
        while ((r = coder.processFrame()) == Mp3Coder::Ok) {
            if (clock().tickCount() - lastPump >= 15) {
                clock().pumpEventsNow();
                lastPump = clock().tickCount();
            }
        }
        if (r == Mp3Coder::EndOfInput)
            done = true;
        else
            messages().message(QStringLiteral("エラーが発生しました errcode = ") + QString::number(r));
    } else if (detected == Mp3Coder::InputUnopenable) {
        // An input that cannot be opened gets its own message; every other detectConfigure failure
        // gets the general analysis-error message.
        messages().message(QStringLiteral("入力ファイル[test.wav]を開けませんでした"));
    } else {
        messages().message(QStringLiteral("解析エラーが発生しました"));
    }
    // The coder is closed whatever detectConfigure returned. Because closeCoder reports Ok when
    // nothing was opened, it is `done` that decides the result in that case.
    const bool closed = coder.closeCoder() == Mp3Coder::Ok;
    coder.endCoder();
    return done && closed;
}

} // namespace vt
