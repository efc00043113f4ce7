#pragma once

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QStringList>

namespace vt::fuzz {

// Sets up once per process: drive C: in a private temporary folder, and the tests'
// scripted services (support/ScriptedServices.h): message boxes that answer No,
// dialogs that are cancelled, a clock that runs waits at once, and launchers and
// beeps that only record.
void setUpOnce();

// Sets up once, then gives the input a fresh start of the program: the windows an
// earlier input loaded are destroyed, together with the ones it unloaded (their
// deletion waits for an event loop, and none runs here, so they would pile up from
// one input to the next), the shared state, the settings record and the program's
// other shared values are as at start (resetProgramState), and the scripted
// services are new, with nothing recorded. Every target that reaches program state
// calls it first.
void startInput();

QByteArray bytes(const std::uint8_t* data, std::size_t size);

// The lines of a file with these bytes, as the program's readers see them.
QStringList lines(const QByteArray& bytes);

// Writes bytes to a virtual path (the data folder is created first).
void writeFile(const QString& virtualPath, const QByteArray& bytes);

// Stops the process with a report when a property does not hold.
void require(bool condition, const char* what);

} // namespace vt::fuzz
