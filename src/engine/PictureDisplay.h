#pragma once

#include <functional>

#include <QString>
#include <QtCore/qnamespace.h>

namespace vt {

class MainView;
struct KindFlags;

// Shows the current entry (column 0 of the current row of the list table) as a
// picture in the main window: the companion sound or music, the picture fitted into
// Picture1 or at its natural size with scroll bars (CheckOriginalSize), and the
// comment window. `kinds` are the main window's kind flags; the companion's
// classification is left in them (without KindWave and KindMidi) for the caller.
// A file that cannot be decoded leaves Picture2 empty and says so in a message.
void DisplayPicture(MainView& form, KindFlags& kinds);

// The same for the entry already on show, after the window was laid out anew: a
// file that cannot be read is not reported again, as the showing has said so.
void RedisplayPicture(MainView& form, KindFlags& kinds);

// Starts reading the picture at `path` (when it names one) for the frame as it is
// now, in the background, dropping whatever else was read ahead; a showing of it
// then takes it instead of reading the file. A list that is opened reads its
// first picture so while it is parsed and its preview waits for "start".
void readPictureAhead(MainView& form, const QString& path);

// Lays Picture2 out inside Picture1 for its present size: overflow, scroll-bar
// ranges and position, centring, the colour of CheckOriginalSize, and the
// large-picture test (LargePicture); shows Picture2. Never shows a bar.
void PrepareShow(MainView& form);
// The same on the loaded main window.
void PrepareShow();

// The variant the web display calls after sizing Picture2 to the frame: bar ranges
// in twips, each overflowing bar shown at once (unless automatic paging runs), and
// the large-picture test.
void SetScrollBars(MainView& form);

// The fitted layout: the picture shrunk into Picture1 (never enlarged) as a copy in
// Picture3; a picture smaller than the frame stays at its natural size.
void DisplayPictureFit(MainView& form);

// The natural-size layout: hides Picture3 and places the needed scroll bars along
// the frame, beside the panels or against the window's edges in the full display.
void ArrangeScrollBars(MainView& form);

// The change handlers of HScroll1 and VScroll1: the bar's value times the twips per
// pixel moves Picture2 left (up), its edge staying within -OverWidth (-OverHeight) ... 0.
void movePictureWithScrollBar(MainView& form, Qt::Orientation orientation);

// Work the picture display hands to the rest of the main window. The media and
// comment modules install these; an empty one is skipped.
struct PictureDisplayHooks {
    // Stops and hides every other medium before a picture is shown ("PIC").
    std::function<void(const QString& tag)> clearDisplay;
    // Plays a WAV file asynchronously, cutting off a sound still playing.
    std::function<void(const QString& path)> playWave;
    // Hides the companion music player; then opens a file in it, which starts playing.
    std::function<void()> hideMusicPlayer;
    std::function<void(const QString& path)> openMusic;
    // Shows the comment window modeless, owned by the main window.
    std::function<void()> showComment;
};
PictureDisplayHooks& pictureDisplayHooks();

} // namespace vt
