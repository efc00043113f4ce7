#pragma once

#include <QString>

namespace vt {

class MainView;

// Stops and hides the viewers of the main window before something new is shown.
// The tag, cleaned of blanks at both ends and upper-cased, names the medium that
// stays: "MPL" the first media player, "MIDI" the second, "WEB" the web browser,
// "TXT" the text view, "PIC" the two picture boxes. With a tag only the visible
// viewers are cleared, so a hidden second player goes on playing a companion's
// music and a hidden picture box keeps its picture; "" or "?" clears every viewer,
// visible or not. Any other tag keeps nothing and clears the visible viewers.
//
// The variants taking a modifiable text write the cleaned tag back into it. Those
// without a window act on the loaded main window and do nothing when it is not
// loaded.
void CleareDisp(MainView& main, QString& tag);
void CleareDisp(MainView& main, const QString& tag);
void CleareDisp(QString& tag);
void CleareDisp(const QString& tag);

} // namespace vt
