#include "htmlexport/FormMakeHTML.h"

namespace vt {

FormMakeHTML::FormMakeHTML() : PlaceholderWindow(kFormName, QStringLiteral("HTML変換")) {}

} // namespace vt
