#pragma once

#include <QString>

namespace vt::test {

// Test texts are written in the source as UTF-8 (Japanese captions, paths).
inline QString u8(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace vt::test
