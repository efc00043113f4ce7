#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace vt {

// Every message box, question and input box of the program goes through this
// interface, so that tests can script the answers and read what was shown.
class MessageService {
public:
    virtual ~MessageService() = default;
    // An OK box. `foreground` brings it in front of every other window.
    virtual void message(const QString& text, const QString& title = {}, bool foreground = true) = 0;
    // A Yes/No box; true for Yes.
    virtual bool askYesNo(const QString& text, const QString& title = {}, bool foreground = true) = 0;
    // An input box; nothing when cancelled.
    virtual std::optional<QString> input(const QString& prompt, const QString& title = {},
                                         const QString& defaultText = {}) = 0;
};

// The file, folder, font and colour dialogs. Paths come and go in the virtual form.
// A file dialog's `filter` is written as the windows write it: description and
// pattern alternating, all joined by "|", several patterns of one entry joined by
// ";" ("(*.lst)|*.lst|(*.*)|*.*"); qtFileFilter() turns it into Qt's list.
class DialogService {
public:
    virtual ~DialogService() = default;
    // Empty when cancelled.
    virtual QString openFile(QWidget* owner, const QString& title, const QString& startPath,
                             const QString& filter) = 0;
    // The save dialog. A chosen file that is there already is replaced only after a
    // Yes to the question whether to replace it; No keeps the file and brings the
    // dialog back on the chosen name. Empty when cancelled. `lastShown`, when given,
    // receives the name the dialog opened on last, so that a caller can open the
    // next dialog where this one was left.
    QString saveFile(QWidget* owner, const QString& title, const QString& startPath, const QString& filter,
                     QString* lastShown = nullptr);
    virtual QString chooseFolder(QWidget* owner, const QString& title) = 0;
    virtual std::optional<QFont> chooseFont(QWidget* owner, const QFont& initial) = 0;
    virtual std::optional<QColor> chooseColour(QWidget* owner, const QColor& initial) = 0;

protected:
    // Shows the save dialog once and returns the name chosen, whether or not a file
    // of that name exists (the question is saveFile's); empty when cancelled.
    virtual QString chooseSaveFile(QWidget* owner, const QString& title, const QString& startPath,
                                   const QString& filter) = 0;
};

// The question before a save replaces an existing file.
QString replaceFileQuestion(const QString& path);

// A one-shot timer of the clock: its action runs once, from the event loop, when
// the time it was started for has passed on the clock.
class ClockTimer {
public:
    virtual ~ClockTimer() = default;
    // Starts the timer for `ms` milliseconds from now; a timer still running starts
    // again from now.
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    // The milliseconds of the last start.
    virtual int interval() const = 0;
};

// A timer on the real time of the event loop, whatever clock is in use: for what
// runs on real time outside the program, such as the media framework's own threads.
std::unique_ptr<ClockTimer> makeRealTimeTimer(std::function<void()> action);

// Qt's filter list ("(*.lst);;(*.*) (*)") for a filter in the windows' form: each
// description keeps its text and gets its patterns in brackets unless it ends with
// them already; "*.*", every file on Windows, becomes "*" so that names without a
// dot are offered too.
QString qtFileFilter(const QString& filter);

// The tick count and the event pump behind every wait.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since some fixed point.
    virtual std::int64_t tickCount() = 0;
    // Lets the window answer during a long run: runs the event pump, or, on the real
    // clock, nothing when the pump ran a moment ago (a few milliseconds). A run that
    // calls it at every small step so pays for the pump only every few milliseconds,
    // and the window still answers as fast as a user can tell.
    virtual void pumpEvents() = 0;
    // Runs the event pump at once, however recently it ran: for a caller that has
    // just changed what the window shows (a caption, a page) or that idles between
    // pumps, and needs the events handled now.
    virtual void pumpEventsNow() { pumpEvents(); }
    // Called between pumps of a wait that ends at `deadline`: gives the processor
    // back for a moment instead of spinning. True when it handled the user's input
    // (a click, a key) meanwhile, which may have ended the wait: the real clock
    // handles the events that come during the moment as they come, and ends the
    // moment early after input.
    virtual bool idle(std::int64_t deadline) = 0;
    // A timer on this clock that runs `action` when it goes off. The default one
    // runs on the real time of the event loop.
    virtual std::unique_ptr<ClockTimer> makeTimer(std::function<void()> action);
};

// Starts external programs: the program and its arguments as a list, never a shell.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // Host paths. False when the program could not be started.
    virtual bool start(const QString& program, const QStringList& arguments) = 0;
    // The same in `workingFolder` (a host path; "" keeps ours); `processId` gets the
    // started program's id when known. Launchers that only record may keep the default.
    virtual bool startIn(const QString& program, const QStringList& arguments, const QString& workingFolder,
                         std::int64_t* processId = nullptr)
    {
        (void)workingFolder;
        (void)processId;
        return start(program, arguments);
    }
};

class Beeper {
public:
    virtual ~Beeper() = default;
    virtual void beep() = 0;
};

// Ends the program at once.
class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;
    virtual void endProgram(int code) = 0;
};

class ScreenInfo {
public:
    virtual ~ScreenInfo() = default;
    // The primary screen's size in twips.
    virtual QSize sizeTwips() = 0;
    virtual int twipsPerPixelX() = 0;
    virtual int twipsPerPixelY() = 0;
};

struct Services {
    MessageService* messages = nullptr;
    DialogService* dialogs = nullptr;
    Clock* clock = nullptr;
    ProcessLauncher* launcher = nullptr;
    Beeper* beeper = nullptr;
    ProgramEnd* programEnd = nullptr;
    ScreenInfo* screen = nullptr;
};

// The services the program uses now. Until the program installs the real ones
// (realServices() in platform/RealServices.h, with the widgets' message boxes,
// dialogs and beep) only those of platformServices() are there; tests install
// their own through setServices().
Services& services();
void setServices(const Services& replacement);

// The real clock, launcher, end of the program and screen: the services that need
// no widgets (no message boxes, dialogs or beep).
Services platformServices();

inline MessageService& messages() { return *services().messages; }
inline DialogService& dialogs() { return *services().dialogs; }
inline Clock& clock() { return *services().clock; }

// Starts a program with one file (both virtual paths) as its one argument.
bool startProgramWithFile(const QString& virtualProgram, const QString& virtualFile);

// Sounds the system beep once.
void Beep();

// Ends the program.
void EndProgram(int code = 0);

} // namespace vt
