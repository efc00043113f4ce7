#pragma once

#include <QString>
#include <QStringList>

namespace vt {

// The program's own modules: shared libraries of the program that are loaded the
// first time they are needed instead of at start (the web page module).
//
// A module is looked for beside the program, then in the folder the installed
// program keeps its modules in (lib/vellumtrove under the install prefix), then in
// the build folder it was built in, where the tests and benchmarks (which run from
// folders of their own below it) find it; a program outside its build folder (an
// installed one) never looks there. Returns the address of `function` in the first
// module found, or nullptr (and the reason in `error`, when given) when none loads
// or it lacks the function. A loaded module stays loaded.
using ModuleFunction = void (*)();
ModuleFunction moduleFunction(const QString& module, const char* function, QString* error = nullptr);
// The same, saying on standard error what the program cannot do without it
// (`withoutIt`, such as "no web pages can be shown") and why, when none is found.
ModuleFunction moduleFunctionOrSay(const char* module, const char* function, const char* withoutIt);

// The folders looked in, in order, for a program in `programFolder` built in
// `buildFolder`.
QStringList moduleFolders(const QString& programFolder, const QString& buildFolder);

} // namespace vt
