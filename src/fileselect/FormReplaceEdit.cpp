#include "fileselect/FormReplaceEdit.h"

namespace vt {

FormReplaceEdit::FormReplaceEdit() : PlaceholderWindow(kFormName, QStringLiteral("ﾃﾞｨﾚｸﾄﾘ変更")) {}

FormWordSet::FormWordSet() : PlaceholderWindow(kFormName, QStringLiteral("設定")) {}

} // namespace vt
