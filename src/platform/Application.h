#pragma once

namespace vt {

// Settings every process of the program needs before its QApplication exists:
// the media back end, the web view's sandbox when running as root.
void prepareProcessEnvironment();

// Settings that need the QApplication: the font substitution for the stored font
// names, Qt's own texts in Japanese, no quitting when the last window hides.
void prepareApplication();

} // namespace vt
