#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <QHash>
#include <QImage>
#include <QString>

#include "core/ListEntry.h"
#include "htmlexport/PageWriter.h"

namespace vt {

// The navigation pictures in the order the export prepares them.
enum ButtonRow : int { btnLeft = 0, btnRight, btnHead, btnTail, btnOya, btnBlank, kButtonCount };

// Built-in file name of each button picture ("left.bmp" ...).
QString builtInButtonName(int row);

// Everything an export takes from the export window, read once at its start so
// that editing the window during a run changes nothing.
struct ExportSettings {
    // The defaults are those of the window's defaults button.
    QString mainDir = QStringLiteral("C:\\Data");  // the book's folder, as typed
    QString htmlDir = QStringLiteral("html");       // names of the three sub-folders
    QString mediaDir = QStringLiteral("media");
    QString buttonDir = QStringLiteral("button");
    QString pageName = QStringLiteral("page");      // stem of the page file names
    QString parentPage = QStringLiteral("../../index_mivo.html"); // inserted as typed
    QString numFontName = QStringLiteral("SHIFT_JIS");
    QString numFontSize = QStringLiteral("5");
    QString numFontColor = QStringLiteral("#FF0000");
    QString backColor = QStringLiteral("#808080");
    QString commentFontName = QStringLiteral("SHIFT_JIS");
    QString commentFontSize = QStringLiteral("4");
    QString commentFontColor = QStringLiteral("#000000");
    std::array<QString, kButtonCount> buttonFiles;   // user pictures, may be empty
    std::array<QImage, kButtonCount> buttonImages;   // shown pictures, saved when no file
    bool lowerCase = true;
    bool deleteFolder = true;
    bool convertWav = true;
    QString mp3Ratio = QStringLiteral("20");
    KeywordTable keywords = defaultKeywords();
};

// Names in one flat output folder. Each source gets one name for the whole run;
// a name already taken by another source (compared without regard to case, as the
// program's files are) gets "_2", "_3" ... before its extension.
class FlatFolderNames {
public:
    // The name of `key` in the folder, claiming `wanted` (or a free variant) at
    // its first request.
    QString claim(const QString& key, const QString& wanted);
    // The name already given to `key`, or empty.
    QString nameOf(const QString& key) const { return byKey_.value(key); }

private:
    QHash<QString, QString> byKey_;
    QHash<QString, QString> takenLower_;
};

// A message for settings an export must refuse, or empty. The main folder must be
// an absolute path with a drive, the sub-folders and the page name single plain
// names. With `deleting`, the folder must not be a drive root, "/", the home
// folder, BaseDir, DataDir or above them, nor a link, nor hold a file of the list.
QString checkExportFolders(const ExportSettings& settings, const std::vector<ListEntry>& entries, int count,
                           bool deleting);

// The same guards for the window's folder buttons, which delete without a list.
QString checkFolderForDelete(const QString& mainDir);

struct ExportOutcome {
    bool ran = false;
    int pages = 0;
    int failedCopies = 0;
    int failedConversions = 0;
    int failedPages = 0;
    bool anyFailure() const { return failedCopies + failedConversions + failedPages > 0; }
};

struct ExportHooks {
    // The window's caption for the progress and the end.
    std::function<void(const QString&)> caption;
    // Converts a WAV file into an MP3 file; false when no MP3 was written.
    std::function<bool(const QString& wav, const QString& mp3, std::int16_t ratio)> convert;
};

// Exports rows 1..count of the list table as a picture book: the folders, the
// button pictures, the media (WAV converted when asked; a failed conversion copies
// the WAV instead) and one page per entry that has a main, companion or comment
// file. Pages are chosen first and then numbered, so the page total, the links
// and the pages written agree. Nothing is refused here: checkExportFolders first.
ExportOutcome runExport(const ExportSettings& settings, const std::vector<ListEntry>& entries, int count,
                        const ExportHooks& hooks);

// The path of page 1 of a book with these settings.
QString firstPagePath(const QString& mainDir, const QString& htmlDir, const QString& pageName);

} // namespace vt
