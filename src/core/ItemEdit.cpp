#include "core/ItemEdit.h"

#include <cstddef>
#include <cstdint>
#include <functional>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include "core/CommandVocabulary.h"
#include "core/DeleteRecord.h"
#include "core/FileOps.h"
#include "core/ListModel.h"
#include "core/ListParse.h"
#include "core/ListWriter.h"
#include "core/PathText.h"
#include "core/TextFiles.h"
#include "platform/Drives.h"
#include "platform/HostSystem.h"
#include "platform/Services.h"
#include "platform/Values.h"
#include "platform/WholeFile.h"

namespace vt {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool isFileThere(const QString& virtualPath)
{
    const QString host = trimmedHostPath(virtualPath);
    return !host.isEmpty() && QFileInfo(host).isFile();
}

bool isBlankText(const QString& text)
{
    return TrimCrLfNull(text).isEmpty();
}

QByteArray readBytes(const QString& virtualPath)
{
    QFile file(trimmedHostPath(virtualPath));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A working file goes once its content has reached the entry; a read-only or
// hidden one only when the user agrees.
void removeWorkingFile(const QString& workingFile)
{
    if (isFileThere(workingFile))
        KillFileChecked(workingFile);
}

// Asks before a file that is not already the entry's own is replaced. True when
// the target may be written.
bool mayReplace(const QString& target, const QString& entrysOwn)
{
    if (!isFileThere(target) || isSameFile(stripBlanks(target), stripBlanks(entrysOwn)))
        return true;
    return messages().askYesNo(target + QStringLiteral("\r\nこのファイルはすでにあります。上書きしますか？"));
}

// Writes a result beside the media file (asking first when another file stands
// there) and points the entry's column at it. A failed write leaves the entry as
// it was and says so.
WriteBackResult storeResult(ListEntry& row, int column, const QString& target, const std::function<bool()>& write,
                            const QString& workingFile)
{
    if (!mayReplace(target, row[column]))
        return WriteBackResult::Unchanged;
    if (!write()) {
        messages().message(target + QStringLiteral("\r\nに保存できませんでした。項目は変更していません。"));
        return WriteBackResult::Unchanged;
    }
    row[column] = target;
    ArrayToFile(listModel(), shared().TempListFile);
    removeWorkingFile(workingFile);
    return WriteBackResult::Changed;
}

// The inline form of a comment text: the marker, CR LF and the lines. A marker the
// user left at the start is kept once, whether or not its line break survived.
// Empty when the text holds nothing but blanks and line ends.
QString inlineFormOf(const QString& text)
{
    QString body = stripBlanks(text);
    if (body.startsWith(commentMarker())) {
        body = body.mid(commentMarker().size());
        if (body.startsWith(kCrLf))
            body = body.mid(kCrLf.size());
    }
    if (isBlankText(body))
        return {};
    return commentMarker() + kCrLf + body;
}

WriteBackResult saveCommentAsFile(ListEntry& row, const QString& text, const QString& workingFile)
{
    const std::optional<QString> target = fileBesideMedia(row[0], QStringLiteral("_Com.txt"));
    if (!target) {
        messages().message(noResultNameMessage());
        return WriteBackResult::Unchanged;
    }
    // The comment file is a text file of this system: CP932 when the text fits.
    return storeResult(row, 3, *target, [&] { return WriteTextFile(text, *target); }, workingFile);
}

// Puts the text into the list line. A text holding an end word would break the
// line when the list is read again: the user may keep it as a file instead.
WriteBackResult saveCommentInline(ListEntry& row, const QString& text, const QString& workingFile,
                                  const std::function<WriteBackResult()>& keepAsFile)
{
    const QString inlineText = inlineFormOf(text);
    const QString endWord = endWordIn(inlineText);
    if (!endWord.isEmpty()) {
        const QString question = QStringLiteral("コメントに終了語「") + endWord +
                                 QStringLiteral("」が含まれているため、コマンドラインには保存できません。\r\n"
                                                "ファイルとして保存しますか？");
        if (messages().askYesNo(question))
            return keepAsFile();
        return WriteBackResult::Unchanged;
    }
    row[3] = inlineText;
    ArrayToFile(listModel(), shared().TempListFile);
    removeWorkingFile(workingFile);
    return WriteBackResult::Changed;
}

} // namespace

bool pathContains(const QString& path, const QString& upperText)
{
    return path.toUpper().indexOf(upperText) >= 1;
}

std::optional<QString> fileBesideMedia(const QString& mainPath, const QString& suffix)
{
    const QString path = stripBlanks(mainPath);
    if (path.isEmpty() || isWebAddress(path) || !path.contains(u':'))
        return std::nullopt;
    const qsizetype slash = path.lastIndexOf(u'\\');
    const QString name = path.mid(slash + 1);
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..") || name.endsWith(u':'))
        return std::nullopt;
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot >= 1 ? name.left(dot) : name;
    const QString result = path.left(slash + 1) + stem + suffix;
    if (result.compare(path, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return result;
}

QString noResultNameMessage()
{
    return QStringLiteral("この項目のファイル名からは、保存するファイルの名前を作れません。\r\n"
                          "(Webアドレスやファイル名のない項目には保存できません)");
}

bool isRecordedWave(const QByteArray& bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return false;
    std::int64_t at = 12;
    const std::int64_t size = bytes.size();
    while (at + 8 <= size) {
        const QByteArray id = bytes.mid(at, 4);
        const std::uint32_t length = qFromLittleEndian<std::uint32_t>(bytes.constData() + at + 4);
        // Recorders that write as they go may leave the length open (0 or all ones):
        // the sound is there when bytes follow the chunk's header.
        if (id == "data")
            return size > at + 8 && length != 0;
        at += 8 + static_cast<std::int64_t>(length) + (length & 1);
    }
    return false;
}

bool isMidiFile(const QByteArray& bytes)
{
    return bytes.size() >= 14 && bytes.startsWith("MThd");
}

QByteArray emptyWaveFile()
{
    QByteArray wave;
    auto put32 = [&wave](std::uint32_t v) {
        char b[4];
        qToLittleEndian(v, b);
        wave.append(b, 4);
    };
    auto put16 = [&wave](std::uint16_t v) {
        char b[2];
        qToLittleEndian(v, b);
        wave.append(b, 2);
    };
    constexpr std::uint32_t rate = 44100;
    wave += "RIFF";
    put32(36);
    wave += "WAVEfmt ";
    put32(16);
    put16(1);        // PCM
    put16(1);        // mono
    put32(rate);
    put32(rate * 2); // bytes a second
    put16(2);        // bytes a frame
    put16(16);       // bits a sample
    wave += "data";
    put32(0);
    return wave;
}

QString commentTemplate()
{
    return QStringLiteral("<<<<< この記号のあるものはコメントがコマンドラインに記述されています。\r\n"
                          "セーブする前に消してください。ファイルとしてセーブする場合にはこの記号は使われません。");
}

bool writeCommentWorkingFile(const QString& path, const QString& text)
{
    return writeWholeFile(path, (text + kCrLf).toUtf8());
}

QString endWordIn(const QString& text)
{
    const CommandWordTable tables[] = {englishCommandWordTable(), aliasCommandWordTable(), CommandWord()};
    for (const CommandWordTable& table : tables) {
        for (int slot = SlotEndWith; slot <= SlotEndOption; slot += 2) {
            const QString& word = table[static_cast<std::size_t>(slot)];
            if (!word.isEmpty() && text.contains(word, Qt::CaseInsensitive))
                return word;
        }
    }
    return {};
}

QString delayColumnFromBox(const QString& boxText)
{
    static const QRegularExpression decimal(QStringLiteral("^(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)$"));
    const QString text = stripBlanks(boxText);
    if (!decimal.match(text).hasMatch() || Val(text) == 0)
        return QStringLiteral("9999");
    return text;
}

QString delayBoxFromColumn(const QString& column)
{
    std::int16_t seconds = 0;
    assignInt16(seconds, Val(column));
    return seconds == 9999 ? QStringLiteral("0") : QString::number(seconds);
}

WriteBackResult writeBackComment(ListEntry& row, SaveChoice choice, bool inlineEdited, const QString& workingFile)
{
    if (choice == SaveChoice::Delete) {
        row[3].clear();
        ArrayToFile(listModel(), shared().TempListFile);
        removeWorkingFile(workingFile);
        return WriteBackResult::Changed;
    }

    if (inlineEdited) {
        // Without the working file there is nothing to write back (it went with the
        // last write-back): the comment stays as it is.
        if (!isFileThere(workingFile)) {
            messages().message(QStringLiteral("コメントの作業ファイルがありません。\r\n") + workingFile +
                               QStringLiteral("\r\nｴﾃﾞｨﾀ-ボタンで開き直してから実行してください。"));
            return WriteBackResult::Unchanged;
        }
        const QString text = ReadTextFile(workingFile);
        if (choice == SaveChoice::ToFile)
            return saveCommentAsFile(row, text, workingFile);
        return saveCommentInline(row, text, workingFile,
                                 [&] { return saveCommentAsFile(row, text, workingFile); });
    }

    // A comment file, edited in place.
    const QString text = isFileThere(row[3]) ? ReadTextFile(row[3]) : QString();
    auto keepFile = [&] {
        if (isBlankText(text))
            row[3].clear();
        ArrayToFile(listModel(), shared().TempListFile);
        removeWorkingFile(workingFile);
        return WriteBackResult::Changed;
    };
    if (choice == SaveChoice::ToFile)
        return keepFile();
    // The comment moves into the list line; its file stays on disk.
    return saveCommentInline(row, text, workingFile, keepFile);
}

WriteBackResult writeBackMedia(ListEntry& row, SaveChoice choice, EditedMedia media, const QString& workingFile)
{
    const bool sound = media == EditedMedia::Sound;
    const QString kind = sound ? QStringLiteral(".WAV") : QStringLiteral(".MID");
    const bool remove = choice == SaveChoice::Delete;

    // The main file or the companion was edited in place.
    for (int column : {0, 1}) {
        if (pathContains(row[column], kind)) {
            if (remove)
                row[column].clear();
            ArrayToFile(listModel(), shared().TempListFile);
            return WriteBackResult::Changed;
        }
    }

    if (remove) {
        row[1].clear();
        ArrayToFile(listModel(), shared().TempListFile);
        removeWorkingFile(workingFile);
        return WriteBackResult::Changed;
    }

    const std::optional<QString> target = fileBesideMedia(row[0], sound ? QStringLiteral(".wav") : QStringLiteral(".mid"));
    if (!target) {
        messages().message(noResultNameMessage());
        return WriteBackResult::Unchanged;
    }
    const QByteArray result = readBytes(workingFile);
    if (!(sound ? isRecordedWave(result) : isMidiFile(result))) {
        messages().message(sound ? QStringLiteral("録音されたサウンドがありません。\r\nサウンドプログラムで ") + workingFile +
                                       QStringLiteral(" に上書き保存してから、もう一度実行してください。")
                                 : QStringLiteral("MIDIファイルがありません。\r\nMIDIプログラムで ") + workingFile +
                                       QStringLiteral(" として上書き保存してから、もう一度実行してください。"));
        return WriteBackResult::Unchanged;
    }
    return storeResult(row, 1, *target, [&] { return writeWholeFile(*target, result); }, workingFile);
}

} // namespace vt
