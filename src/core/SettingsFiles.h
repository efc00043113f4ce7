#pragma once

#include <optional>
#include <span>

#include <QString>
#include <QStringList>

// The blank trimming (stripBlanks) these files use.
#include "core/PathText.h"

// The small settings files of the data folder: reading their lines, trimming their
// words, and the default texts written when one is missing.
namespace vt {

// DataDir\<name>: the path of a file of the data folder.
QString dataFilePath(QStringView name);

// Creates DataDir when a listing of its files finds none. Creating a folder that
// exists but is empty changes nothing.
void EnsureDataFolder();

// The lines of a settings file (CP932, or UTF-8 with a byte-order mark; CR LF, CR or
// LF line ends). Nothing when the file is missing or cannot be read; no message.
std::optional<QStringList> readSettingsLines(const QString& virtualPath);

// The lines of a default file joined by CR LF, without a line end after the last
// one: WriteTextFile adds it.
QString joinDefaultLines(std::span<const char16_t* const> lines);

} // namespace vt
