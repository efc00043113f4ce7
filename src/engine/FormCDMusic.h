#pragma once

#include <cstdint>
#include <memory>

#include <QString>
#include <QWidget>

#include "platform/FormRegistry.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vt {

// Plays the CD entry at `path` in the CD window: the window is shown owned by the
// main window, the CD device is stopped and opened anew on the entry, and the
// track that the entry's name gives ("Track03.cda" gives 3) is stepped to and
// played. A name without a track leaves the device open and stopped.
void playCdEntry(const QString& path);

// The track a CD entry's name gives: the number between the first "TRACK" (upper
// case, as written) and the next ".CDA" after it; 0 when the name has no "TRACK",
// no ".CDA" after it, or no number between them.
std::int16_t GetTrackFromName(const QString& name);

class CdDevice;

// The CD device control of the CD window: a device type and a file name, commands
// given as texts ("Open", "Close", "Stop", "Prev", "Next", "Pause", "Play"), the
// current track, and buttons of its own for Prev, Next, Play, Pause and Stop. Each
// command has taken effect when it returns. Commands without an open device, and
// texts it does not know, are passed over without a word.
class CdControl : public QWidget {
    Q_OBJECT
public:
    explicit CdControl(QWidget* parent = nullptr);
    ~CdControl() override;

    QString DeviceType;
    QString FileName;

    // Sends one command.
    void setCommand(const QString& command);
    // The track the disc stands at (0 without a disc), and the number of tracks.
    int Track() const;
    int Tracks() const;
    // The number of the disc's first track (1 on almost every disc; 0 without one).
    int FirstTrack() const;
    bool isOpen() const;

    // Playing stops at the end of each track when set.
    void setStopAfterTrack(bool stop);

    CdDevice* device() const { return device_.get(); }

    QPushButton* PrevButton = nullptr;
    QPushButton* NextButton = nullptr;
    QPushButton* PlayButton = nullptr;
    QPushButton* PauseButton = nullptr;
    QPushButton* StopButton = nullptr;

signals:
    // After every command, so that the window can show the disc's state.
    void commandDone(const QString& command);

private:
    void updateButtons();

    std::unique_ptr<CdDevice> device_;
    bool stopAfterTrack_ = false;
};

// The CD window: the CD device control, the wanted track and the disc's track
// count, and the button that steps the disc to the wanted track and plays it. It
// keeps itself at the top-left corner of the screen at one fixed size.
class FormCDMusic : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormCDMusic";
    FormCDMusic();

    CdControl* MMControl1 = nullptr;
    QLineEdit* TextMyTrack = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* TextTotalTrack = nullptr;
    QPushButton* CommandSetTrack = nullptr;
    QCheckBox* CheckOneMusic = nullptr;

    // Steps the disc to the track in TextMyTrack and plays it. A wanted track
    // outside the disc is refused with a beep and nothing plays.
    void CommandSetTrack_Click();
    void Form_Resize();
    void Form_Unload(int& cancel) override;

    // True while CommandSetTrack_Click steps the disc.
    bool stepping() const { return stepping_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The wanted track as TextMyTrack reads now: blanks at both ends removed, the
    // number it begins with, rounded to 16 bits; 0 for anything else.
    std::int16_t wantedTrack() const;

    bool stepping_ = false;
    bool placing_ = false;
};

} // namespace vt
