#include "core/ListReader.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/CommandVocabulary.h"
#include "core/ListModel.h"
#include "core/ListParse.h"
#include "core/Pacing.h"
#include "core/PathText.h"
#include "core/PlaceholderDrives.h"
#include "core/SettingsFiles.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "platform/Drives.h"
#include "platform/ProgramStates.h"
#include "platform/Services.h"
#include "platform/TextCodec.h"
#include "platform/Values.h"
#include "platform/WholeFile.h"

namespace vt {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Progress: a line of the list on every 50th line; the window itself only once a
// list reaches its 1000th kept line.
constexpr qsizetype kProgressEvery = 50;
constexpr qsizetype kProgressWindowLine = 1000;

// The progress window's text, at most every kProgressIntervalMs: a text offered
// sooner is dropped, as the window could not show it for longer than a frame.
class ProgressText {
public:
    explicit ProgressText(ReadProgressSink* sink)
        : paced_([sink](const QString& text) {
              if (sink)
                  sink->setProgressText(text);
          })
    {
    }

    void offer(const QString& text) { paced_.offer(text); }

private:
    PacedProgress paced_;
};

} // namespace

// One open of a list. A newer open that accepts its list while this one is on the
// stack (it ran inside this one's event pump) supersedes it: this one then ends at
// its next step without touching anything.
class OpenRun {
public:
    OpenRun() : seen_(listReader().accepted) { ++listReader().openDepth; }
    ~OpenRun() { --listReader().openDepth; }
    OpenRun(const OpenRun&) = delete;
    OpenRun& operator=(const OpenRun&) = delete;

    void accept() { seen_ = ++listReader().accepted; }
    bool superseded() const { return listReader().accepted != seen_; }

private:
    std::uint64_t seen_;
};

namespace {

enum class PassEnd { Done, Stopped, StoppedInJoin, Superseded };

// Runs the event pump on the paced budget (core/Pacing.h: at the first line, then
// every kPumpIntervalMs of work, or every kPumpStride lines while the clock stands
// still), and tells whether the work may go on: not after a stop request, nor once
// a newer open has taken over. Pumping per line, or per handful of lines, cost a
// long list more than reading it.
class StepPump {
public:
    StepPump(const StopToken& stop, const OpenRun* run) : stop_(stop), run_(run) {}

    PassEnd step()
    {
        if (!pace_.step())
            return PassEnd::Done;
        return check();
    }

    PassEnd pumpNow()
    {
        clock().pumpEventsNow();
        return check();
    }

    PassEnd check() const
    {
        if (stop_.requested())
            return PassEnd::Stopped;
        if (run_ && run_->superseded())
            return PassEnd::Superseded;
        return PassEnd::Done;
    }

private:
    const StopToken& stop_;
    const OpenRun* run_;
    PacedPump pace_;
};

// Joining the lines into one text. Long lists show it as a last progress step (the
// number of lines, counted in fifties), followed by the stop check and the event
// pump; the join itself is one quick step.
PassEnd joinStep(qsizetype lines, const StopToken& stop, const OpenRun* run, ProgressText& progress)
{
    progress.offer(QString::number((lines / kProgressEvery + 1) * kProgressEvery));
    if (stop.requested())
        return PassEnd::StoppedInJoin;
    StepPump pump(stop, run);
    const PassEnd end = pump.pumpNow();
    return end == PassEnd::Stopped ? PassEnd::StoppedInJoin : end;
}

} // namespace

struct NormalizePass {
    // The kept lines after conversion. A line kept as it was read is a view into the
    // text read; only a line the pass changed (stripped, or a placeholder resolved)
    // has a string of its own, in `changed`. A long list so costs no allocation for
    // each line, and the parse reads the lines where they lie.
    std::vector<QStringView> lines;
    std::deque<QString> changed;
    // joinKeptLines(lines), when the pass ran to its end and the text read is not
    // already that text (see sameAsSource).
    QString text;
    PassEnd end = PassEnd::Done;
    bool progressShown = false;
    // Every kept line is non-empty and has no blank at its ends, nor a line break at
    // its end: the text is then the lines joined as they are, and the list text the
    // reader builds from them is that text with its line ends.
    bool plainLines = true;
    // The text read is exactly the kept lines, each followed by CR LF: every line
    // was kept and converted as it stood. The text is then not joined again (it is
    // the text read without its last line end) and text stays empty.
    bool sameAsSource = false;
};

