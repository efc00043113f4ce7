#pragma once

namespace vt {

class FormSelectFile;

// The three sizes of the selection window's list text box:
//   1  normal: the box at its place beside the lists, every control shown;
//   2  large: the box over the left three quarters of the window, the right-hand
//      column of list buttons (and the access-folder frame) still usable;
//   3  largest: the box over nearly the whole window, every other control hidden.
// The box's size follows the window's outer size at the moment it is applied.
// Size 1 also hides the hint window; sizes 2 and 3 leave it as it is. Other
// values change nothing.
void applyListViewSize(FormSelectFile& window, int size);

} // namespace vt
