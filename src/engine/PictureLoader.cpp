#include "engine/PictureLoader.h"

#include <QFileInfo>
#include <QImageReader>

#include "core/PictureCodecs.h"
#include "engine/PictureLayout.h"
#include "platform/Drives.h"

namespace vt {

PictureRequest pictureRequest(const QString& virtualPath, QSize frame, int twipsPerPixelX, int twipsPerPixelY)
{
    PictureRequest request;
    request.hostPath = toHostPath(virtualPath);
    request.frame = frame;
    request.twipsPerPixelX = twipsPerPixelX;
    request.twipsPerPixelY = twipsPerPixelY;
    if (!request.hostPath.isEmpty()) {
        const QFileInfo info(request.hostPath);
        if (info.exists()) {
            request.fileSize = info.size();
            request.modified = info.lastModified().toMSecsSinceEpoch();
        }
    }
    return request;
}

QString pictureLimitError(QSize naturalPixels)
{
    if (decodedBytes(naturalPixels) <= static_cast<std::int64_t>(kPictureAllocationLimitMB) * 1024 * 1024)
        return QString();
    return QStringLiteral("画像が大きすぎて読み込めません。(%1 x %2)")
        .arg(naturalPixels.width())
        .arg(naturalPixels.height());
}

DecodedPicture decodePicture(const PictureRequest& request)
{
    DecodedPicture result;
    if (request.hostPath.isEmpty()) {
        result.error = QStringLiteral("パスが見つかりません。");
        return result;
    }
    if (!QFileInfo(request.hostPath).isFile()) {
        result.error = pictureReadError(QImageReader::FileNotFoundError);
        return result;
    }
    QImageReader reader(request.hostPath);
    // Pictures are shown as stored, as the other readers of the program read them.
    reader.setAutoTransform(false);
    const QSize natural = reader.size();
    result.naturalSize = natural;
    result.error = pictureLimitError(natural);
    result.tooLarge = !result.error.isEmpty();
    if (result.tooLarge)
        return result;
    if (natural.isValid() && !request.frame.isEmpty()) {
        const QSize shown =
            fittedPixelSize(natural, request.frame, request.twipsPerPixelX, request.twipsPerPixelY);
        const QSize decode = decodeSizeFor(natural, shown);
        if (decode != natural)
            reader.setScaledSize(decode);
    }
    result.image = reader.read();
    if (result.image.isNull()) {
        result.error = pictureReadError(reader.error());
        return result;
    }
    if (!natural.isValid())
        result.naturalSize = result.image.size();
    return result;
}

PicturePrefetcher::~PicturePrefetcher()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

void PicturePrefetcher::prefetch(const PictureRequest& request)
{
    {
        std::lock_guard lock(mutex_);
        wanted_ = request;
        if (keptFor_ == request || running_ == request || pending_ == request)
            return;
        keptFor_.reset();
        kept_ = DecodedPicture();
        pending_ = request;
        if (!worker_.joinable())
            worker_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

std::optional<DecodedPicture> PicturePrefetcher::take(const PictureRequest& request)
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return running_ != request; });
    std::optional<DecodedPicture> result;
    if (keptFor_ == request)
        result = std::move(kept_);
    keptFor_.reset();
    kept_ = DecodedPicture();
    pending_.reset();
    wanted_.reset();
    return result;
}

void PicturePrefetcher::clear()
{
    std::lock_guard lock(mutex_);
    pending_.reset();
    wanted_.reset();
    keptFor_.reset();
    kept_ = DecodedPicture();
}

void PicturePrefetcher::waitIdle()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !pending_ && !running_; });
}

std::int64_t PicturePrefetcher::heldBytes() const
{
    std::lock_guard lock(mutex_);
    return kept_.image.sizeInBytes();
}

void PicturePrefetcher::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || pending_.has_value(); });
        if (stopping_)
            return;
        running_ = std::move(pending_);
        pending_.reset();
        const PictureRequest request = *running_;
        lock.unlock();
        DecodedPicture picture = decodePicture(request);
        lock.lock();
        if (wanted_ == request && picture.ok()) {
            keptFor_ = request;
            kept_ = std::move(picture);
        }
        running_.reset();
        changed_.notify_all();
    }
}

PicturePrefetcher& picturePrefetcher()
{
    static PicturePrefetcher prefetcher;
    return prefetcher;
}

} // namespace vt
