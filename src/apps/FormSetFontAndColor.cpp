#include "apps/FormSetFontAndColor.h"

namespace vt {

FormSetFontAndColor::FormSetFontAndColor() : PlaceholderWindow(kFormName, QStringLiteral("ﾌｫﾝﾄと色の指定")) {}

} // namespace vt
