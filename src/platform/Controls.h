#pragma once

#include <cstdint>

#include <QString>
#include <QtGlobal>

#include <Qt>

class QPlainTextEdit;
class QRect;
class QWidget;

namespace vt {

// Back and fore colours of controls, as 0x00BBGGRR numbers. The number is kept on
// the control so that tests and other windows can read the state colour back.
void setBackColor(QWidget* control, std::uint32_t bgr);
std::uint32_t backColor(const QWidget* control);
void setForeColor(QWidget* control, std::uint32_t bgr);
std::uint32_t foreColor(const QWidget* control);

// Moves and sizes a control in twips inside its parent (or on the screen for a window).
void moveTwips(QWidget* control, int left, int top, int width, int height);

// A control with a caption, named and placed in twips inside its parent.
template <typename Control>
Control* placedControl(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                       int height)
{
    auto* control = new Control(caption, parent);
    control->setObjectName(QString::fromLatin1(name));
    moveTwips(control, left, top, width, height);
    return control;
}

// A window's outer rectangle on the screen (frame and title bar included), in twips.
QRect outerTwips(const QWidget& window);

// A multi-line text box holding a text whose lines are joined by CR LF (as text
// files are read), and its text back in that form.
void setCrLfText(QPlainTextEdit* box, const QString& text);
QString crLfText(const QPlainTextEdit* box);
// setCrLfText for a text that mostly repeats the box's lines (a list turned into its
// aligned view and back): when the text has as many lines as the box, only the lines
// that differ are changed, a line that only grows at its end by its new end. The box
// ends as setCrLfText leaves it (the text, the caret at the start, nothing to undo);
// filling a box anew costs many times more than comparing its lines.
void updateCrLfText(QPlainTextEdit* box, const QString& text);
// True when the box holds nothing but blanks and line breaks.
bool crLfTextIsBlank(const QPlainTextEdit* box);

// The caret and selection of such a box as offsets into its CR LF text, where each
// line break counts as two characters (the box itself counts one).
qsizetype crLfCaret(const QPlainTextEdit* box);
// Selects `length` characters of the CR LF text from `start` (the caret ends there).
void setCrLfSelection(QPlainTextEdit* box, qsizetype start, qsizetype length);

// Mouse buttons as the bit mask 1 left, 2 right, 4 middle, and keyboard modifiers
// as 1 shift, 2 ctrl, 4 alt, as the windows' mouse and key handlers take them.
int mouseButtonMask(Qt::MouseButtons buttons);
int keyShiftMask(Qt::KeyboardModifiers modifiers);

// The installed family a stored font name stands for: the name itself, or, for a
// name cut at the stored length, the first installed family that begins with it.
constexpr int kStoredFontNameLength = 15;
QString installedFontFamily(const QString& name);

// Loads a font name and size text onto a control, leaving it as it was when the
// texts do not convert.
void applyFontTexts(QWidget* control, const QString& name, const QString& size);

} // namespace vt
