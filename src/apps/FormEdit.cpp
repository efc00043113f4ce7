#include "apps/FormEdit.h"

namespace vt {

FormEdit::FormEdit() : PlaceholderWindow(kFormName, QStringLiteral("ｴﾃﾞｨﾀｰ")) {}

} // namespace vt
