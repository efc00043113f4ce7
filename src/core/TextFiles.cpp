#include "core/TextFiles.h"

#include <algorithm>
#include <cmath>

#include <QFile>
#include <QFileInfo>

#include "core/PathText.h"
#include "core/Shared.h"
#include "platform/Drives.h"
#include "platform/Services.h"
#include "platform/TextCodec.h"
#include "platform/WholeFile.h"

namespace vt {
namespace {

ReadProgressSink* progressSink = nullptr;

constexpr int kChunkLines = 50;
constexpr int kProgressWindowLine = 1000;

void reportProgress(const QString& text)
{
    if (progressSink)
        progressSink->setProgressText(text);
}

// The description of a failed open, as the run time words it.
QString openErrorText(const QString& host, const QFile& file)
{
    if (host.isEmpty())
        return QStringLiteral("パスが見つかりません。");
    const QFileInfo info(host);
    if (!info.exists())
        return QStringLiteral("ファイルが見つかりません。");
    if (info.isDir())
        return QStringLiteral("パス名が無効です。");
    if (file.error() == QFileDevice::PermissionsError || !info.isReadable())
        return QStringLiteral("書き込みできません。");
    // Only regular files are read: a pipe or a device would hold the reader up.
    if (!info.isFile())
        return QStringLiteral("ファイルが見つかりません。");
    return QStringLiteral("ファイルを読み込めません。");
}

// One beep and the reason, with the file it concerns.
void readFailed(const QString& description, const QString& path)
{
    Beep();
    messages().message(description + QStringLiteral("\r\n") + TrimCrLfNull(path));
}

double secondsNow()
{
    return static_cast<double>(clock().tickCount()) / 1000.0;
}

// Counts the seconds of a long wait for its question ("##0").
QString elapsedText(double seconds)
{
    return QString::number(static_cast<long long>(std::llround(seconds)));
}

} // namespace

void setReadProgressSink(ReadProgressSink* sink)
{
    progressSink = sink;
}

ReadProgressSink* readProgressSink()
{
    return progressSink;
}

bool WriteTextFile(const QString& text, const QString& path, WriteDurability durability)
{
    // The last line end is added to the bytes: a line end is the same two bytes in
    // either code page, and a long text is not copied for it.
    QByteArray bytes = textcodec::encodeFile(text);
    bytes.append("\r\n", 2);
    return writeWholeFile(TrimCrLfNull(path), bytes, durability);
}

QString writeFailedMessage(const QString& path)
{
    return QStringLiteral("ファイルを書き込めませんでした。ディスクがいっぱいか、フォルダーに書き込めません。"
                          "元のファイルはそのままです。")
        + QStringLiteral("\r\n") + TrimCrLfNull(path);
}

void reportWriteFailed(const QString& path, bool foreground)
{
    messages().message(writeFailedMessage(path), {}, foreground);
}

QString ReadTextFile(const QString& path, StopToken& stop)
{
    stop.clear();
    if (path.isEmpty())
        return {};

    const QString host = trimmedHostPath(path);
    QFile file(host);
    if (host.isEmpty() || !QFileInfo(host).isFile() || !file.open(QIODevice::ReadOnly)) {
        readFailed(openErrorText(host, file), path);
        return {};
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        file.close();
        readFailed(QStringLiteral("ファイルを読み込めません。"), path);
        return {};
    }
    file.close();

    QString text = textcodec::decodeFile(bytes);

    // Native counters: a long file is read whole, however many lines it has. The
    // lines are looked at where they lie in the text; only a text with a line end
    // other than CR LF is joined anew.
    LineCursor cursor(text);
    QStringView line;
    qsizetype count = 0;
    // Every line before the last one read ended with CR LF.
    bool crLfBeforeLast = true;
    for (;;) {
        const bool crLfSoFar = cursor.crLfOnly();
        if (!cursor.next(line))
            break;
        crLfBeforeLast = crLfSoFar;
        if (stop.requested())
            return {};
        clock().pumpEvents();
        ++count;
        if (count == kProgressWindowLine && progressSink)
            progressSink->showProgress();
        if (count % kChunkLines == 0)
            reportProgress(line.toString());
    }
    // The lines joined by CR LF are the text itself when each line ends with CR LF,
    // or all but a last one that has no line end.
    const bool lastEndless = !text.isEmpty() && text.back() != u'\r' && text.back() != u'\n';
    QString joined;
    if (cursor.crLfOnly() || (lastEndless && crLfBeforeLast)) {
        joined = std::move(text);
    } else {
        joined.reserve(text.size() + count + 2);
        LineCursor again(text);
        while (again.next(line)) {
            joined += line;
            joined += QStringLiteral("\r\n");
        }
    }

    // The joining of the chunks, with its progress numbers and its stop.
    const qsizetype chunks = count / kChunkLines + 1;
    for (qsizetype k = 1; k <= chunks; ++k) {
        reportProgress(QString::number(k * kChunkLines));
        if (stop.requested())
            return {};
        clock().pumpEvents();
    }

    if (joined.size() > 2 && joined.endsWith(QStringLiteral("\r\n")))
        joined.chop(2);
    return joined;
}

void WaitTime(double milliseconds)
{
    WaitTimeUnless(milliseconds, {});
}

bool WaitTimeUnless(double milliseconds, const std::function<bool()>& ended)
{
    Clock& c = clock();
    // A time that is no number is no wait; an enormous one is cut to a bound that
    // the tick arithmetic can hold.
    if (!std::isfinite(milliseconds))
        milliseconds = 0;
    milliseconds = std::min(milliseconds, 1e12);
    const std::int64_t end = c.tickCount() + static_cast<std::int64_t>(std::nearbyint(milliseconds));
    for (;;) {
        if (c.tickCount() >= end)
            return true;
        c.pumpEventsNow();
        // The condition is looked at right after the pump that may have changed it,
        // before the wait idles on, and after input handled while it idled.
        if (ended && ended())
            return false;
        if (c.idle(end) && ended && ended())
            return false;
    }
}

void WaitTime2(double milliseconds)
{
    WaitTime(milliseconds);
}

void WaitFileMade(const QString& path)
{
    const QString host = trimmedHostPath(path);
    auto sizeNow = [&host]() -> qint64 {
        const QFileInfo info(host);
        return info.exists() ? info.size() : -1;
    };
    double start = secondsNow();
    qint64 lastSize = sizeNow();
    for (;;) {
        WaitTime(10);
        const qint64 size = sizeNow();
        if (size == lastSize)
            return;
        lastSize = size;
        const double elapsed = secondsNow() - start;
        if (elapsed < 30)
            continue;
        const QString question = QStringLiteral("ファイル作成を待って") + elapsedText(elapsed)
            + QStringLiteral("秒経過しました。継続しますか？");
        if (!messages().askYesNo(question))
            return;
        start = secondsNow();
    }
}

void WaitFolderDeleted(const QString& path)
{
    double start = secondsNow();
    for (;;) {
        WaitTime(10);
        if (FolderExists(path) != True)
            return;
        const double elapsed = secondsNow() - start;
        if (elapsed < 30)
            continue;
        const QString question = QStringLiteral("フォルダーの削除を待って") + elapsedText(elapsed)
            + QStringLiteral("秒経過しました。継続しますか？");
        if (!messages().askYesNo(question))
            return;
        start = secondsNow();
    }
}

void BeepLong()
{
    for (int i = 0; i < 21; ++i)
        Beep();
}

} // namespace vt
