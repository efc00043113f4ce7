/*
 * Encodes and decodes the fixed-length DirecData.ran record and keeps the running program's copy
 * of it. visitFields lists the fields once, and both Encoder and Decoder walk that list, so each
 * field's offset is simply the sum of the widths before it. A decoded record keeps its padded
 * source bytes in bytesAsRead. When the record is encoded again, any text field whose value is
 * unchanged is copied back from those bytes. The record and the "cleared" flag live in
 * programStates(), and once markSettingsCleared() has run, WriteDirecData() refuses to write.
 */
#include "core/SettingsRecord.h"

#include <QFile>

#include "core/PathText.h"
#include "core/SettingsFiles.h"
#include "core/Shared.h"
#include "platform/Drives.h"
#include "platform/ProgramStates.h"
#include "platform/WholeFile.h"
#include "platform/TextCodec.h"

namespace vt {
namespace {

// A text that CP932 cannot hold (a Linux file name with characters outside it) is
// kept as UTF-8 behind a byte-order mark. No CP932 text begins with these bytes
// (0xEF opens no assigned two-byte character), so the two forms never meet.
const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// The byte-order mark alone decides the form; anything without it is read as CP932.
QString decodeText(const QByteArray& bytes)
{
    if (bytes.startsWith(kUtf8Bom))
        return QString::fromUtf8(bytes.mid(kUtf8Bom.size()));
    return textcodec::fromCp932(bytes);
}

// UTF-8 cut to `width` bytes without splitting a character, filled with blanks.
QByteArray toFixedUtf8Field(const QString& text, int width)
{
    // The mark counts against the width, so a 15-byte field leaves 12 bytes for the text.
    QByteArray bytes = kUtf8Bom + text.toUtf8();
    if (bytes.size() > width) {
        qsizetype cut = width;
        // Bytes of the form 10xxxxxx continue a character, so the cut moves back to the lead byte
        // that starts it. For example, with width 5 and a text of a 1-byte character then a 3-byte
        // one, bytes 3 to 7 would be cut at 5, which lands inside that character, so the cut moves
        // back to 4. The loop never goes below the mark's length.
        while (cut > kUtf8Bom.size() && (static_cast<unsigned char>(bytes.at(cut)) & 0xC0) == 0x80)
            --cut;
        bytes.truncate(cut);
    }
    if (bytes.size() < width)
        bytes.append(QByteArray(width - bytes.size(), ' '));
    return bytes;
}

QByteArray encodeText(const QString& text, int width)
{
    // UTF-8 is used only when textcodec::toCp932 fails for the text.
    if (textcodec::toCp932(text))
        return textcodec::toFixedField(text, width);
    return toFixedUtf8Field(text, width);
}

// The fields in file order. Encoding and decoding both walk this one list, so the
// offsets follow from the order and the widths alone.
template <typename Record, typename Visitor>
void visitFields(Record& r, Visitor& v)
{
    v.text(r.PictureDirectry, kPathFieldWidth);
    v.text(r.CommentDirectry, kPathFieldWidth);
    v.text(r.SoundDirectry, kPathFieldWidth);
    v.text(r.TextDirectry, kPathFieldWidth);
    v.text(r.WrlDirectry, kPathFieldWidth);
    v.text(r.PrismcastDirectry, kPathFieldWidth);
    v.text(r.AnimationDirectry, kPathFieldWidth);
    v.text(r.MidiDirectry, kPathFieldWidth);
    v.text(r.IntExpDirectry, kPathFieldWidth);
    v.text(r.CommentFontName, kStyleFieldWidth);
    v.text(r.CommentFontSize, kStyleFieldWidth);
    v.text(r.CommentBackColor, kStyleFieldWidth);
    v.text(r.CommentForeColor, kStyleFieldWidth);
    v.text(r.TextFontName, kStyleFieldWidth);
    v.text(r.TextFontSize, kStyleFieldWidth);
    v.text(r.TextBackColor, kStyleFieldWidth);
    v.text(r.TextForeColor, kStyleFieldWidth);
    v.text(r.EditTextFontName, kStyleFieldWidth);
    v.text(r.EditTextFontSize, kStyleFieldWidth);
    v.text(r.EditTextBackColor, kStyleFieldWidth);
    v.text(r.EditTextForeColor, kStyleFieldWidth);
    v.text(r.PictBackColor, kStyleFieldWidth);
    v.integer(r.AutoPageInterval);
    v.integer(r.NormalLeft);
    v.integer(r.NormalTop);
    v.integer(r.NormalWidth);
    v.integer(r.NormalHeight);
    v.integer(r.FullLeft);
    v.integer(r.FullTop);
    v.integer(r.FullWidth);
    v.integer(r.FullHeight);
    v.integer(r.OriginalSizeChecked);
    v.integer(r.Use3DViewChecked);
    v.integer(r.DelHTMLFolderChecked);
    v.integer(r.SaveImageLeft);
    v.integer(r.SaveImageTop);
    v.integer(r.BlankWidth);
    v.integer(r.BlankHeight);
    v.integer(r.TempPicMax);
    v.integer(r.ModPicLeft);
    v.integer(r.ModPicTop);
    v.text(r.ModPicLineColor, kStyleFieldWidth);
    v.text(r.ModPicFillColor, kStyleFieldWidth);
    v.integer(r.ModPicCurveRound);
    v.integer(r.ModPicLineWidth);
    v.integer(r.PastCommentLeft);
    v.integer(r.PastCommentTop);
    v.integer(r.PastCommentWidth);
    v.integer(r.PastCommentHeight);
    for (auto& swatch : r.SwatchColor)
        v.text(swatch, kStyleFieldWidth);
    v.text(r.LastListFile, kPathFieldWidth);
    v.integer(r.ListAutoStart);
}

class Encoder {
public:
    // Encoding appends to out_ in field order, so out_.size() is always the offset of the next
    // field.
    explicit Encoder(const QByteArray& bytesAsRead) : asRead_(bytesAsRead) { out_.reserve(kSettingsRecordLength); }

