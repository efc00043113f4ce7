/*
 * Builds paths in the data folder, reads a settings file into its decoded lines, and joins default
 * lines with CR LF.
 */
#include "core/SettingsFiles.h"

#include <QFile>
#include <QFileInfo>

#include "core/PathText.h"
#include "core/Shared.h"
#include "core/StartUp.h"
#include "platform/Drives.h"
#include "platform/TextCodec.h"

namespace vt {

QString dataFilePath(QStringView name)
{
    QString path = shared().DataDir;
    // The separator is added even when DataDir is empty, giving "\name".
    path += u'\\';
    path += name;
    return path;
}

void EnsureDataFolder()
{
    createFolderWhenEmpty(shared().DataDir);
}

std::optional<QStringList> readSettingsLines(const QString& virtualPath)
{
    const QString host = trimmedHostPath(virtualPath);
    // An empty path, a path that is not a file, a failed open and a failed read each give no value
    // rather than an empty list.
    if (host.isEmpty() || !QFileInfo(host).isFile())
        return std::nullopt;
    QFile file(host);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return splitLines(textcodec::decodeFile(bytes));
}

QString joinDefaultLines(std::span<const char16_t* const> lines)
{
    QStringList texts;
    for (const char16_t* line : lines)
        texts << QString::fromUtf16(line);
    return texts.join(QStringLiteral("\r\n"));
}

} // namespace vt
