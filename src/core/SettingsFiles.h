#pragma once

#include <optional>
#include <span>

#include <QString>
#include <QStringList>

// The small settings files of the data folder: reading their lines, trimming their
// words, and the default texts written when one is missing.
namespace vt {

// Creates DataDir when a listing of its files finds none. Creating a folder that
// exists but is empty changes nothing.
void EnsureDataFolder();

// The lines of a settings file (CP932, or UTF-8 with a byte-order mark; CR LF, CR or
// LF line ends). Nothing when the file is missing or cannot be read; no message.
std::optional<QStringList> readSettingsLines(const QString& virtualPath);

// The text without the blanks (U+0020 only) at its ends. Tabs and ideographic
// spaces are part of a word in these files.
QString stripBlanks(const QString& text);

// The lines of a default file joined by CR LF, without a line end after the last
// one: WriteTextFile adds it.
QString joinDefaultLines(std::span<const char16_t* const> lines);

} // namespace vt
