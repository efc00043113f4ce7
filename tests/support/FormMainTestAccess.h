/*
 * Gives tests a way into FormMain. ui() returns the window seen as its FormMainControls.
 * handlers() wraps a reference to the window in FormMainTestAccess, whose members pass each call
 * unchanged to the FormMain handler of the same name.
 */
#pragma once

#include <QStringList>

#include "mainwindow/FormMain.h"

namespace vt {

// The tests' one way into the main window, whose controls and handlers are its
// own: ui(main) hands a test the controls and the state the handlers share
// (ui(main).Picture2), handlers(main) the handlers that the controls call
// (handlers(main).CommandCopy_Click()), so that a test presses a button or reads a
// box as the user would.
struct FormMainTestAccess {
    // Held by reference, so a FormMainTestAccess must not outlive the window it was made for.
    FormMain& main;

    // ui() goes through these rather than converting FormMain itself, which keeps the conversion
    // to FormMainControls inside this one struct.
    static FormMainControls& controls(FormMain& window) { return window; }
    // The const overload lets a test read the controls of a const window.
    static const FormMainControls& controls(const FormMain& window) { return window; }

    // Each forwarder takes exactly the handler's own parameters and passes them on as given. If a
    // handler in FormMain is renamed or changes its parameters, its forwarder here must change
    // with it.
    void CommandCopy_Click() { main.CommandCopy_Click(); }
    void CommandDeleate_Click() { main.CommandDeleate_Click(); }
    void CommandEdit_Click() { main.CommandEdit_Click(); }
    void CommandExit_Click() { main.CommandExit_Click(); }
    void CommandFileOption_Click() { main.CommandFileOption_Click(); }
    void CommandHatenaSettei_Click() { main.CommandHatenaSettei_Click(); }
    void CommandMakeHTML_Click() { main.CommandMakeHTML_Click(); }
    void CommandMakeList_Click() { main.CommandMakeList_Click(); }
    void CommandModPic_Click() { main.CommandModPic_Click(); }
    void CommandNoText_Click() { main.CommandNoText_Click(); }
    void CommandOpenFileList_Click() { main.CommandOpenFileList_Click(); }
    void CommandOpenFileList_OLEDragDrop(const QStringList& hostPaths)
    {
        main.CommandOpenFileList_OLEDragDrop(hostPaths);
    }
    void CommandOpenFileList_OLEDragOver() { main.CommandOpenFileList_OLEDragOver(); }
    void CommandOption_Click() { main.CommandOption_Click(); }
    void CommandRecov_Click() { main.CommandRecov_Click(); }
    void CommandScrollSizeAllowValue_Click() { main.CommandScrollSizeAllowValue_Click(); }
    void CommandScrollSizeAllowValue_MouseMove() { main.CommandScrollSizeAllowValue_MouseMove(); }
    void CommandSendTo_Click() { main.CommandSendTo_Click(); }
    void FormResizeNorMal() { main.FormResizeNorMal(); }
    void Form_Resize() { main.Form_Resize(); }
    void HScroll1_Scroll() { main.HScroll1_Scroll(); }
    void HScrollPicNom_Scroll() { main.HScrollPicNom_Scroll(); }
    void LabelCommand_Click() { main.LabelCommand_Click(); }
    void LabelCommand_MouseMove() { main.LabelCommand_MouseMove(); }
    // The coordinates are doubles here, as for Picture2; only Picture3_MouseUp at the end takes
    // ints.
    void LabelComment_MouseDown(Qt::MouseButton button, double x, double y)
    {
        main.LabelComment_MouseDown(button, x, y);
    }
    void LabelComment_MouseMove(Qt::MouseButtons buttons, double x, double y)
    {
        main.LabelComment_MouseMove(buttons, x, y);
    }
    void LabelDo_Click() { main.LabelDo_Click(); }
    void LabelDo_MouseMove() { main.LabelDo_MouseMove(); }
    void LabelFilter_Click() { main.LabelFilter_Click(); }
    void LabelFilter_MouseMove() { main.LabelFilter_MouseMove(); }
    void LabelReset_Click() { main.LabelReset_Click(); }
    // shift is an int passed through untouched, so a test gives the handler the modifier value it
    // expects.
    void Picture2_MouseDown(Qt::MouseButton button, int shift, double x, double y)
    {
        main.Picture2_MouseDown(button, shift, x, y);
    }
    // Move takes Qt::MouseButtons, a set of the buttons held, while Down and Up take the single
    // button that changed.
    void Picture2_MouseMove(Qt::MouseButtons buttons, int shift, double x, double y)
    {
        main.Picture2_MouseMove(buttons, shift, x, y);
    }
    void Picture2_MouseUp(Qt::MouseButton button, int shift, double x, double y)
    {
        main.Picture2_MouseUp(button, shift, x, y);
    }
    void Picture3_MouseUp(Qt::MouseButton button, int x, int y) { main.Picture3_MouseUp(button, x, y); }
};

inline FormMainControls& ui(FormMain& main)
{
    return FormMainTestAccess::controls(main);
}

inline const FormMainControls& ui(const FormMain& main)
{
    return FormMainTestAccess::controls(main);
}

// Returned by value as a small wrapper, which suits the one-expression use
// handlers(main).Handler() while main is alive.
inline FormMainTestAccess handlers(FormMain& main)
{
    return FormMainTestAccess{main};
}

} // namespace vt
