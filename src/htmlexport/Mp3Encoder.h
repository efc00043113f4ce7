#pragma once

#include <cstdint>
#include <memory>

#include <QString>

namespace vt {

// A small MP3 coder over libmp3lame that is driven in the steps the export uses:
// initialise, five settings, detect the input, one frame per call, close, end.
// Result codes: 0 success (for processFrame: a frame was encoded), 1 the input is
// at its end, 13 the input cannot be opened, 6 it opens but is no WAV file that
// can be read (a broken header), others are errors.
class Mp3Coder {
public:
    enum Item : int { InputFile = 1, OutputFile = 2, EncodeMode = 3, BitRate = 4, OutputFrequency = 6 };
    enum Result : int { Ok = 0, EndOfInput = 1, BadItem = 2, NotReady = 3, OutputFailed = 4, EncodeFailed = 5,
                        InputMalformed = 6, InputUnopenable = 13 };

    Mp3Coder();
    ~Mp3Coder();
    Mp3Coder(const Mp3Coder&) = delete;
    Mp3Coder& operator=(const Mp3Coder&) = delete;

    int initializeWork();
    // Paths are virtual paths; the number is used for the numeric items.
    int setConfigure(int item, std::int32_t number, const QString& text);
    // Opens the input and output and prepares the encoder.
    int detectConfigure();
    // Encodes the next frame's worth of samples; EndOfInput once all are written.
    int processFrame();
    // Writes the last frames and the LAME tag that tells decoders the exact length.
    int closeCoder();
    int endCoder();

    // The MPEG-1 Layer III bit rate nearest to `kbps` (32 to 320).
    static int nearestBitRate(int kbps);

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The bit rate for a ratio in per cent: ratio x 160 / 100, cut toward zero.
std::int32_t bitRateForRatio(std::int16_t ratio);

// Converts a WAV file into an MP3 file at the bit rate of `ratio`. Shows the
// coder's messages for an unopenable input or a failed encoding; true only when the
// MP3 file was written to its end.
bool ConvertWavToMP3(const QString& input, const QString& output, std::int16_t ratio);

} // namespace vt
