#pragma once

#include <cstdint>

#include <QString>

namespace vt {

// The large-picture threshold (0 to 100): pictures larger than it get scroll bars
// in the picture display. Read from its file at the start; the picture scroll
// window sets it and rewrites the file.
std::int16_t pictureSizeAllowVal();
void setPictureSizeAllowVal(std::int16_t value);

// DataDir\PictureSizeAllowVal.dat.
QString pictureSizeAllowValPath();

// The start-up's reading of the threshold: the file's first field, or, when the
// file is missing, 20, written as the file's text.
void readPictureSizeAllowVal();

} // namespace vt
