#pragma once

#include <functional>

#include <QtGlobal>

class QObject;
class QString;
class QUrl;
class QWidget;

namespace vt {

// What the media module (src/media, a shared library of its own) offers the
// engine: the media framework's players and video widgets, and the WAV decoder.
// Linked into the program, the media framework's libraries (with the sound server
// client and the network library they bring) are mapped and relocated at every
// start; kept in a module that the engine loads the first time a sound, a piece
// of music, a video or a CD track plays, a start that plays nothing pays for none
// of it.

// One media player with its audio output.
class MediaBackend {
public:
    virtual ~MediaBackend() = default;

    // The player as an object: it goes with the owner it was made for, and the
    // engine watches it through this.
    virtual QObject* object() = 0;

    // Opens the source anew, even when it is the one set before: the player then
    // reports `loaded` or `failed` once it has opened it. Between the two, the
    // player is opening, and its decoder's own threads may still be setting up
    // the streams: nothing else may be asked of it meanwhile (GuardedPlayer,
    // engine/GuardedPlayer.h, keeps to that), nor may it be deleted.
    virtual void setSource(const QUrl& url) = 0;
    virtual bool hasSource() const = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    // The picture goes to `video`, a widget made by MediaModule::createVideoWidget,
    // or nowhere for nullptr.
    virtual void setVideoOutput(QWidget* video) = 0;
    // The source opened last has a picture stream, and a picture of it has reached
    // the video output: the media framework gives a picture up for good when the
    // program's thread answers its start late (more than a second) several times in
    // a row, and plays on without it or fails.
    virtual bool hasVideo() const = 0;
    virtual bool pictureShown() const = 0;

    // What the player reports, each called on the interface thread as it happens.
    // Any of them may be replaced while one of them runs; the player itself must
    // not be deleted from inside one of them.
    std::function<void()> loaded;                 // the source is open and can play
    std::function<void()> ended;                  // the source played to its end
    std::function<void()> failed;                 // the source cannot be played
    std::function<void(qint64 ms)> lengthKnown;   // the source's length, when known
};

class MediaModule {
public:
    virtual ~MediaModule() = default;

    // A new player, deleted with `owner` (or by the caller, for no owner).
    virtual MediaBackend* createPlayer(QObject* owner) = 0;
    // A video widget in `parent`, for MediaBackend::setVideoOutput.
    virtual QWidget* createVideoWidget(QWidget* parent) = 0;
    virtual void setVideoFullScreen(QWidget* video, bool fullScreen) = 0;
    // Calls `ready(true)` (at once, or later while `context` lives) once the video
    // widget has painted for the first time, or `ready(false)` at once when it is
    // hidden. Its first paint makes the widget's OpenGL contexts and those of the
    // media framework (seconds, with software OpenGL on a loaded machine) and
    // replaces the framework's picture sink by one that draws with them: a picture
    // that starts meanwhile waits for the program's thread, which the framework
    // gives up on after a second, and after a few such tries its picture never
    // starts.
    virtual void whenVideoReady(QWidget* video, QObject* context, std::function<void(bool painted)> ready) = 0;
    // Mono ADPCM WAV decoded to 16-bit PCM (see decodeAdpcmWave, SoundPlayer.h).
    virtual bool decodeAdpcmWave(const QString& hostPath, const QString& targetHostPath) = 0;
};

// The module's one entry point, found by kMediaModuleEntry in kMediaModuleName. The
// module lives as long as the program.
using MediaModuleEntry = MediaModule* (*)();
inline constexpr char kMediaModuleName[] = "vellumtrove_media";
inline constexpr char kMediaModuleEntry[] = "vt_media_module";

} // namespace vt
