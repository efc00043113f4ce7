#include "engine/FormCDMusic.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "core/PathText.h"
#include "core/TextFiles.h"
#include "engine/CdDevice.h"
#include "platform/Controls.h"
#include "platform/Services.h"
#include "platform/Values.h"

namespace vt {
namespace {

// The window's fixed place and size, in twips.
constexpr int kWindowWidth = 3645;
constexpr int kWindowHeight = 1260;


// The pause between two steps of the disc, so that a drive has settled on the
// new track before its position is read again.
constexpr double kStepWaitMs = 300;

std::int16_t toInt16(double value)
{
    std::int16_t result = 0;
    assignInt16(result, value);
    return result;
}

} // namespace

// ---------------------------------------------------------------------------
// The device control

CdControl::CdControl(QWidget* parent) : QWidget(parent)
{
    struct ButtonSpec {
        QPushButton** member;
        const char* caption;
        const char* command;
    };
    const ButtonSpec specs[] = {
        {&PrevButton, "|◀", "Prev"},
        {&NextButton, "▶|", "Next"},
        {&PlayButton, "▶", "Play"},
        {&PauseButton, "||", "Pause"},
        {&StopButton, "■", "Stop"},
    };
    int left = 0;
    constexpr int kButtonWidth = 420;
    constexpr int kButtonHeight = 375;
    for (const ButtonSpec& spec : specs) {
        auto* button = new QPushButton(QString::fromUtf8(spec.caption), this);
        button->setObjectName(QString::fromLatin1(spec.command) + QStringLiteral("Button"));
        button->setFocusPolicy(Qt::NoFocus);
        moveTwips(button, left, 0, kButtonWidth, kButtonHeight);
        left += kButtonWidth;
        const QString command = QString::fromLatin1(spec.command);
        connect(button, &QPushButton::clicked, this, [this, command] { setCommand(command); });
        *spec.member = button;
    }
    updateButtons();
}

CdControl::~CdControl() = default;

void CdControl::setCommand(const QString& command)
{
    const QString word = command.trimmed().toLower();
    if (word == QLatin1String("open")) {
        device_.reset();
        // Only the CD audio device type is known here.
        if (DeviceType.trimmed().compare(QLatin1String("CDAudio"), Qt::CaseInsensitive) == 0) {
            device_ = makeCdDevice(FileName);
            if (device_) {
                device_->setStopAfterTrack(stopAfterTrack_);
                device_->open();
            }
        }
    } else if (word == QLatin1String("close")) {
        device_.reset();
    } else if (device_) {
        if (word == QLatin1String("stop"))
            device_->stop();
        else if (word == QLatin1String("prev"))
            device_->prev();
        else if (word == QLatin1String("next"))
            device_->next();
        else if (word == QLatin1String("pause"))
            device_->pause();
        else if (word == QLatin1String("play"))
            device_->play();
    }
    updateButtons();
    emit commandDone(command.trimmed());
}

int CdControl::Track() const
{
    return device_ ? device_->currentTrack() : 0;
}

int CdControl::Tracks() const
{
    return device_ ? device_->trackCount() : 0;
}

int CdControl::FirstTrack() const
{
    return device_ ? device_->firstTrack() : 0;
}

bool CdControl::isOpen() const
{
    return device_ && device_->isOpen();
}

void CdControl::setStopAfterTrack(bool stop)
{
    stopAfterTrack_ = stop;
    if (device_)
        device_->setStopAfterTrack(stop);
}

void CdControl::updateButtons()
{
    const bool open = isOpen();
    for (QPushButton* button : {PrevButton, NextButton, PlayButton, PauseButton, StopButton})
        button->setEnabled(open);
}

// ---------------------------------------------------------------------------
// The window

FormCDMusic::FormCDMusic() : Form(QString::fromLatin1(kFormName))
{
    setWindowTitle(QStringLiteral("CD ミュージック"));

    MMControl1 = new CdControl(this);
    MMControl1->setObjectName(QStringLiteral("MMControl1"));
    moveTwips(MMControl1, 60, 60, 2100, 375);

    CheckOneMusic = new QCheckBox(QStringLiteral("一曲停止"), this);
    CheckOneMusic->setObjectName(QStringLiteral("CheckOneMusic"));
    moveTwips(CheckOneMusic, 2280, 90, 1305, 315);

    TextMyTrack = new QLineEdit(QStringLiteral("1"), this);
    TextMyTrack->setObjectName(QStringLiteral("TextMyTrack"));
    moveTwips(TextMyTrack, 60, 540, 495, 330);

    Label2 = new QLabel(QStringLiteral("/"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    moveTwips(Label2, 555, 570, 195, 270);

    TextTotalTrack = new QLineEdit(QStringLiteral("0"), this);
    TextTotalTrack->setObjectName(QStringLiteral("TextTotalTrack"));
    moveTwips(TextTotalTrack, 750, 540, 495, 330);

    CommandSetTrack = new QPushButton(QStringLiteral("トラック指定"), this);
    CommandSetTrack->setObjectName(QStringLiteral("CommandSetTrack"));
    moveTwips(CommandSetTrack, 1365, 510, 1680, 390);
    setBackColor(CommandSetTrack, kButtonFace);

    connect(CommandSetTrack, &QPushButton::clicked, this, [this] { CommandSetTrack_Click(); });
    // "One track" stops the disc at the end of each track instead of going on.
    connect(CheckOneMusic, &QCheckBox::toggled, this, [this](bool on) { MMControl1->setStopAfterTrack(on); });
    // The total shows the tracks of the disc now open.
    connect(MMControl1, &CdControl::commandDone, this, [this](const QString& command) {
        if (command.compare(QLatin1String("Open"), Qt::CaseInsensitive) == 0
            || command.compare(QLatin1String("Close"), Qt::CaseInsensitive) == 0)
            TextTotalTrack->setText(QString::number(MMControl1->Tracks()));
    });

    moveTwips(this, 0, 0, kWindowWidth, kWindowHeight);
}

std::int16_t FormCDMusic::wantedTrack() const
{
    return toInt16(Val(TextMyTrack->text().trimmed()));
}

void FormCDMusic::CommandSetTrack_Click()
{
    // The button is disabled while stepping; a second stepping inside the first
    // (through the event pump of the waits) would fight it for the disc.
    if (stepping_)
        return;
    stepping_ = true;
    CommandSetTrack->setEnabled(false);
    setBackColor(CommandSetTrack, kGreen);

    MMControl1->setCommand(QStringLiteral("Stop"));
    MMControl1->setCommand(QStringLiteral("Prev"));

    // Each pass either plays or steps one track toward the wanted one, and no
    // wanted track is more than the disc's track count away, so a stepping that
    // needs more passes than that (plus the one that plays) never arrives. The
    // wanted track is read anew in each pass, so an edit meanwhile takes effect.
    QPointer<FormCDMusic> self(this);
    bool played = false;
    int trackBeforeStep = -1;
    for (int pass = 1;; ++pass) {
        const int first = MMControl1->FirstTrack();
        const int count = MMControl1->Tracks();
        const int wanted = wantedTrack();
        // A track the disc does not have can never be reached.
        if (count <= 0 || wanted < first || wanted > first + count - 1)
            break;
        const int current = toInt16(MMControl1->Track());
        if (wanted == current) {
            MMControl1->setCommand(QStringLiteral("Play"));
            played = true;
            break;
        }
        // The last step left the disc where it was, or the passes ran out: the
        // device does not follow, and stepping on would never end.
        if (current == trackBeforeStep || pass > count + 1)
            break;
        MMControl1->setCommand(QStringLiteral("Pause"));
        MMControl1->setCommand(wanted < current ? QStringLiteral("Prev") : QStringLiteral("Next"));
        trackBeforeStep = current;
        WaitTime(kStepWaitMs);
        // Closing the window during the wait ends the stepping with it; the
        // window may still wait for its deletion, and must not play then.
        if (!self)
            return;
        if (forms().find(QString::fromLatin1(kFormName)) != self) {
            stepping_ = false;
            return;
        }
    }

    if (!played)
        Beep();
    setBackColor(CommandSetTrack, kButtonFace);
    CommandSetTrack->setEnabled(true);
    stepping_ = false;
}

void FormCDMusic::Form_Resize()
{
    if (placing_)
        return;
    const Qt::WindowStates state = windowState();
    if (state & Qt::WindowMinimized)
        return;
    placing_ = true;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
        setWindowState(state & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    moveTwips(this, 0, 0, kWindowWidth, kWindowHeight);
    placing_ = false;
}

void FormCDMusic::Form_Unload(int& cancel)
{
    (void)cancel;
    MMControl1->setCommand(QStringLiteral("Stop"));
}

void FormCDMusic::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

void FormCDMusic::changeEvent(QEvent* event)
{
    Form::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

// ---------------------------------------------------------------------------
// Entry points

std::int16_t GetTrackFromName(const QString& name)
{
    const QLatin1String track("TRACK");
    const int start = name.indexOf(track);
    if (start < 0)
        return 0;
    const int numberStart = start + track.size();
    const int end = name.indexOf(QLatin1String(".CDA"), numberStart);
    if (end < 0)
        return 0;
    return toInt16(Val(name.mid(numberStart, end - numberStart)));
}

void playCdEntry(const QString& path)
{
    FormCDMusic& form = forms().get<FormCDMusic>();
    QPointer<FormCDMusic> self(&form);
    form.showOwned(forms().find(QStringLiteral("FormMain")));

    CdControl* control = form.MMControl1;
    control->setCommand(QStringLiteral("Stop"));
    control->DeviceType = QStringLiteral("CDAudio");
    control->FileName = path;
    control->setCommand(QStringLiteral("Open"));

    // File names are matched without regard to case, and a disc's tracks are
    // named "Track01.cda" and so on: the name is read in upper case.
    QString name = GetFileNameOnly(path);
    if (name.isEmpty())
        name = path;
    const std::int16_t track = GetTrackFromName(name.toUpper());
    if (track <= 0 || !self)
        return;
    form.TextMyTrack->setText(QString::number(track));
    form.CommandSetTrack_Click();
}

} // namespace vt
