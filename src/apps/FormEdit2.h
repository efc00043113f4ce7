#pragma once

#include <QStringList>

#include "apps/StyleKinds.h"
#include "platform/FormRegistry.h"

class QFrame;
class QLabel;
class QPushButton;

namespace vt {

// The application panel: a narrow column of launchers that open the selected file
// in the program configured for each kind, small red choosers that set those
// programs, small style buttons that open the style window, [Do Exe] and the clear
// button. It keeps no values of its own: the programs live in the settings record,
// which reaches the disk when the record is written (at exit, or by the style
// window). Other windows call its public handlers; each does what its button does.
class FormEdit2 : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormEdit2";
    FormEdit2();

    // The selection window takes the focus back.
    void Form_Unload(int& cancel) override;

    // Launchers: the selected file in the kind's program. An empty program field
    // starts nothing.
    void CommandMsPaint_Click();
    void CommandNotePad_Click();
    void CommandSoundPlayer_Click();
    void CommandText_Click();
    void CommandAVI_Click();
    void CommandMidi_Click();
    void CommandIntExp_Click();
    // Starts the selected file itself when it is an executable file.
    void CommandDoExe_Click();
    // Shows the 3D viewer choice left of the panel.
    void CommandPrismcast_Click();

    // Choosers: the open-file dialog for the kind's program; the chosen path goes
    // into the settings record in memory. Cancel keeps the old path.
    void CommandPictureDirectry_Click();
    void CommandCommentDirectry_Click();
    void CommandSoundDirectry_Click();
    void CommandTextDirectry_Click();
    void CommandWrlDirectry_Click();
    void CommandPrismcastDirectry_Click();
    void CommandAnimationDirectry_Click();
    void CommandMidiDirectry_Click();
    void CommandIntExpDirectry_Click();

    // The style window for the comment, the text view or the picture background.
    void CommandSetComentFont_Click();
    void CommandSetTextFont_Click();
    void CommandSetPictBackCol_Click();

    // Asks whether to delete the files that hold the applications, fonts and similar
    // settings; on Yes deletes them from the data folder (only when the settings
    // record is there), tells the user to start the program again and ends it at
    // once. Nothing writes the settings record after that. On No nothing happens.
    void CommandClear_Click();

    // Right button on a launcher: the popup for the launcher's kind beside it.
    void launcher_MouseDown(QPushButton* launcher, Qt::MouseButton button);

    // The files that CommandClear_Click deletes, in its order; names inside the data
    // folder, nothing else.
    static const QStringList& settingsFileNames();

    QFrame* Frame1 = nullptr;
    QPushButton* CommandMsPaint = nullptr;
    QPushButton* CommandNotePad = nullptr;
    QPushButton* CommandSoundPlayer = nullptr;
    QPushButton* CommandText = nullptr;
    QPushButton* CommandPrismcast = nullptr;
    QPushButton* CommandAVI = nullptr;
    QPushButton* CommandMidi = nullptr;
    QPushButton* CommandIntExp = nullptr;

    QPushButton* CommandPictureDirectry = nullptr;
    QPushButton* CommandCommentDirectry = nullptr;
    QPushButton* CommandSoundDirectry = nullptr;
    QPushButton* CommandTextDirectry = nullptr;
    QPushButton* CommandWrlDirectry = nullptr;
    QPushButton* CommandPrismcastDirectry = nullptr;
    QPushButton* CommandAnimationDirectry = nullptr;
    QPushButton* CommandMidiDirectry = nullptr;
    QPushButton* CommandIntExpDirectry = nullptr;

    QPushButton* CommandSetPictBackCol = nullptr;
    QPushButton* CommandSetComentFont = nullptr;
    QPushButton* CommandSetTextFont = nullptr;

    QPushButton* CommandDoExe = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* CommandClear = nullptr;

private:
    void createControls();
    void installMouseHandlers();
    void chooseProgram(QString& field, const QString& defaultName, bool pictureEditor);
    void showHint(QPushButton* button, int shiftTwips, const QString& text);
};

} // namespace vt
