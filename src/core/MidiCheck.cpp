#include "core/MidiCheck.h"

#include <cstdint>
#include <optional>

#include <QFile>
#include <QtEndian>

namespace vt {
namespace {

// A MIDI file larger than this is not read into memory to be checked: real ones
// are a few hundred kilobytes at most.
constexpr qint64 kLargestMidiFile = 64 * 1024 * 1024;
// ID3 tags before the file's own bytes are skipped, as the media framework does.
constexpr int kMostId3Tags = 8;

std::uint32_t bigEndian32(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<std::uint32_t>(bytes.constData() + at);
}

std::uint16_t bigEndian16(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<std::uint16_t>(bytes.constData() + at);
}

bool hasTag(const QByteArray& bytes, qsizetype at, const char* tag)
{
    return at >= 0 && at + 4 <= bytes.size() && bytes.mid(at, 4) == QByteArrayView(tag, 4);
}

// The length of the ID3 tag whose 10-byte header begins at `at`, footer included;
// nothing for bytes that are not one.
std::optional<qsizetype> id3TagLength(const QByteArray& bytes, qsizetype at = 0)
{
    if (bytes.size() - at < 10 || bytes.mid(at, 3) != "ID3")
        return std::nullopt;
    const char* header = bytes.constData() + at;
    // The size is four 7-bit bytes; a footer of 10 bytes follows when flagged.
    std::uint32_t size = 0;
    for (int i = 6; i < 10; ++i) {
        const auto b = static_cast<unsigned char>(header[i]);
        if (b & 0x80)
            return std::nullopt;
        size = size << 7 | b;
    }
    const bool footer = static_cast<unsigned char>(header[5]) & 0x10;
    return 10 + static_cast<qsizetype>(size) + (footer ? 10 : 0);
}

// Where the bytes after the ID3 tags at the start begin; nothing when a tag runs
// past the end.
std::optional<qsizetype> afterId3Tags(const QByteArray& bytes)
{
    qsizetype at = 0;
    for (int tags = 0; tags < kMostId3Tags; ++tags) {
        const std::optional<qsizetype> length = id3TagLength(bytes, at);
        if (!length)
            break;
        at += *length;
        if (at > bytes.size())
            return std::nullopt;
    }
    return at;
}

// Whether the bytes at `at` begin a file that the MIDI reader takes.
bool beginsMidi(const QByteArray& bytes, qsizetype at)
{
    return hasTag(bytes, at, "MThd") || (hasTag(bytes, at, "RIFF") && hasTag(bytes, at + 8, "RMID"));
}

// Reads the events of one track, [at, end) of `bytes`.
class TrackReader {
public:
    TrackReader(const QByteArray& bytes, qsizetype at, qsizetype end) : bytes_(bytes), at_(at), end_(end) {}

    bool readsToItsEnd()
    {
        unsigned runningStatus = 0;
        while (at_ < end_) {
            if (!quantity() || at_ >= end_)
                return false;
            unsigned status = byte(at_);
            if (status < 0x80) {
                // Running status: the data bytes of another message like the last.
                if (runningStatus == 0)
                    return false;
                status = runningStatus;
            } else {
                ++at_;
            }
            if (status < 0xF0) {
                runningStatus = status;
                if (!dataBytes((status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2))
                    return false;
            } else if (status == 0xF0 || status == 0xF7) {
                if (!skipCounted())
                    return false;
            } else if (status == 0xFF) {
                if (at_ >= end_ || byte(at_) >= 0x80)
                    return false;
                ++at_;
                if (!skipCounted())
                    return false;
            } else {
                // System common and real-time messages have no place in a file.
                return false;
            }
        }
        return true;
    }

private:
    unsigned byte(qsizetype at) const { return static_cast<unsigned char>(bytes_[at]); }

    // A variable-length quantity: at most four bytes, the last without its top bit.
    std::optional<std::uint32_t> quantity()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4 && at_ < end_; ++i) {
            const unsigned b = byte(at_++);
            value = value << 7 | (b & 0x7F);
            if (!(b & 0x80))
                return value;
        }
        return std::nullopt;
    }

    bool dataBytes(int count)
    {
        for (int i = 0; i < count; ++i) {
            if (at_ >= end_ || byte(at_) >= 0x80)
                return false;
            ++at_;
        }
        return true;
    }

    // A length and that many bytes, inside the track.
    bool skipCounted()
    {
        const std::optional<std::uint32_t> length = quantity();
        if (!length || *length > static_cast<std::uint64_t>(end_ - at_))
            return false;
        at_ += static_cast<qsizetype>(*length);
        return true;
    }

