#pragma once

#include "core/ItemEdit.h"
#include "platform/FormRegistry.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vt {

// The item editor of the entry that the main window shows. Its column of buttons
// opens the entry's main file in the program of its kind; the comment, sound and
// MIDI buttons choose an edit mode whose save frame opens the entry's comment,
// sound or MIDI music in its program through a working file of the data folder and
// writes the result back into the entry ("実行"); the wait button sets the entry's
// delay. Programs start without waiting: the user saves in the program and comes
// back to press "実行".
class FormEdit : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormEdit";
    FormEdit();

    // Brings the main window forward; nothing is saved.
    void Form_Unload(int& cancel) override;

    // Launchers of the entry's main file.
    void CommandMsPaint_Click();
    void CommandText_Click();
    void CommandPrismcast_Click();
    void CommandAVI_Click();
    void CommandIntExp_Click();

    // The edit modes: each prepares its working file and shows the save frame.
    void CommandNotePad_Click();
    void CommandSoundPlayer_Click();
    void CommandMidi_Click();

    // The save frame: opens the mode's program, writes the result back, closes.
    void CommandOpenEdit_Click();
    void CommandDo_Click();
    void CommandExit_Click();

    // The delay frame.
    void CommandWaitTime_Click();
    void CommandAddWait_Click();
    void CommandEndWait_Click();

    // The print hint beside the window.
    void PicturePrinter_Click();

    // Hides the save frame and the delay frame (stepping to another entry); the
    // mode stays.
    void hidePanels();

    // The working files in the data folder.
    static QString commentWorkingFile();
    static QString soundWorkingFile();
    static QString midiWorkingFile();
    static QString pictureWorkingFile();

    bool CommentMode = false;
    bool SoundMode = false;
    bool MidiMode = false;
    // In comment mode: the working file holds the entry's inline comment (or the
    // template for a new one), not a comment file edited in place.
    bool InlineCommentEdited = false;

    QPushButton* CommandMsPaint = nullptr;
    QPushButton* CommandNotePad = nullptr;
    QPushButton* CommandSoundPlayer = nullptr;
    QPushButton* CommandText = nullptr;
    QPushButton* CommandPrismcast = nullptr;
    QPushButton* CommandAVI = nullptr;
    QPushButton* CommandMidi = nullptr;
    QPushButton* CommandIntExp = nullptr;
    QPushButton* CommandWaitTime = nullptr;
    QPushButton* PicturePrinter = nullptr;

    QFrame* FrameSave = nullptr;
    QPushButton* CommandOpenEdit = nullptr;
    QRadioButton* OptionSaveToFile = nullptr;
    QRadioButton* OptionToComLine = nullptr;
    QRadioButton* OptionDeleate = nullptr;
    QPushButton* CommandDo = nullptr;
    QPushButton* CommandExit = nullptr;

    QFrame* FrameAddDelay = nullptr;
    QLineEdit* TextWait = nullptr;
    QLabel* LabelSeconds = nullptr;
    QPushButton* CommandAddWait = nullptr;
    QPushButton* CommandEndWait = nullptr;

private:
    enum class Mode { Comment, Sound, Midi };
    void createControls();
    void createSaveFrame();
    void createDelayFrame();
    void setMode(Mode mode);
    void showSaveFrame(Mode mode);
    SaveChoice saveChoice() const;
    // The instruction in the main window's file box while a program is open, and
    // the entry's path in it afterwards.
    void showInstruction(const QString& text);
    void showEntryPath();
    // Asks to set the mode's program when it cannot be reached; false on No.
    bool programReachable(QString& field, const QString& question, void (*choose)());
    // Sets InlineCommentEdited for the entry's comment; an inline comment (or the
    // template for a new one) goes into the working file. The comment window's
    // label shows the comment.
    void prepareComment(const QString& comment);
    void openComment();
    void openSound();
    void openMidi();
};

} // namespace vt
