#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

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

// Reads the next entry's picture while the current one is shown.
//
// Rule: only the newest request matters. A new request replaces one that has not
// started and drops a picture read ahead for an older one; a decode already under
// way runs to its end (a decoder cannot be interrupted) and its picture is dropped
// when it no longer matches the newest request. At most one picture is kept, the
// one read for the newest request, and it is given away by take() (the viewer
// holds the current one), so the viewer and this reader hold two pictures at most.
// A picture is used only when the whole request matches: the same file, unchanged,
// for the same frame size and mode. A failed decode is not kept: the viewer reads
// the file itself and reports the failure. take() of the request being decoded
// waits for it, which is never longer than reading it again.
class PicturePrefetcher {
public:
    PicturePrefetcher() = default;
    ~PicturePrefetcher();
    PicturePrefetcher(const PicturePrefetcher&) = delete;
    PicturePrefetcher& operator=(const PicturePrefetcher&) = delete;

    void prefetch(const PictureRequest& request);
    // The picture read ahead for `request`, or nothing; whatever else is kept is dropped.
    std::optional<DecodedPicture> take(const PictureRequest& request);
    // Drops everything kept and every request not yet started.
    void clear();
    // Waits until no decode is under way or pending (benchmarks: the time the user
    // spends looking at a picture).
    void waitIdle();
    // Bytes of the picture kept.
    std::int64_t heldBytes() const;

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::thread worker_;
    bool stopping_ = false;
    std::optional<PictureRequest> pending_;
    std::optional<PictureRequest> running_;
    std::optional<PictureRequest> wanted_;
    std::optional<PictureRequest> keptFor_;
    DecodedPicture kept_;
};

// The one reader-ahead of the viewer.
PicturePrefetcher& picturePrefetcher();

} // namespace vt
