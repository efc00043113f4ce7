/*
 * Looks up one function in one of the program's own shared libraries. ownModuleFolders fixes the
 * search folders for the running program through moduleFolders, from the program's folder and the
 * build folder named at compile time. moduleFunction walks those folders in order and tries
 * lib<module>.so in each, collecting why each candidate failed. moduleFunctionOrSay wraps it and
 * prints that reason to standard error.
 */
#include "platform/Modules.h"

#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace vt {
namespace {

// Without VT_BUILD_MODULE_DIR the build folder is empty, and moduleFolders then never adds it.
QStringList ownModuleFolders()
{
#ifdef VT_BUILD_MODULE_DIR
    const QString buildFolder = QStringLiteral(VT_BUILD_MODULE_DIR);
#else
    const QString buildFolder;
#endif
    return moduleFolders(QCoreApplication::applicationDirPath(), buildFolder);
}

} // namespace

QStringList moduleFolders(const QString& programFolder, const QString& buildFolder)
{
    QStringList folders{programFolder};
#ifdef VT_INSTALLED_MODULE_DIR
    folders << QDir::cleanPath(programFolder + u'/' + QStringLiteral(VT_INSTALLED_MODULE_DIR));
#endif
    // The build folder serves only a program that runs from inside it (the tests
    // and benchmarks in folders below it): an installed program never loads code
    // from wherever it was once built.
    if (!buildFolder.isEmpty() && (programFolder == buildFolder || programFolder.startsWith(buildFolder + u'/')))
        folders << buildFolder;
    // A program run from the build folder itself would list that folder twice; removeDuplicates
    // keeps its first place in the order.
    folders.removeDuplicates();
    return folders;
}

ModuleFunction moduleFunction(const QString& module, const char* function, QString* error)
{
    QString reasons;
    for (const QString& folder : ownModuleFolders()) {
        const QString path = folder + QStringLiteral("/lib") + module + QStringLiteral(".so");
        // A folder without the file adds no reason, so an empty `reasons` at the end means no
        // folder held the file at all.
        if (!QFileInfo::exists(path))
            continue;
        QLibrary library(path);
        // A file that fails to load, or that loads but lacks the function, records its reason and
        // the search goes on to the next folder.
        if (!library.load()) {
            reasons += library.errorString() + u'\n';
            continue;
        }
        if (ModuleFunction found = library.resolve(function))
            return found;
        reasons += QStringLiteral("%1 has no function %2\n").arg(path, QString::fromLatin1(function));
    }
    // The message lists the searched folders joined by ':' only when no file was found; otherwise
    // it gives the collected reasons, one per line.
    if (error)
        *error = reasons.isEmpty() ? QStringLiteral("lib%1.so not found in %2").arg(module, ownModuleFolders().join(u':'))
                                   : reasons.trimmed();
    return nullptr;
}

ModuleFunction moduleFunctionOrSay(const char* module, const char* function, const char* withoutIt)
{
    QString error;
    const ModuleFunction found = moduleFunction(QString::fromLatin1(module), function, &error);
    if (!found)
        std::fprintf(stderr, "vellumtrove: %s: %s\n", withoutIt, qPrintable(error));
    return found;
}

} // namespace vt
