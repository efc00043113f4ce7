/*
 * Saves images to host paths through the image writer, reads picture files scaled down to fit a
 * box, turns reader errors into messages, and builds a small HTML page around a media path. Saving
 * and loading trim the path and map it through the drive table before any disk access. Each
 * failure shows a message and returns false. A load that fails leaves the caller's image as it
 * was.
 */
#include "core/PictureCodecs.h"

#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>

#include "core/PathText.h"
#include "core/TextFiles.h"
#include "platform/Drives.h"
#include "platform/Services.h"
#include "platform/WholeFile.h"

namespace vt {
namespace {

// A value on the page: a plain path keeps its bytes; a path with a blank or a
// character that HTML gives a meaning is escaped and quoted, so that it stays one
// value and cannot open markup of its own.
QString pageValue(const QString& mediaPath)
{
    // A tab also makes a value need quoting.
    static const QString special = QStringLiteral(" \"'<>&");
    bool plain = true;
    for (QChar c : mediaPath) {
        if (special.contains(c) || c == u'\t') {
            plain = false;
            break;
        }
    }
    if (plain)
        return mediaPath;
    // toHtmlEscaped leaves the apostrophe alone, so it is escaped here. For example, C:\my
    // file.mov comes out as "C:\my file.mov" in double quotes.
    return u'"' + mediaPath.toHtmlEscaped().replace(u'\'', QStringLiteral("&#39;")) + u'"';
}

} // namespace

bool savePicture(const QImage& image, const QString& path, const char* format)
{
    const QString host = trimmedHostPath(path);
    if (host.isEmpty()) {
        messages().message(QStringLiteral("パスが見つかりません。"), QString(), false);
        return false;
    }
    if (image.isNull()) {
        messages().message(QStringLiteral("画像がありません。"), QString(), false);
        return false;
    }
    // The image is encoded into the writer's device and kept only once commit succeeds. When
    // encoding fails, cancel is called before the failure is reported.
    WholeFileWriter file(host);
    if (!file.open()) {
        reportWriteFailed(path, false);
        return false;
    }
    QImageWriter writer(file.device(), format);
    if (!writer.write(image)) {
        file.cancel();
        reportWriteFailed(path, false);
        return false;
    }
    if (!file.commit()) {
        reportWriteFailed(path, false);
        return false;
    }
    WaitFileMade(path);
    return true;
}

void applyPictureLimits()
{
    // The allocation limit is process-wide and holds for every image reader made afterwards.
    QImageReader::setAllocationLimit(kPictureAllocationLimitMB);
}

bool SavePictureJpg(const QImage& image, const QString& path)
{
    return savePicture(image, path, "jpg");
}

bool SavePicturePng(const QImage& image, const QString& path)
{
    return savePicture(image, path, "png");
}

bool SavePictureBmp(const QImage& image, const QString& path)
{
    return savePicture(image, path, "bmp");
}

// InvalidData, Unknown and any value not listed all reach the one general message below.
QString pictureReadError(QImageReader::ImageReaderError error)
{
    switch (error) {
    case QImageReader::FileNotFoundError:
        return QStringLiteral("ファイルが見つかりません。");
    case QImageReader::DeviceError:
        return QStringLiteral("ファイルを読み込めません。");
    case QImageReader::UnsupportedFormatError:
        return QStringLiteral("画像ファイルではないか、読み込めない形式です。");
    case QImageReader::InvalidDataError:
    case QImageReader::UnknownError:
        break;
    }
    return QStringLiteral("画像のデータが壊れているか、大きすぎて読み込めません。");
}

QSize fittedDecodeSize(QSize natural, QSize box)
{
    // An invalid or empty size on either side gives the natural size unchanged.
    if (!natural.isValid() || natural.isEmpty() || !box.isValid() || box.isEmpty())
        return natural;
    // A picture that already fits is never enlarged.
    if (natural.width() <= box.width() && natural.height() <= box.height())
        return natural;
    // The aspect ratio is kept: 4000x3000 into an 800x800 box gives 800x600. The 1x1 floor keeps a
    // thin side from reaching zero, so 10000x1 into 100x100 gives 100x1.
    return natural.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

void decodeToFit(QImageReader& reader, QSize box)
{
    // reader.size() is the stored size before any rotation, so the box is turned to match when a
    // 90-degree turn would be applied; 800x600 becomes 600x800.
    if (reader.autoTransform() && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        box.transpose();
    const QSize natural = reader.size();
    const QSize decode = fittedDecodeSize(natural, box);
    if (decode != natural)
        reader.setScaledSize(decode);
}

bool LoadPictureFile(const QString& path, QImage& picture, QSize fitWithin)
{
    const QString host = trimmedHostPath(path);
    QString reason;
    QImage read;
    if (host.isEmpty()) {
        reason = QStringLiteral("パスが見つかりません。");
    } else if (!QFileInfo(host).isFile()) {
        // Only regular files are read: a pipe or a device would hold the reader
        // up for good.
        reason = QStringLiteral("ファイルが見つかりません。");
    } else {
        QImageReader reader(host);
        // With auto-transform off, the picture is read in its stored orientation.
        reader.setAutoTransform(false);
        decodeToFit(reader, fitWithin);
        read = reader.read();
        if (read.isNull())
            reason = pictureReadError(reader.error());
    }
    if (!reason.isEmpty()) {
        // The message is the reason, then CR LF, then the path as given, trimmed.
        messages().message(reason + QStringLiteral("\r\n") + TrimCrLfNull(path), QString(), false);
        return false;
    }
    picture = read;
    return true;
}

QString movieWrapperPluginAddress()
{
    return QStringLiteral("http://www.apple.com/qtactivex/qtplugin.cab");
}

// Fixed lines joined by CR LF, with none after the last; the media path, passed through pageValue,
// is the only part that varies.
QString movieWrapperPageText(const QString& mediaPath)
{
    const QString dq = QStringLiteral("\"");
    const QStringList lines = {
        QStringLiteral("<HTML>"),
        QStringLiteral("<HEAD>"),
        QStringLiteral("<TITLE></TITLE>"),
        QStringLiteral("</HEAD>"),
        QStringLiteral("<BODY BGCOLOR=#000048>"),
        QStringLiteral("<BODY TOPMARGIN=0 MARGINHEIGHT=0 LEFTMARGIN=0 MARGINWIDTH=0 scroll=") + dq + "no" + dq + ">",
        QStringLiteral("<OBJECT CLASSID=") + dq + "clsid:02BF25D5-8C17-4B23-BC80-D3488ABDDC6B" + dq
            + " WIDTH=100% HEIGHT=100% CODEBASE=" + dq + movieWrapperPluginAddress() + dq + " scale=" + dq + "tofit"
            + dq + ">",
        QStringLiteral("<PARAM NAME=") + dq + "BgColor" + dq + " VALUE=" + dq + "#000048" + dq + ">",
        QStringLiteral("<param name=") + dq + "SRC" + dq + " value=" + pageValue(mediaPath) + ">",
        QStringLiteral("<PARAM name=") + dq + "AUTOPLAY" + dq + " VALUE=" + dq + "true" + dq + ">",
        QStringLiteral("<PARAM name=") + dq + "CONTROLLER" + dq + " VALUE=" + dq + "true" + dq + ">",
        QStringLiteral("</OBJECT>"),
        QStringLiteral("</BODY BGCOLOR>"),
        QStringLiteral("</BODY>"),
        QStringLiteral("</HTML>"),
    };
    return lines.join(QStringLiteral("\r\n"));
}

void MakeQuickTimeHtml(const QString& mediaPath, const QString& pagePath)
{
    WriteTextFile(movieWrapperPageText(mediaPath), pagePath);
}

} // namespace vt
