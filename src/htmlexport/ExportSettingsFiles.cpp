/*
 * Reads and writes the export window's two files in the data folder: the keyword file, one keyword
 * a line, and the settings file, one value a line. Both writers make sure the data folder exists
 * first and join lines with CRLF, with no line break after the last.
 */
#include "htmlexport/ExportSettingsFiles.h"

#include "core/SettingsFiles.h"
#include "core/Shared.h"
#include "core/TextFiles.h"

namespace vt {

QString htmlKeywordFilePath()
{
    return dataFilePath(u"HTMLReplaceWord.txt");
}

QString htmlExportSettingsFilePath()
{
    return dataFilePath(u"HTMLFormValKeep.txt");
}

std::optional<QStringList> readKeywordFile()
{
    const std::optional<QStringList> lines = readSettingsLines(htmlKeywordFilePath());
    if (!lines)
        return std::nullopt;
    QStringList words;
    for (const QString& line : *lines) {
        const QString word = line.trimmed();
        // Blank lines are skipped rather than kept, so a blank line moves every later keyword up
        // one row; lines past the 24th non-blank one are ignored.
        if (!word.isEmpty() && words.size() < kKeywordCount)
            words << word;
    }
    return words;
}

bool writeKeywordFile(const KeywordTable& keywords)
{
    QStringList lines;
    for (const QString& word : keywords)
        lines << word;
    EnsureDataFolder();
    return WriteTextFile(lines.join(QStringLiteral("\r\n")), htmlKeywordFilePath());
}

std::optional<QStringList> readExportSettingsFile()
{
    return readSettingsLines(htmlExportSettingsFilePath());
}

bool writeExportSettingsFile(const QStringList& values)
{
    QStringList lines;
    // Values are trimmed only here, on writing.
    for (const QString& value : values)
        lines << value.trimmed();
    EnsureDataFolder();
    return WriteTextFile(lines.join(QStringLiteral("\r\n")), htmlExportSettingsFilePath());
}

} // namespace vt
