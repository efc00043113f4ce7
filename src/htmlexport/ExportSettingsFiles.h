#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "htmlexport/PageWriter.h"

namespace vt {

// The export window keeps its keywords in DataDir\HTMLReplaceWord.txt (24 lines,
// one keyword a line) and its twenty text settings in DataDir\HTMLFormValKeep.txt.
constexpr int kExportSettingsLines = 20;
QString htmlKeywordFilePath();
QString htmlExportSettingsFilePath();

// The keywords of the keyword file: each line that is not blank, trimmed, at most
// 24. Nothing when the file is missing.
std::optional<QStringList> readKeywordFile();
// Writes the 24 keywords, one a line, as they are. False when it failed.
bool writeKeywordFile(const KeywordTable& keywords);

// The lines of the settings file as they stand (not trimmed). Nothing when missing.
std::optional<QStringList> readExportSettingsFile();
// Writes the values, each trimmed, one a line.
bool writeExportSettingsFile(const QStringList& values);

} // namespace vt
