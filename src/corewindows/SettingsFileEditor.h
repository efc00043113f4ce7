#pragma once

class QFrame;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace vt {

// The settings-file editors (aliases, Send applications) share one shape: the whole
// file in a light blue text box with both scroll bars, and a frame below it holding
// the set, reset and exit buttons.
struct SettingsFileEditorControls {
    QPlainTextEdit* text = nullptr;
    QFrame* frame = nullptr;
    QPushButton* set = nullptr;
    QPushButton* reset = nullptr;
    QPushButton* exit = nullptr;
};

// Positions in twips: the text box, then the frame; the buttons share the frame's
// width, the exit button at its right end.
SettingsFileEditorControls createSettingsFileEditor(QWidget* parent, int textLeft, int textTop, int textWidth,
                                                    int textHeight, int frameTop);

// A set button turns yellow while its file is saved ...
void markSaving(QPushButton* setButton);
// ... and after the save a long beep sounds, 300 ms pass, and it turns light green.
void markSaved(QPushButton* setButton);

} // namespace vt
