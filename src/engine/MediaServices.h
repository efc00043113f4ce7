#pragma once

#include "engine/CdDevice.h"

namespace vt {

class MediaPlayerControl;
class SoundPlayer;
class WebBrowserControl;

// The media the showing plays through: the two media players, the sound player,
// the web browser and the CD device of the CD window. The program leaves every
// member empty and gets the real ones, each made on first use; tests install their
// own here, as they install the platform's services.
struct MediaServices {
    MediaPlayerControl* player1 = nullptr;
    MediaPlayerControl* player2 = nullptr;
    SoundPlayer* sound = nullptr;
    WebBrowserControl* browser = nullptr;
    CdDeviceFactory cdDevice;
};

const MediaServices& mediaServices();
void setMediaServices(MediaServices replacement);

} // namespace vt