namespace {

// The normal text of a pass over `source`.
QStringView normalTextOf(const NormalizePass& pass, const QString& source)
{
    return pass.sameAsSource ? QStringView(source).chopped(2) : QStringView(pass.text);
}

// The room left after the joined text for the list text's ending, so that the list
// text can be made from it in place.
const QString kListTextEnding = QStringLiteral("\r\n\r");

bool isPlainLine(QStringView line)
{
    if (line.isEmpty() || line.front() == u' ')
        return false;
    const QChar last = line.back();
    return last != u' ' && last != u'\r' && last != u'\n';
}

// joinKeptLines, with room for `spare` more characters after the text. Plain lines
// need no stripping, and are joined straight into a text of the right size.
QString joinWithRoom(const std::vector<QStringView>& lines, bool plain, qsizetype spare)
{
    if (!plain || lines.empty()) {
        QStringList copies;
        copies.reserve(static_cast<qsizetype>(lines.size()));
        for (const QStringView line : lines)
            copies << line.toString();
        return joinKeptLines(copies);
    }
    qsizetype size = kCrLf.size() * static_cast<qsizetype>(lines.size() - 1);
    for (const QStringView line : lines)
        size += line.size();
    QString text;
    text.reserve(size + spare);
    for (const QStringView line : lines) {
        if (!text.isEmpty())
            text += kCrLf;
        text += line;
    }
    return text;
}

// What one walk over the whole text read tells the normalise pass before it starts.
struct WholeTextTests {
    // The placeholder resolution leaves every line as it is (leavesLinesAlone).
    bool leavesAlone = false;
    // A NUL character stands somewhere in the text.
    bool mayHoldNul = true;
};

WholeTextTests wholeTextTests(QStringView text)
{
    return {leavesLinesAlone(text), text.contains(QChar(0))};
}

// The same tests on the bytes of a list read as ASCII, whose text holds one character
// for each byte: half the memory to walk.
WholeTextTests wholeTextTests(const QByteArray& ascii)
{
    return {leavesLinesAlone(QLatin1StringView(ascii)), ascii.contains('\0')};
}

// The normalise pass over the lines of a list, with progress, stop and pump. The
// kept lines are views into `text`, which must outlive the pass.
NormalizePass normalizeLines(QStringView text, const WholeTextTests& tests, const StopToken& stop, const OpenRun* run,
                             ReadProgressSink* sink)
{
    NormalizePass pass;
    StepPump pump(stop, run);
    ProgressText progress(sink);
    std::vector<QStringView>& kept = pass.lines;
    // About one line for every 32 characters of a list: enough room for the lines of
    // a usual list without growing, little waste for a list of long lines.
    kept.reserve(static_cast<std::size_t>(text.size() / 32 + 1));
    // Most lists hold no placeholder drive at all: one walk over the whole text then
    // stands for the resolution of every line that is kept as it is.
    const bool convertKept = !tests.leavesAlone;
    const bool mayHoldNul = tests.mayHoldNul;
    LineCursor cursor(text);
    QStringView raw;
    bool unchanged = true;
    while (cursor.next(raw)) {
        pass.end = pump.step();
        if (pass.end != PassEnd::Done)
            return pass;
        if (isKeptAsIs(raw, mayHoldNul)) {
            QStringView line = raw;
            if (convertKept) {
                const QString copy = raw.toString();
                QString converted = ConvertForcedDrive(copy);
                // ConvertForcedDrive hands back the line itself when it leaves it
                // alone.
                if (converted.constData() != copy.constData() || converted.size() != copy.size()) {
                    unchanged = false;
                    line = pass.changed.emplace_back(std::move(converted));
                }
            }
            kept.push_back(line);
        } else {
            unchanged = false;
            if (raw.isEmpty())
                continue;
            const std::optional<QString> stripped = keptListLine(raw.toString());
            if (!stripped)
                continue;
            kept.push_back(pass.changed.emplace_back(ConvertForcedDrive(*stripped)));
        }
        pass.plainLines = pass.plainLines && isPlainLine(kept.back());
        const qsizetype count = static_cast<qsizetype>(kept.size());
        if (count == kProgressWindowLine) {
            if (sink)
                sink->showProgress();
            pass.progressShown = true;
        }
        if (count % kProgressEvery == 0)
            progress.offer(kept.back().toString());
    }
    const qsizetype count = static_cast<qsizetype>(kept.size());
    pass.end = joinStep(count, stop, run, progress);
    pass.sameAsSource = unchanged && cursor.crLfOnly() && count > 0;
    if (pass.end == PassEnd::Done && !pass.sameAsSource)
        pass.text = joinWithRoom(kept, pass.plainLines, kListTextEnding.size());
    return pass;
}

const QString kMissingList = QStringLiteral("リストファイルが見つかりません。");
const QString kUnreadableList = QStringLiteral("リストファイルを読み込めません。");

QString refusalText(const QString& path, const QString& reason)
{
    return reason + kCrLf + TrimCrLfNull(path);
}

// The bytes of the list file; nothing, and the message that says why, when there
// are none to read.
std::optional<QByteArray> readListBytes(const QString& path, QString& refusal)
{
    const QString host = trimmedHostPath(path);
    const QFileInfo info(host);
    if (host.isEmpty() || !info.exists()) {
        refusal = refusalText(path, kMissingList);
        return std::nullopt;
    }
    QFile file(host);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        refusal = refusalText(path, kUnreadableList);
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        refusal = refusalText(path, kUnreadableList);
        return std::nullopt;
    }
    return bytes;
}

