#pragma once

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QStringList>

namespace vt::fuzz {

// Sets up once per process: drive C: in a private temporary folder, silent message
// boxes that answer No, a clock that runs waits at once, and launchers and beeps
// that do nothing.
void setUpOnce();

QByteArray bytes(const std::uint8_t* data, std::size_t size);

// The lines of a file with these bytes, as the program's readers see them.
QStringList lines(const QByteArray& bytes);

// Writes bytes to a virtual path (the data folder is created first).
void writeFile(const QString& virtualPath, const QByteArray& bytes);

// Stops the process with a report when a property does not hold.
void require(bool condition, const char* what);

} // namespace vt::fuzz
