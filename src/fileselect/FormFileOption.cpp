#include "fileselect/FormFileOption.h"

namespace vt {

FormFileOption::FormFileOption() : PlaceholderWindow(kFormName, QStringLiteral("ﾌｧｲﾙｵﾌﾟｼｮﾝ")) {}

} // namespace vt