// The text of ASCII bytes, as decodeFile reads them (every byte one character), with
// room for `room` more characters: the list text is the text read with one more
// character when the list is in normal form.
QString asciiTextWithRoom(const QByteArray& bytes, qsizetype room)
{
    QString text;
    text.reserve(bytes.size() + room);
    text.append(QLatin1StringView(bytes));
    return text;
}

// True when the list's own bytes are what writing its normal form would give: its
// text is already in normal form (as the program writes lists: stripped lines, no
// empty ones, CR LF after each) and it was read as CP932 or plain ASCII without a
// damaged byte. Encoding the text again would give the same text at several times
// the cost of reading it.
bool isInNormalForm(bool cp932, const QString& decoded, QStringView normalText)
{
    // A normal text that is the start of the text read needs no comparing.
    if (!cp932 || decoded.size() != normalText.size() + 2 || !decoded.endsWith(kCrLf))
        return false;
    return normalText.data() == decoded.constData() || QStringView(decoded).first(normalText.size()) == normalText;
}

// The working copy: the normalised text; the list's own bytes when they are that
// text already, or when it kept no line (an empty list is not rewritten). Every open
// makes it again from the list, so it is a scratch copy, not synced to the disk.
// False when it could not be written; the old working copy is then whole.
bool writeWorkingCopy(const QString& workingCopy, const NormalizePass& pass, const QByteArray& source, bool cp932,
                      const QString& decoded)
{
    const QString dataHost = toHostPath(shared().DataDir);
    if (!dataHost.isEmpty())
        QDir().mkpath(dataHost);
    if (pass.lines.empty() || isInNormalForm(cp932, decoded, normalTextOf(pass, decoded)))
        return writeWholeFile(workingCopy, source, WriteDurability::Scratch);
    return WriteTextFile(normalTextOf(pass, decoded).toString(), workingCopy, WriteDurability::Scratch);
}

} // namespace

ListReaderState& listReader()
{
    return programStates().get<ListReaderState>();
}

QString workingListPath()
{
    return dataFilePath(u"TempList.Lst");
}