    const QByteArray& bytes_;
    qsizetype at_;
    qsizetype end_;
};

bool timeDivisionUsable(std::uint16_t division)
{
    if (!(division & 0x8000))
        return division != 0;
    // Frames a second (negative, in the top byte) and ticks a frame.
    const int frames = 256 - (division >> 8);
    return (frames == 24 || frames == 25 || frames == 29 || frames == 30) && (division & 0xFF) != 0;
}

// A standard MIDI file in [start, end) of `bytes`, which begins with "MThd".
bool standardFileHolds(const QByteArray& bytes, qsizetype start, qsizetype end)
{
    if (end - start < 14)
        return false;
    const std::uint32_t headerLength = bigEndian32(bytes, start + 4);
    if (headerLength < 6 || headerLength > static_cast<std::uint64_t>(end - start - 8))
        return false;
    const std::uint16_t format = bigEndian16(bytes, start + 8);
    const std::uint16_t tracksNamed = bigEndian16(bytes, start + 10);
    if (format > 2 || tracksNamed == 0 || (format == 0 && tracksNamed != 1)
        || !timeDivisionUsable(bigEndian16(bytes, start + 12)))
        return false;
    qsizetype at = start + 8 + static_cast<qsizetype>(headerLength);
    int tracks = 0;
    while (at < end) {
        if (end - at < 8)
            return false;
        const std::uint32_t length = bigEndian32(bytes, at + 4);
        if (length > static_cast<std::uint64_t>(end - at - 8))
            return false;
        const qsizetype dataEnd = at + 8 + static_cast<qsizetype>(length);
        if (hasTag(bytes, at, "MTrk")) {
            ++tracks;
            if (!TrackReader(bytes, at + 8, dataEnd).readsToItsEnd())
                return false;
        }
        at = dataEnd;
    }
    return tracks >= tracksNamed;
}

// A RIFF "RMID" file: its "data" chunk holds a standard MIDI file.
MidiStructure riffMidi(const QByteArray& bytes, qsizetype start)
{
    qsizetype at = start + 12;
    const qsizetype end = bytes.size();
    while (end - at >= 8) {
        const std::uint32_t length = qFromLittleEndian<std::uint32_t>(bytes.constData() + at + 4);
        if (length > static_cast<std::uint64_t>(end - at - 8))
            return MidiStructure::Broken;
        const qsizetype data = at + 8;
        if (hasTag(bytes, at, "data")) {
            const qsizetype dataEnd = data + static_cast<qsizetype>(length);
            return hasTag(bytes, data, "MThd") && standardFileHolds(bytes, data, dataEnd) ? MidiStructure::Sound
                                                                                          : MidiStructure::Broken;
        }
        // Chunks are padded to an even length.
        at = data + static_cast<qsizetype>(length) + (length & 1);
    }
    return MidiStructure::Broken;
}

} // namespace

MidiStructure midiStructure(const QByteArray& bytes)
{
    const std::optional<qsizetype> start = afterId3Tags(bytes);
    if (!start)
        return MidiStructure::NotMidi;
    if (!beginsMidi(bytes, *start))
        return MidiStructure::NotMidi;
    if (hasTag(bytes, *start, "RIFF"))
        return riffMidi(bytes, *start);
    return standardFileHolds(bytes, *start, bytes.size()) ? MidiStructure::Sound : MidiStructure::Broken;
}

MidiStructure midiFileStructure(const QString& hostPath)
{
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly))
        return MidiStructure::NotMidi;
    // Tags are stepped over by their headers, so that only a file that is MIDI
    // after them is read whole.
    qint64 start = 0;
    QByteArray head = file.read(12);
    for (int tags = 0; tags < kMostId3Tags; ++tags) {
        const std::optional<qsizetype> length = id3TagLength(head);
        if (!length)
            break;
        start += *length;
        if (start > file.size() || !file.seek(start))
            return MidiStructure::NotMidi;
        head = file.read(12);
    }
    if (!beginsMidi(head, 0))
        return MidiStructure::NotMidi;
    if (file.size() > kLargestMidiFile || !file.seek(0))
        return MidiStructure::Broken;
    return midiStructure(file.readAll());
}

bool mayGoToMediaPlayer(const QString& hostPath)
{
    return midiFileStructure(hostPath) != MidiStructure::Broken;
}

} // namespace vt
