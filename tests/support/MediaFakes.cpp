/*
 * Implements the media test doubles. FakeMediaPlayer records each request and passes back-end
 * events to its SourceTracker. Each Scoped type copies the current mediaServices(), replaces one
 * entry with its fake, and puts the copy back in its destructor.
 */
#include "support/MediaFakes.h"

#include <QWidget>

#include "engine/MediaDisplay.h"

namespace vt {

void FakeMediaPlayer::open(const QString& virtualPath)
{
    calls << QStringLiteral("open ") + virtualPath;
    opened << virtualPath;
    source_ = virtualPath;
    tracker.opened();
    // An empty path leaves the fake not playing.
    playing = !virtualPath.isEmpty();
}

void FakeMediaPlayer::finish(std::uint64_t serial)
{
    // serial 0 stands for the source opened last. An older serial lets a test send a late event
    // for a source already replaced, and playing is cleared only if the tracker then reports the
    // current source ended.
    tracker.reachedEnd(serial == 0 ? tracker.serial() : serial);
    if (tracker.ended())
        playing = false;
}

void FakeMediaPlayer::fail(std::uint64_t serial)
{
    tracker.failedToPlay(serial == 0 ? tracker.serial() : serial);
    if (tracker.failed())
        playing = false;
}

void FakeMediaPlayer::setDuration(std::int64_t ms, std::uint64_t serial)
{
    tracker.lengthKnown(serial == 0 ? tracker.serial() : serial, ms);
}

// Each scope restores the whole table it copied, so scopes must end in reverse order. One ended
// out of order would also undo entries set after it.
ScopedFakeMediaPlayers::ScopedFakeMediaPlayers() : previous_(mediaServices())
{
    MediaServices services = previous_;
    services.player1 = &one;
    services.player2 = &two;
    setMediaServices(services);
}

ScopedFakeMediaPlayers::~ScopedFakeMediaPlayers()
{
    setMediaServices(previous_);
}

bool FakeWebBrowser::navigateLocal(const QString& virtualPath)
{
    // A path with no regular host file behind it is refused and logged under "refused".
    if (regularHostFile(virtualPath).isEmpty()) {
        calls << QStringLiteral("refused ") + virtualPath;
        return false;
    }
    calls << QStringLiteral("navigate ") + virtualPath;
    return true;
}

ScopedFakeWebBrowser::ScopedFakeWebBrowser() : previous_(mediaServices())
{
    MediaServices services = previous_;
    services.browser = &browser;
    setMediaServices(services);
}

ScopedFakeWebBrowser::~ScopedFakeWebBrowser()
{
    setMediaServices(previous_);
}

ScopedSoundPlayer::ScopedSoundPlayer(SoundPlayer* player) : previous_(mediaServices())
{
    MediaServices services = previous_;
    services.sound = player;
    setMediaServices(services);
}

ScopedSoundPlayer::~ScopedSoundPlayer()
{
    setMediaServices(previous_);
}

ScopedCdDeviceFactory::ScopedCdDeviceFactory(CdDeviceFactory factory) : previous_(mediaServices())
{
    MediaServices services = previous_;
    services.cdDevice = std::move(factory);
    setMediaServices(services);
}

ScopedCdDeviceFactory::~ScopedCdDeviceFactory()
{
    setMediaServices(previous_);
}

QStringList& displayCallLog()
{
    static QStringList log;
    return log;
}

QWidget* webPageViewIn(const QWidget* host)
{
    // findChildren searches at any depth, and inherits() compares by class name, so no web engine
    // header is needed.
    for (QWidget* child : host->findChildren<QWidget*>())
        if (child->inherits("QWebEngineView"))
            return child;
    return nullptr;
}

} // namespace vt