qsizetype NormalizeListFile(const QString& path, StopToken& stop)
{
    // A stop request left over from an earlier operation must not end this one.
    stop.clear();
    if (FileExists(path) != True)
        return 0;
    QFile file(trimmedHostPath(path));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray bytes = file.readAll();
    file.close();

    const textcodec::DecodedFile read = textcodec::decodeFileWithForm(bytes);
    const QString& decoded = read.text;
    ReadProgressSink* sink = readProgressSink();
    const NormalizePass pass = normalizeLines(decoded, wholeTextTests(decoded), stop, nullptr, sink);
    const qsizetype count = static_cast<qsizetype>(pass.lines.size());
    if (pass.end == PassEnd::Stopped)
        return 0;
    if (pass.end == PassEnd::StoppedInJoin)
        return count;
    // A file in normal form already would be written again byte for byte.
    if (count > 0 && isInNormalForm(read.cp932, decoded, normalTextOf(pass, decoded))) {
        if (sink)
            sink->closeProgress();
    } else if (count > 0) {
        // Only working copies are normalised: the program makes them again at every use.
        WriteTextFile(normalTextOf(pass, decoded).toString(), path, WriteDurability::Scratch);
        if (sink)
            sink->closeProgress();
        WaitFileMade(path);
    }
    return count;
}

ListOpen::ListOpen(ListReadSink& sink, StopToken& stop) : sink_(sink), stop_(stop), run_(std::make_unique<OpenRun>()) {}

ListOpen::~ListOpen() = default;

bool ListOpen::ended() const
{
    return run_->superseded() || sink_.windowGone();
}

ListOpen::ReadEnd ListOpen::read(const QString& path)
{
    path_ = path;

    // A stop request left over from an earlier operation must not end this one.
    stop_.clear();
    noteProgramDrive();

    // Read and normalise the list before anything changes: a list that cannot be
    // read, that is stopped or that is too long leaves everything as it was.
    std::optional<QByteArray> bytes = readListBytes(path, refusal_);
    if (!bytes)
        return refusal_.startsWith(kMissingList) ? ReadEnd::Missing : ReadEnd::Unreadable;
    bytes_ = std::move(*bytes);
    WholeTextTests tests;
    if (!bytes_.isEmpty() && textcodec::isAsciiBytes(bytes_)) {
        decoded_ = asciiTextWithRoom(bytes_, 1);
        cp932_ = true;
        tests = wholeTextTests(bytes_);
    } else {
        textcodec::DecodedFile decoded = textcodec::decodeFileWithForm(bytes_);
        decoded_ = std::move(decoded.text);
        cp932_ = decoded.cp932;
        tests = wholeTextTests(decoded_);
    }
    pass_ = std::make_unique<NormalizePass>(normalizeLines(decoded_, tests, stop_, run_.get(), &sink_));
    if (pass_->end != PassEnd::Done) {
        if (pass_->end != PassEnd::Superseded && pass_->progressShown)
            sink_.closeProgress();
        return pass_->end == PassEnd::Superseded ? ReadEnd::Superseded : ReadEnd::Stopped;
    }
    const qsizetype count = static_cast<qsizetype>(pass_->lines.size());
    if (count >= kListRefusalCount) {
        if (pass_->progressShown)
            sink_.closeProgress();
        refusal_ = tooManyEntriesMessage(count);
        return ReadEnd::TooLong;
    }
    return ReadEnd::Read;
}

bool ListOpen::accept()
{
    // The working copy comes first: a list whose copy cannot be written (a full
    // disk, a data folder that takes no files) is not opened, and the list loaded
    // before stays. The window part shows refusal(), which names the file.
    const QString workingCopy = workingListPath();
    if (!writeWorkingCopy(workingCopy, *pass_, bytes_, cp932_, decoded_)) {
        sink_.closeProgress();
        refusal_ = writeFailedMessage(workingCopy);
        notWritten_ = true;
        return false;
    }

    // The list is accepted: from here on it replaces the previous one.
    run_->accept();
    DirecData().LastListFile = fixedText(path_, kPathFieldWidth);
    WaitFileMade(workingCopy);
    // Every step that may run the event pump (waits, message boxes, other windows'
    // handlers) is followed by this check.
    return !ended();
}

