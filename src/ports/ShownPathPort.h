#pragma once

#include <QString>

namespace vt {

// The path box of the main window: the path of the entry on show (empty, or
// without a drive, while nothing is shown). The drive window reads its drive and
// renames it; the file operations window reads it and shows each row it works on.
class ShownPathPort {
public:
    static constexpr const char* kFormName = "FormMain";
    virtual ~ShownPathPort() = default;

    virtual QString shownPath() const = 0;
    virtual void setShownPath(const QString& path) = 0;
};

} // namespace vt
