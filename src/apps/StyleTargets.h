#pragma once

#include <QString>

#include "apps/StyleKinds.h"

namespace vt {

// Puts a style kind's values on the windows that show that kind, at once. A window
// that is not loaded either gets the style loaded hidden (the comment window, the
// selection window) or reads it from the settings record when it loads (the main
// window, the search window, the comment stamping window, whose loading would put
// a blank picture in place of the shown one). Values that do not convert
// leave their controls as they were.

// Font name and size: the comment labels, the text view, or the editor view's
// lists and text boxes.
void applyStyleFont(StyleKind kind, const QString& name, const QString& size);
// Back colour: the comment window, the text view, the selection window's lists and
// list text, or the panel behind the picture.
void applyStyleBack(StyleKind kind, const QString& colour);
// Text colour: the comment labels (also the main window's), the text view, or the
// selection window's lists and list text. The picture background has none.
void applyStyleFore(StyleKind kind, const QString& colour);

// The progress window's text box takes the editor view's font name at size 8,
// whatever kind was changed; a later load of that window keeps it too.
void applyProgressWindowFont();

} // namespace vt
