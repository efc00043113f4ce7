#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <QImage>
#include <QSize>
#include <QString>

namespace vt {

// Reading picture files for the viewer.
//
// A picture shown fitted into the frame at less than half its size is decoded at
// the size it is shown (the JPEG reader scales while it decodes, the PNG reader row
// by row), so a large photograph costs what the frame shows, not what the camera
// took. The natural-size mode decodes the whole picture. Pictures whose full decode
// would pass the allocation limit are refused before anything is decoded, whatever
// their format. Only regular files are read: a pipe or a device named like a
// picture would hold the reader up for good, so it counts as not found.

// What to read: a file (host path, with its size and time so that a file replaced
// in the meantime is read again) for a frame of `frame` pixels; an empty frame asks
// for the natural size.
struct PictureRequest {
    QString hostPath;
    std::int64_t fileSize = -1;
    std::int64_t modified = 0; // milliseconds since the epoch
    QSize frame;
    int twipsPerPixelX = 15;
    int twipsPerPixelY = 15;

    bool operator==(const PictureRequest&) const = default;
};

// A request for a virtual path; the file's identity is read now.
PictureRequest pictureRequest(const QString& virtualPath, QSize frame, int twipsPerPixelX, int twipsPerPixelY);

struct DecodedPicture {
    QImage image;       // null on failure
    QSize naturalSize;  // the picture's own pixel size (valid once the header was read)
    QString error;      // the reason to show on failure
    bool tooLarge = false; // refused for the allocation limit

    bool ok() const { return !image.isNull(); }
};

// The message for a picture whose full decode passes the allocation limit; empty
// when it is within it (or its size is unknown).
QString pictureLimitError(QSize naturalPixels);

// Decodes the file of a request: at the shown size when the frame shows it at less
// than half its size, else whole. Safe to call from any thread.
DecodedPicture decodePicture(const PictureRequest& request);

// Keeps the pictures around the one on screen: that picture, the one before it and
// the one after it, each decoded for the frame, so that a step either way finds its
// picture ready.
//
// Rule: only the newest call of keep() matters. It names the picture on screen and
// its neighbours, in the order they are read ahead (the next one first, as paging
// goes forward most of the time). Every kept picture that it does not name is
// dropped at once, and so is every read not yet started; a decode already under way
// runs to its end (a decoder cannot be interrupted) and its picture is dropped when
// the newest call does not name it. So at most three pictures are kept, and the one
// on screen is shared with the viewer, not copied: stepping on keeps the picture
// left behind, which is the neighbour of the new one. A picture is used only when
// the whole request matches: the same file, unchanged, for the same frame size and
// mode. A failed decode is not kept: the viewer reads the file itself and reports
// the failure. find() of the request being decoded waits for it, which is never
// longer than reading it again.
class PicturePrefetcher {
public:
    static constexpr int kMaxKept = 3;

    PicturePrefetcher() = default;
    ~PicturePrefetcher();
    PicturePrefetcher(const PicturePrefetcher&) = delete;
    PicturePrefetcher& operator=(const PicturePrefetcher&) = delete;

    // Keeps `picture` (when it is one) for `shown`, reads `neighbours` ahead in this
    // order, and drops everything else.
    void keep(const PictureRequest& shown, const DecodedPicture& picture, const std::vector<PictureRequest>& neighbours);
    // Reads one picture ahead, dropping everything else.
    void prefetch(const PictureRequest& request);
    // The picture kept or being read for `request`, or nothing; what is kept stays
    // kept. A read of it that has not started is dropped: the caller reads it now.
    std::optional<DecodedPicture> find(const PictureRequest& request);
    // Drops everything kept and every request not yet started.
    void clear();
    // Waits until no decode is under way or pending (benchmarks: the time the user
    // spends looking at a picture).
    void waitIdle();
    // Bytes and number of the pictures kept (the one on screen among them).
    std::int64_t heldBytes() const;
    int heldCount() const;

private:
    struct Kept {
        PictureRequest request;
        DecodedPicture picture;
    };

    void run();
    bool isWanted(const PictureRequest& request) const;
    const Kept* kept(const PictureRequest& request) const;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::thread worker_;
    bool stopping_ = false;
    std::deque<PictureRequest> pending_;
    std::optional<PictureRequest> running_;
    std::vector<PictureRequest> wanted_;
    std::vector<Kept> kept_;
};

// The one keeper of the viewer's pictures.
PicturePrefetcher& picturePrefetcher();

} // namespace vt
