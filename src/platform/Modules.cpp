#include "platform/Modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace vt {
namespace {

QStringList moduleFolders()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    QStringList folders{programFolder};
#ifdef VT_INSTALLED_MODULE_DIR
    folders << QDir::cleanPath(programFolder + u'/' + QStringLiteral(VT_INSTALLED_MODULE_DIR));
#endif
#ifdef VT_BUILD_MODULE_DIR
    folders << QStringLiteral(VT_BUILD_MODULE_DIR);
#endif
    folders.removeDuplicates();
    return folders;
}

} // namespace

ModuleFunction moduleFunction(const QString& module, const char* function, QString* error)
{
    QString reasons;
    for (const QString& folder : moduleFolders()) {
        const QString path = folder + QStringLiteral("/lib") + module + QStringLiteral(".so");
        if (!QFileInfo::exists(path))
            continue;
        QLibrary library(path);
        if (!library.load()) {
            reasons += library.errorString() + u'\n';
            continue;
        }
        if (ModuleFunction found = library.resolve(function))
            return found;
        reasons += QStringLiteral("%1 has no function %2\n").arg(path, QString::fromLatin1(function));
    }
    if (error)
        *error = reasons.isEmpty() ? QStringLiteral("lib%1.so not found in %2").arg(module, moduleFolders().join(u':'))
                                   : reasons.trimmed();
    return nullptr;
}

} // namespace vt