    void text(const QString& field, int width)
    {
        // Bytes are reused only from a full-length read. A record that was never read has empty
        // bytesAsRead and is encoded fresh.
        if (asRead_.size() == kSettingsRecordLength) {
            const QByteArray original = asRead_.mid(out_.size(), width);
            // The comparison is against the decoded text, so a field whose bytes are no valid
            // CP932 but which is still unchanged is written back byte for byte.
            if (decodeText(original) == field) {
                out_ += original;
                return;
            }
        }
        out_ += encodeText(field, width);
    }

    void integer(std::int16_t value)
    {
        const auto u = static_cast<std::uint16_t>(value);
        // Little-endian order, low byte first: -1 becomes FF FF and 300 becomes 2C 01.
        out_.append(static_cast<char>(u & 0xFF));
        out_.append(static_cast<char>(u >> 8));
    }

    const QByteArray& bytes() const { return out_; }

private:
    const QByteArray& asRead_;
    QByteArray out_;
};

class Decoder {
public:
    explicit Decoder(const QByteArray& bytes) : bytes_(bytes) {}

    void text(QString& field, int width)
    {
        field = decodeText(bytes_.mid(at_, width));
        at_ += width;
    }

    void integer(std::int16_t& value)
    {
        // decodeSettingsRecord pads the bytes to the full length, so these reads stay in range.
        const auto lo = static_cast<unsigned char>(bytes_.at(at_));
        const auto hi = static_cast<unsigned char>(bytes_.at(at_ + 1));
        value = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
        at_ += 2;
    }

private:
    const QByteArray& bytes_;
    qsizetype at_ = 0;
};

} // namespace

QByteArray encodeSettingsRecord(const SettingsRecord& record)
{
    Encoder encoder(record.bytesAsRead);
    visitFields(record, encoder);
    Q_ASSERT(encoder.bytes().size() == kSettingsRecordLength);
    return encoder.bytes();
}

SettingsRecord decodeSettingsRecord(const QByteArray& bytes)
{
    // Padding with zero bytes lets a short or empty input decode, and its missing texts read as
    // NUL characters.
    QByteArray full = bytes.left(kSettingsRecordLength);
    if (full.size() < kSettingsRecordLength)
        full.append(QByteArray(kSettingsRecordLength - full.size(), '\0'));

    SettingsRecord record;
    Decoder decoder(full);
    visitFields(record, decoder);
    // The padded copy is kept, so it is always kSettingsRecordLength long and Encoder will reuse
    // bytes from it.
    record.bytesAsRead = full;
    return record;
}

QString fixedText(const QString& value, int width)
{
    // The width here counts characters, not bytes: "Arial" at width 15 becomes "Arial" followed by
    // 10 blanks.
    QString text = value.left(width);
    if (text.size() < width)
        text.append(QString(width - text.size(), u' '));
    return text;
}

bool isNeverSet(const QString& field)
{
    // An empty string is not the never-set form, which is always `width` NUL characters.
    if (field.isEmpty())
        return false;
    for (QChar c : field) {
        if (c.unicode() != 0)
            return false;
    }
    return true;
}

bool needsFirstRunSetup(const SettingsRecord& record)
{
    return TrimFixStr(record.CommentFontName).isEmpty();
}

SettingsRecord& DirecData()
{
    // There is one record per programStates(), and every caller shares it.
    return programStates().get<SettingsRecord>();
}

namespace {

// An empty tag type, so this bool gets its own slot in programStates().
struct SettingsClearedKey {};

bool& clearedForFreshStart()
{
    return programStates().get<SettingsClearedKey, bool>();
}

} // namespace

void resetDirecData()
{
    DirecData() = SettingsRecord();
    // Clearing the flag lets a reset record be written again.
    clearedForFreshStart() = false;
}

void markSettingsCleared()
{
    clearedForFreshStart() = true;
}

bool settingsCleared()
{
    return clearedForFreshStart();
}

QString DirecDataPath()
{
    return dataFilePath(u"DirecData.ran");
}

bool ReadDirecData()
{
    const QString host = toHostPath(DirecDataPath());
    if (host.isEmpty())
        return false;
    QFile file(host);
    // Opened as a random-access file is opened: a missing file is created, empty,
    // and reads as no record. A file we may not write is still read.
    if (!file.open(QIODevice::ReadWrite) && !file.open(QIODevice::ReadOnly))
        return false;
    // At most one record is read; the rest of a longer file is ignored.
    const QByteArray bytes = file.read(kSettingsRecordLength);
    // When nothing is read, DirecData() stays as it was.
    if (bytes.isEmpty())
        return false;
    DirecData() = decodeSettingsRecord(bytes);
    return true;
}

bool WriteDirecData()
{
    if (clearedForFreshStart())
        return false;
    // A whole new file renamed over the old one: a full disk or a crash mid-write
    // cannot leave a torn record behind.
    return writeWholeFile(DirecDataPath(), encodeSettingsRecord(DirecData()));
}

} // namespace vt
