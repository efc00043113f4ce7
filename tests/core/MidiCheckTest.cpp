/*
 * Checks how midiStructure sorts raw bytes into Sound, NotMidi or Broken, and that
 * midiFileStructure and mayGoToMediaPlayer reach the same verdict on bytes written to disk. Small
 * helpers build header and track chunks, a RIFF wrapper and an ID3 prefix by hand, so a table row
 * can change one field of an otherwise playable file. Other rows start from fixture files read
 * through test::fixture. Each Case builds its bytes only when its test runs and hands them to one
 * parameterized test, which compares the verdict with the row's expectation.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QFile>
#include <QTemporaryDir>

#include "core/MidiCheck.h"
#include "support/TestEnvironment.h"

using namespace vt;

namespace {

// Writes the most significant byte first, the order used by the header and track chunk lengths: 6
// becomes 00 00 00 06. The cast to char keeps only the low eight bits of each shift.
QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(value >> (24 - 8 * i));
    return bytes;
}

// Writes the least significant byte first, the order used by RIFF sizes: 0x01020304 becomes 04 03
// 02 01.
QByteArray littleEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(value >> (8 * i));
    return bytes;
}

// Gives "MThd", a declared length of 6, then format, track count and division as two bytes each,
// high byte first. That is 14 bytes in all, with the default division 480 written as 01 E0. Rows
// that take .mid(8) reuse only the six field bytes under a length of their own.
QByteArray header(quint16 format, quint16 tracks, quint16 division = 480)
{
    QByteArray bytes("MThd");
    bytes += bigEndian32(6);
    for (const quint16 value : {format, tracks, division}) {
        bytes += static_cast<char>(value >> 8);
        bytes += static_cast<char>(value & 0xFF);
    }
    return bytes;
}

// The declared length is the exact byte count of the events, so a track built here never reaches
// past its own end. Rows that test overruns instead make an event inside the track claim more than
// the track holds.
QByteArray track(const QByteArray& events)
{
    return QByteArray("MTrk") + bigEndian32(static_cast<quint32>(events.size())) + events;
}

// The length 4 is passed because the literal starts with a NUL, where the const char* constructor
// would stop. oneTrack appends these bytes as the track's end.
const QByteArray kEnd("\x00\xFF\x2F\x00", 4);

// A format 0 file of one track with these events before its end.
QByteArray oneTrack(const QByteArray& events)
{
    return header(0, 1) + track(events + kEnd);
}

// The fixture wrapped as a RIFF "RMID" file.
QByteArray riffMidi(const QByteArray& midi)
{
    // The data chunk's length counts only the MIDI bytes. The pad byte added for an odd size sits
    // outside that length, so the RIFF body stays even.
    QByteArray data = QByteArray("data") + littleEndian32(static_cast<quint32>(midi.size())) + midi;
    if (midi.size() % 2)
        data += '\0';
    // The RIFF size counts the four bytes of "RMID" plus the whole data chunk with its header and
    // pad. For example, 27 MIDI bytes give a data chunk of 4 + 4 + 27 + 1 = 36 and a RIFF size of
    // 40.
    return QByteArray("RIFF") + littleEndian32(static_cast<quint32>(4 + data.size())) + "RMID" + data;
}

// A 20-byte ID3 tag before the bytes, as an MP3 file would begin.
QByteArray id3Tagged(const QByteArray& bytes)
{
    // The explicit length 10 keeps the NUL bytes inside the tag header; the twenty zero bytes
    // after it are the tag body.
    return QByteArray("ID3\x03\x00\x00\x00\x00\x00\x14", 10) + QByteArray(20, '\0') + bytes;
}

// Table rows hold bytes such as 0x00, so the length is passed rather than stopping at the first
// NUL.
QByteArray bytes(const char* text, int size)
{
    return QByteArray(text, size);
}

// name becomes the gtest parameter name, so it must be unique and use only letters, digits and
// underscores. file is a function so that fixtures are read when the test runs, not while the
// suite is being instantiated.
struct Case {
    const char* name;
    std::function<QByteArray()> file;
    MidiStructure expected;
};

class MidiCheckTable : public ::testing::TestWithParam<Case> {};

TEST_P(MidiCheckTable, TellsWhatTheMidiReaderWouldMakeOfTheFile)
{
    EXPECT_EQ(midiStructure(GetParam().file()), GetParam().expected);
}

using M = MidiStructure;

// Rows are grouped by verdict. Sound is for files the reader plays, NotMidi for bytes it would not
// take as MIDI, and Broken for files that look like MIDI but must be kept from the player.
// SmpteDivision and UnknownFrameRate differ in one division byte. LongerHeaderChunk declares 8
// header bytes: the six fields plus "xy". TruncatedAtAChunkEnd keeps the fixture's first 42 bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, MidiCheckTable,
    ::testing::Values(
        // Files that play.
        Case{"ValidFormat0", [] { return test::fixture(QStringLiteral("tiny-tune.mid")); }, M::Sound},
        Case{"ValidFormat1", [] { return test::fixture(QStringLiteral("two-tracks-format-1.mid")); }, M::Sound},
        Case{"RunningStatusAfterAMetaEvent", [] { return oneTrack(bytes("\x00\x90\x3c\x64\x00\xff\x01\x00\x60\x3c\x00", 11)); }, M::Sound},
        Case{"LongerHeaderChunk",
             [] { return QByteArray("MThd") + bigEndian32(8) + header(0, 1).mid(8) + "xy" + track(kEnd); }, M::Sound},
        Case{"SmpteDivision", [] { return header(0, 1, 0xE728) + track(kEnd); }, M::Sound},
        Case{"UnknownChunkBetweenTracks",
             [] { return header(1, 2) + track(kEnd) + "XFIH" + bigEndian32(2) + "ab" + track(kEnd); }, M::Sound},
        Case{"WrappedInRiff", [] { return riffMidi(test::fixture(QStringLiteral("tiny-tune.mid"))); }, M::Sound},
        Case{"AfterAnId3Tag", [] { return id3Tagged(test::fixture(QStringLiteral("tiny-tune.mid"))); }, M::Sound},
        // What the MIDI reader would not take at all.
        Case{"Empty", [] { return QByteArray(); }, M::NotMidi},
        Case{"Wave", [] { return test::fixture(QStringLiteral("adpcm-mono.wav")); }, M::NotMidi},
        Case{"Id3TaggedMp3", [] { return id3Tagged(bytes("\xff\xfb\x90\x00", 4)); }, M::NotMidi},
        Case{"HeaderNotAtTheStart", [] { return " " + test::fixture(QStringLiteral("tiny-tune.mid")); }, M::NotMidi},
        // Files that must not reach the player.
        Case{"TrackLengthPastTheEnd", [] { return test::fixture(QStringLiteral("track-length-past-end.mid")); }, M::Broken},
        Case{"Truncated", [] { return test::fixture(QStringLiteral("tiny-tune.mid")).chopped(5); }, M::Broken},
        Case{"TruncatedAtAChunkEnd", [] { return test::fixture(QStringLiteral("two-tracks-format-1.mid")).left(42); }, M::Broken},
        Case{"HeaderOnly", [] { return header(0, 1); }, M::Broken},
        Case{"ShortHeaderChunk", [] { return QByteArray("MThd") + bigEndian32(4) + bytes("\x00\x00\x00\x01", 4); }, M::Broken},
        Case{"HeaderLengthPastTheEnd", [] { return QByteArray("MThd") + bigEndian32(0xFFFFFFFF) + header(0, 1).mid(8); }, M::Broken},
        Case{"UnknownFormat", [] { return header(3, 1) + track(kEnd); }, M::Broken},
        Case{"NoTracksNamed", [] { return header(1, 0) + track(kEnd); }, M::Broken},
        Case{"FewerTracksThanNamed", [] { return header(1, 3) + track(kEnd) + track(kEnd); }, M::Broken},
        Case{"ZeroDivision", [] { return header(0, 1, 0) + track(kEnd); }, M::Broken},
        Case{"UnknownFrameRate", [] { return header(0, 1, 0xE028) + track(kEnd); }, M::Broken},
        Case{"TrailingBytesShorterThanAChunk", [] { return test::fixture(QStringLiteral("tiny-tune.mid")) + "MTr"; }, M::Broken},
        Case{"DeltaTimeOfFiveBytes", [] { return oneTrack(bytes("\xff\xff\xff\xff\x7f\x90\x3c\x64", 8)); }, M::Broken},
        Case{"DataByteWithoutStatus", [] { return oneTrack(bytes("\x00\x3c\x64", 3)); }, M::Broken},
        Case{"StatusInPlaceOfData", [] { return oneTrack(bytes("\x00\xb0\xff\x64", 4)); }, M::Broken},
        Case{"SystemMessage", [] { return oneTrack(bytes("\x00\xfd\x40\x00", 4)); }, M::Broken},
        Case{"MetaEventPastTheTrack", [] { return header(0, 1) + track(bytes("\x00\xff\x01\x64\x61", 5)) + track(kEnd); }, M::Broken},
        Case{"SysExPastTheTrack", [] { return header(0, 1) + track(bytes("\x00\xf0\x7f\x01", 4)); }, M::Broken},
        Case{"MessageCutByTheTrackEnd", [] { return header(0, 1) + track(bytes("\x00\x90\x3c", 3)); }, M::Broken},
        Case{"CraftedInRiff", [] { return riffMidi(test::fixture(QStringLiteral("track-length-past-end.mid"))); }, M::Broken},
        Case{"RiffDataPastTheEnd", [] { return riffMidi(test::fixture(QStringLiteral("tiny-tune.mid"))).chopped(4); }, M::Broken},
        Case{"CraftedAfterAnId3Tag", [] { return id3Tagged(test::fixture(QStringLiteral("track-length-past-end.mid"))); }, M::Broken}),
    [](const auto& info) { return std::string(info.param.name); });

// The same crafted bytes are saved under several extensions, to show that the verdict comes from
// the content and not from the name.
TEST(MidiFileCheck, ReadsTheFileOnDiskAsItsBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* name;
        QByteArray bytes;
        MidiStructure expected;
    } files[] = {
        {"crafted.mid", test::fixture(QStringLiteral("track-length-past-end.mid")), M::Broken},
        // The name does not matter: the media framework looks at the bytes.
        {"crafted.wav", test::fixture(QStringLiteral("track-length-past-end.mid")), M::Broken},
        {"tagged.mp3", id3Tagged(test::fixture(QStringLiteral("track-length-past-end.mid"))), M::Broken},
        {"tune.mid", test::fixture(QStringLiteral("tiny-tune.mid")), M::Sound},
        {"sound.wav", test::fixture(QStringLiteral("adpcm-mono.wav")), M::NotMidi},
        // A tag that claims more than the file holds: not MIDI to the framework either.
        {"short-tag.mp3", QByteArray("ID3\x03\x00\x00\x00\x00\x7f\x7f", 10) + "MThd", M::NotMidi},
    };
    // Each file is closed before it is checked, so its bytes are complete on disk when the
    // procedures read them.
    for (const auto& f : files) {
        const QString path = dir.filePath(QString::fromLatin1(f.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.bytes);
        file.close();
        EXPECT_EQ(midiFileStructure(path), f.expected) << f.name;
        // Only Broken keeps a file from the media player; Sound and NotMidi files both may go.
        EXPECT_EQ(mayGoToMediaPlayer(path), f.expected != M::Broken) << f.name;
    }
    // A file that is not there is for the player to report.
    EXPECT_EQ(midiFileStructure(dir.filePath(QStringLiteral("missing.mid"))), M::NotMidi);
}

} // namespace