QString ListOpen::firstEntryPath() const
{
    if (!pass_)
        return QString();
    for (const QStringView line : pass_->lines) {
        // The path is the text before the line's first block, whatever the block
        // words: the words in force now read it as parse() will.
        if (!isListCommentLine(line))
            return ListLineParser(blockWordsInForce()).parse(line).row[0];
    }
    return QString();
}

bool ListOpen::parse()
{
    SharedState& s = shared();
    const std::vector<QStringView>& lines = pass_->lines;
    const qsizetype count = static_cast<qsizetype>(lines.size());

    ListModel& list = listModel();
    // The rows of the list before lend their strings to the new entries; what is
    // left of them goes when the parse ends, however it ends.
    struct RecycledRows {
        std::vector<ListEntry> rows;
        ~RecycledRows() { listModel().recycleRows(std::move(rows)); }
    } previousTable{list.resetTable(static_cast<std::size_t>(count) + 1)};
    std::vector<ListEntry>& previous = previousTable.rows;
    WaitTime(100);
    if (ended())
        return false;

    SetCommandWords(listLanguageFor(normalTextOf(*pass_, decoded_)));
    // Reading the working copy starts with the stop request cleared.
    stop_.clear();
    s.TempListFile = workingListPath();
    itemCount_ = 0;
    list.setRowsRead(0);

    const ListLineParser parser(blockWordsInForce());
    // The list text: every non-empty line stripped of its blanks, followed by CR LF.
    // Plain lines are that already, and the text holds them joined: the list text is
    // then made from it at the end instead of line by line.
    const bool listTextFromText = pass_->plainLines && count > 0;
    QString listText;
    if (!listTextFromText)
        listText.reserve(pass_->text.size() + count * 2);
    qsizetype shownLines = 0;
    MissingEndWords missing;
    StepPump pump(stop_, run_.get());
    ProgressText progress(&sink_);
    for (qsizetype i = 0; i < count; ++i) {
        // A stop keeps the rows read so far and leaves the window alone.
        if (pump.step() != PassEnd::Done || sink_.windowGone())
            return false;
        const QStringView line = lines[static_cast<std::size_t>(i)];
        list.HasWith = False;
        list.HasComment = False;
        if (!isListCommentLine(line)) {
            // Every line of the list has its row: the count never passes the lines.
            const auto row = static_cast<std::size_t>(++itemCount_);
            ListEntry& entry = list.FileData[row];
            if (row < previous.size())
                entry = std::move(previous[row]);
            const ListLineMarks marks = parser.parseInto(line, entry);
            list.HasWith = truth(marks.hasWith);
            list.HasComment = truth(marks.hasComment);
            list.setRowsRead(itemCount_);
            if (!marks.missingEndWord.isEmpty() && missing.note(itemCount_, marks.missingEndWord)) {
                sink_.showMessage(marks.missingEndWord);
                if (ended())
                    return false;
            }
        }
        if (!line.isEmpty()) {
            if (!listTextFromText) {
                listText += stripBlankEnds(line);
                listText += kCrLf;
            }
            if (++shownLines % kProgressEvery == 0)
                progress.offer(line.toString());
        }
    }
    if (joinStep(shownLines, stop_, run_.get(), progress) != PassEnd::Done || sink_.windowGone())
        return false;
    if (const QString further = missing.furtherMessage(); !further.isEmpty()) {
        sink_.showMessage(further);
        if (ended())
            return false;
    }
    // The kept lines are views into the text read, which may now move into the list
    // text and grow: they are not looked at again.
    pass_->lines.clear();
    if (listTextFromText && pass_->sameAsSource) {
        // The text read is the normal text followed by CR LF.
        decoded_ += u'\r';
        listReader().listText = std::move(decoded_);
    } else if (listTextFromText) {
        pass_->text += kListTextEnding;
        listReader().listText = std::move(pass_->text);
    } else {
        listReader().listText = stripBlanks(listText) + u'\r';
    }
    return true;
}

} // namespace vt
