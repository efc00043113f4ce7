#pragma once

#include <QString>

#include "platform/FormRegistry.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace vt {

class DirListBox;
class FileListBox;

// The selection window, which builds lists from folders.
class FormSelectFile : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormSelectFile";
    FormSelectFile();

    // The main window is hidden while this window is open: leaving this window
    // brings it back.
    void Form_Unload(int& cancel) override;

    // Locks the dialogs' start folder to AccessLockDir while ticked.
    QCheckBox* CheckDirectryLock = nullptr;
    // The folder list: the folder the walks start from.
    DirListBox* Dir1 = nullptr;
    // The files of Dir1's folder that match the window's filter.
    FileListBox* File1 = nullptr;
    // The list text, one path per line; the walks show their progress in it.
    QPlainTextEdit* Text1 = nullptr;
    // Stops a running walk; red while one runs, grey otherwise.
    QPushButton* CommandStop = nullptr;
    // While ticked, a walk adds its result to the list text instead of replacing it.
    QCheckBox* CheckAddToList = nullptr;
    // Opens the application panel.
    QPushButton* CommandEditor = nullptr;

    // Walks the whole tree below Dir1's folder (see fileselect/FolderWalk.h) and
    // returns its paths, one per line.
    // The application panel beside this window.
    void CommandEditor_Click();
    // The style window for the editor view (the lists and text boxes).
    void CommandSetEditTextFont_Click();

    QString FileSelectQuick(const QString& word, const QString& choice, const QString& scope);
};

} // namespace vt
