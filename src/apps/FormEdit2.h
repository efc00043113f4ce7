#pragma once

#include <QStringList>

#include "corewindows/PlaceholderWindow.h"

namespace vt {

// The application panel. Its launchers come later; what other windows already call
// of it is here: clearing every settings file, and opening the comment style.
class FormEdit2 : public PlaceholderWindow {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormEdit2";
    FormEdit2();

    // Asks whether to delete the files that hold the applications, fonts and similar
    // settings; on Yes deletes them from the data folder (only when the settings
    // record is there), tells the user to start the program again and ends it at
    // once, without writing anything. On No nothing happens.
    void CommandClear_Click();

    // Opens the style window for the comment style, in front of the main window.
    void CommandSetComentFont_Click();

    // The files that CommandClear_Click deletes, in its order; names inside the data
    // folder, nothing else.
    static const QStringList& settingsFileNames();
};

} // namespace vt
