/*
 * Builds requests that identify a file by its size and time, decodes them after a header-only size
 * check against the allocation limit, and keeps decoded pictures around the shown one in
 * PicturePrefetcher. The prefetcher shares one mutex and condition variable between its callers
 * and a single worker thread started on first need: keep() rewrites wanted_, kept_ and pending_,
 * run() takes pending_ from the front and decodes with the lock released, and find() and
 * waitIdle() wait on the same condition for running_ to change.
 */
#include "engine/PictureLoader.h"

#include <algorithm>

#include <QFileInfo>
#include <QImageReader>

#include "core/PictureCodecs.h"
#include "engine/PictureLayout.h"
#include "platform/Drives.h"
#include "platform/ProgramStates.h"

namespace vt {

PictureRequest pictureRequest(const QString& virtualPath, QSize frame, int twipsPerPixelX, int twipsPerPixelY)
{
    PictureRequest request;
    request.hostPath = toHostPath(virtualPath);
    request.frame = frame;
    request.twipsPerPixelX = twipsPerPixelX;
    request.twipsPerPixelY = twipsPerPixelY;
    // An empty path or a missing file leaves fileSize -1 and modified 0, so a file that appears
    // later makes a request that no longer matches.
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
    // An invalid size counts 0 bytes and passes, so a picture whose header cannot be read is not
    // refused here.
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
    // Only the header is read here, so the limit is tested before any pixel is decoded.
    const QSize natural = reader.size();
    result.naturalSize = natural;
    result.error = pictureLimitError(natural);
    result.tooLarge = !result.error.isEmpty();
    if (result.tooLarge)
        return result;
    // An empty frame is the natural-size mode and always decodes the whole picture.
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
    // When the header gave no size, the natural size is taken from what was decoded.
    if (!natural.isValid())
        result.naturalSize = result.image.size();
    return result;
}

PicturePrefetcher::~PicturePrefetcher()
{
    {
        std::lock_guard lock(mutex_);
        // The worker sees stopping_ only when it waits, so a decode under way finishes before
        // join() returns.
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

void PicturePrefetcher::keep(const PictureRequest& shown, const DecodedPicture& picture,
                             const std::vector<PictureRequest>& neighbours)
{
    {
        std::lock_guard lock(mutex_);
        // The shown request comes first and neighbours follow in order, skipping duplicates, up to
        // kMaxKept entries.
        wanted_.clear();
        wanted_.push_back(shown);
        for (const PictureRequest& request : neighbours) {
            if (static_cast<int>(wanted_.size()) < kMaxKept && !isWanted(request))
                wanted_.push_back(request);
        }
        std::erase_if(kept_, [&](const Kept& k) { return !isWanted(k.request); });
        if (picture.ok() && !kept(shown))
            kept_.push_back(Kept{shown, picture});
        pending_.clear();
        // Index 0 is the shown picture, never queued; a request already being decoded is not
        // queued again.
        for (std::size_t i = 1; i < wanted_.size(); ++i) {
            if (!kept(wanted_[i]) && running_ != wanted_[i])
                pending_.push_back(wanted_[i]);
        }
        // The worker is started once and then lives until the destructor, waiting for pending_
        // between decodes.
        if (!pending_.empty() && !worker_.joinable())
            worker_ = std::thread([this] { run(); });
    }
    changed_.notify_all();
}

void PicturePrefetcher::prefetch(const PictureRequest& request)
{
    // The empty request becomes the shown entry but, with no picture, is never kept, so only the
    // one neighbour is read.
    keep(PictureRequest{}, DecodedPicture{}, {request});
}

std::optional<DecodedPicture> PicturePrefetcher::find(const PictureRequest& request)
{
    std::unique_lock lock(mutex_);
    // Waiting while this very request is decoded means its result is kept (when wanted) before the
    // lookup.
    changed_.wait(lock, [&] { return running_ != request; });
    // Removing it from pending_ stops the worker from decoding what the caller now reads itself.
    std::erase(pending_, request);
    if (const Kept* k = kept(request))
        return k->picture;
    return std::nullopt;
}

void PicturePrefetcher::clear()
{
    // A decode under way is not stopped; with wanted_ empty its picture is dropped when it ends.
    std::lock_guard lock(mutex_);
    pending_.clear();
    wanted_.clear();
    kept_.clear();
}

void PicturePrefetcher::waitIdle()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return pending_.empty() && !running_; });
}

std::int64_t PicturePrefetcher::heldBytes() const
{
    std::lock_guard lock(mutex_);
    std::int64_t bytes = 0;
    for (const Kept& k : kept_)
        bytes += k.picture.image.sizeInBytes();
    return bytes;
}

int PicturePrefetcher::heldCount() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(kept_.size());
}

bool PicturePrefetcher::isWanted(const PictureRequest& request) const
{
    // Requests compare on every field, so the same file in another frame size or mode is a
    // different entry.
    return std::find(wanted_.begin(), wanted_.end(), request) != wanted_.end();
}

const PicturePrefetcher::Kept* PicturePrefetcher::kept(const PictureRequest& request) const
{
    const auto found = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.request == request; });
    return found == kept_.end() ? nullptr : &*found;
}

void PicturePrefetcher::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
        if (stopping_)
            return;
        // Setting running_ before unlocking lets keep() skip this request and find() wait for it.
        running_ = pending_.front();
        pending_.pop_front();
        const PictureRequest request = *running_;
        lock.unlock();
        DecodedPicture picture = decodePicture(request);
        lock.lock();
        // keep() may have run during the decode, so the result is kept only if the newest wanted
        // list still names it.
        if (isWanted(request) && picture.ok() && !kept(request))
            kept_.push_back(Kept{request, std::move(picture)});
        running_.reset();
        // Wakes find() and waitIdle() callers waiting on running_.
        changed_.notify_all();
    }
}

PicturePrefetcher& picturePrefetcher()
{
    return programStates().get<PicturePrefetcher>();
}

} // namespace vt
