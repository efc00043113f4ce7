#include "htmlexport/ExportRun.h"

#include <filesystem>
#include <system_error>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryFile>
#include <QUrl>

#include "core/DeleteRecord.h"
#include "core/FileOps.h"
#include "core/PathText.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "platform/Drives.h"
#include "platform/TextCodec.h"
#include "platform/Values.h"
#include "platform/WholeFile.h"

namespace vt {
namespace {

const QString kYen = QStringLiteral("\\");

bool isPlainName(const QString& name)
{
    if (name.isEmpty() || name == u"." || name == u"..")
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c))
            return false;
    }
    return true;
}

bool isWavPath(const QString& path)
{
    return plainFileName(path).toUpper().endsWith(QStringLiteral(".WAV"));
}

// A source that names a file on disk (web addresses are linked, never copied).
bool isLocalFile(const QString& path)
{
    return !path.isEmpty() && !isWebAddress(path) && FileExists(path) == True;
}

// A web address of the list as a link in a page: an http, https or ftp address,
// its characters that a link may not hold percent-encoded and the rest escaped for
// HTML, so that it stays one value wherever the template puts it. Empty for any
// other text: a "javascript:" or "data:" address is not linked.
QString webLink(const QString& path)
{
    if (!isWebAddress(path))
        return {};
    const QUrl url(path.trimmed(), QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty() || !isLinkedScheme(url.scheme()))
        return {};
    return escapeHtml(QString::fromLatin1(url.toEncoded(QUrl::FullyEncoded)));
}

// A comment that names a file, not one written in place after "<<<<<".
bool mayBeCommentFile(const QString& comment)
{
    const qsizetype marker = comment.indexOf(QStringLiteral("<<<<<"));
    return !(marker >= 0 && marker < 4);
}

// Where a file of the book goes: its host path, and whether nothing stood there
// (not even a link) when it was looked at.
struct Target {
    QString host;
    bool vacant = false;
};

// Every file of the book is written whole or not at all: copies, pictures and pages
// go to a temporary "<name>.vttmp-XXXXXX" beside the target, which is renamed over
// it only once complete, so the old file stays when the copy fails or the program
// is killed; a copy to a name where nothing stands yet is made without a name,
// where the system allows, and takes the target's name once complete. They are not
// synced to disk: a book holds thousands of files, and a file lost to a crash of
// the machine is made again by the next export.

// A copy onto itself (a list built from an earlier book's media) is left alone. A
// name where nothing stood is copied to at once: no file there can be the source.
bool copyInto(const QString& sourceHost, const Target& target)
{
    namespace fs = std::filesystem;
    if (sourceHost.isEmpty() || target.host.isEmpty())
        return false;
    if (target.vacant)
        return copyToNewFile(sourceHost, target.host);
    std::error_code ec;
    if (fs::equivalent(fs::path(QFile::encodeName(sourceHost).toStdString()),
                       fs::path(QFile::encodeName(target.host).toStdString()), ec))
        return true;
    return copyHostFileChecked(sourceHost, target.host);
}

bool writeInto(const QByteArray& bytes, const Target& target)
{
    return !target.host.isEmpty() && writeWholeHostFile(target.host, bytes, WriteDurability::Scratch);
}

// A page in one piece: CP932 (UTF-8 with a byte-order mark when it does not fit)
// and one CR LF after it.
bool writePage(const QString& text, const Target& target)
{
    return writeInto(textcodec::encodeFile(text + QStringLiteral("\r\n")), target);
}

bool writeBmp(const QImage& image, const Target& target)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    return !image.isNull() && buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "BMP")
        && writeInto(bytes, target);
}

QString withSuffix(const QString& name, int n)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString suffix = QStringLiteral("_") + QString::number(n);
    return dot <= 0 ? name + suffix : name.left(dot) + suffix + name.mid(dot);
}

// One export's working state.
class Export {
public:
    Export(const ExportSettings& s, const std::vector<ListEntry>& entries, int count, const ExportHooks& hooks)
        : s_(s), entries_(entries), count_(count), hooks_(hooks)
    {
        html_ = made(s.htmlDir);
        media_ = made(s.mediaDir);
        button_ = made(s.buttonDir);
        page_ = made(s.pageName);
        mainDir_ = CutTailYen(s.mainDir);
    }

    ExportOutcome run()
    {
        outcome_.ran = true;
        makeFolders();
        // The folders are looked up once; the names inside them are the run's own.
        bookHost_ = toHostPath(mainDir_);
        htmlHost_ = toHostPath(folder(html_));
        mediaHost_ = toHostPath(folder(media_));
        buttonHost_ = toHostPath(folder(button_));
        // What a run killed half-way left: its temporaries, never a torn file.
        for (const QString& f : {mainDir_, folder(html_), folder(media_), folder(button_)})
            removeLeftoverWriteTemporaries(f);
        const QString pageTemplate = MakeSampleHTML();
        choosePages();
        prepareButtons(pageTemplate);
        copyMedia();
        writePages(pageTemplate);
        caption(QStringLiteral("HTMLファイル作成完了 "));
        return outcome_;
    }

private:
    // Names the export creates are lower-cased when asked; what the user's folder
    // path already is stays as it is (the folder may exist with capitals).
    QString made(const QString& name) const { return s_.lowerCase ? name.toLower() : name; }
    QString folder(const QString& sub) const { return mainDir_ + kYen + sub; }
    QString link(const QString& sub, const QString& name) const
    {
        return QStringLiteral("../") + encodeLinkName(sub) + u'/' + encodeLinkName(name);
    }
    void caption(const QString& text) const
    {
        if (hooks_.caption)
            hooks_.caption(text);
    }
    const ListEntry& row(int i) const { return entries_[static_cast<size_t>(i)]; }

    void makeFolders()
    {
        const QStringList all = {mainDir_, folder(html_), folder(media_), folder(button_)};
        if (s_.deleteFolder) {
            WaitTime(100);
            if (FolderExists(mainDir_) == True)
                DeleteFolder(mainDir_);
            for (const QString& f : all)
                MakeFolderTree(f);
            return;
        }
        for (const QString& f : all) {
            if (FolderExists(f) != True)
                MakeFolderTree(f);
        }
    }

    void choosePages()
    {
        for (int i = 1; i <= count_ && i < static_cast<int>(entries_.size()); ++i) {
            const ListEntry& e = row(i);
            if (localFile(e[0].trimmed()) || !webLink(e[0]).isEmpty() || localFile(e[1].trimmed())
                || (mayBeCommentFile(e[3]) && localFile(e[3])))
                pages_.push_back(i);
        }
    }

    // A page shows the blank picture when its main file is a text, or is missing.
    bool needsBlank(const ListEntry& e)
    {
        const QString main = e[0].trimmed();
        return main.isEmpty() || isTextPagePath(main) || !(localFile(main) || !webLink(main).isEmpty());
    }

    void prepareButtons(const QString& pageTemplate)
    {
        bool blankNeeded = false;
        for (int i : pages_)
            blankNeeded = blankNeeded || needsBlank(row(i));
        static const int keywordOf[kButtonCount] = {kwPrevPicture, kwNextPicture, kwHeadPicture, kwTailPicture,
                                                    kwParentPicture, -1};
        for (int b = 0; b < kButtonCount; ++b) {
            if (b == btnBlank ? !blankNeeded : !pageTemplate.contains(s_.keywords[keywordOf[b]])
                        || s_.keywords[keywordOf[b]].isEmpty())
                continue;
            const QString file = s_.buttonFiles[b].trimmed();
            const bool own = localFile(file);
            const QString wanted = made(own ? plainFileName(file) : builtInButtonName(b));
            const QString name = buttonNames_.claim(QString::number(b), wanted);
            buttonLinks_[b] = link(button_, name);
            const Target target = inside(buttonHost_, name);
            const bool ok = own ? copyInto(trimmedHostPath(file), target) : writeBmp(s_.buttonImages[b], target);
            if (!ok)
                ++outcome_.failedCopies;
        }
    }

    // Converts into a temporary beside the MP3 file, which takes the MP3 file's
    // place only once the conversion has written it to its end.
    bool convertInto(const QString& source, const QString& targetHost, std::int16_t ratio)
    {
        if (targetHost.isEmpty() || !hooks_.convert)
            return false;
        QTemporaryFile temporary(temporaryPattern(targetHost));
        temporary.setAutoRemove(false);
        if (!temporary.open())
            return false;
        const QString temporaryHost = temporary.fileName();
        temporary.close();
        if (hooks_.convert(source, toVirtualPath(temporaryHost), ratio) && renameOverFile(temporaryHost, targetHost))
            return true;
        QFile::remove(temporaryHost);
        return false;
    }

    // Copies or converts one source once per run and returns the link to what was
    // written (or to the name it should have had, when nothing could be).
    QString placeMedia(const QString& source)
    {
        const QString trimmed = TrimCrLfNull(source);
        const QString sourceHost = toHostPath(trimmed);
        const QString key = QFileInfo(trimmed == source ? sourceHost : toHostPath(source)).absoluteFilePath();
        if (mediaLinks_.contains(key))
            return mediaLinks_.value(key);
        const QString copyName = made(plainFileName(source));
        QString name;
        if (s_.convertWav && isWavPath(source)) {
            std::int16_t ratio = 0;
            assignInt16(ratio, Val(s_.mp3Ratio));
            const QString mp3 = mediaNames_.claim(key + QStringLiteral("|mp3"),
                                                  made(GetFileTitle(copyName) + QStringLiteral(".mp3")));
            if (convertInto(source, inside(mediaHost_, mp3).host, ratio))
                name = mp3;
            else
                ++outcome_.failedConversions;
        }
        if (name.isEmpty()) {
            name = mediaNames_.claim(key, copyName);
            if (!copyInto(sourceHost, inside(mediaHost_, name)))
                ++outcome_.failedCopies;
        }
        const QString result = link(media_, name);
        mediaLinks_.insert(key, result);
        return result;
    }

    void copyMedia()
    {
        int n = 0;
        for (int i : pages_) {
            caption(QStringLiteral("メディアファイル複製中 ") + signedNumberText(++n) + QStringLiteral(" / ") + signedNumberText(count_));
            const ListEntry& e = row(i);
            const QString main = e[0].trimmed();
            // A text page shows its text and the blank picture, and its file is
            // copied too, so that a template's link to it works.
            if (localFile(main)) {
                const QString copied = placeMedia(main);
                if (!isTextPagePath(main))
                    mainLinks_[i] = copied;
            } else if (const QString web = webLink(main); !web.isEmpty()) {
                mainLinks_[i] = web;
            }
            const QString companion = e[1].trimmed();
            if (localFile(companion))
                soundLinks_[i] = placeMedia(companion);
            else if (const QString web = webLink(companion); !web.isEmpty())
                soundLinks_[i] = web;
        }
    }

    void writePages(const QString& pageTemplate)
    {
        const int total = static_cast<int>(pages_.size());
        // Every value is HTML by the time it goes into the page: the texts of the
        // window escaped, links percent-encoded, comments and texts escaped before
        // their line breaks are added.
        KeywordTable values;
        values[kwNumFontName] = escapeHtml(s_.numFontName);
        values[kwNumFontSize] = escapeHtml(s_.numFontSize);
        values[kwNumFontColor] = escapeHtml(s_.numFontColor);
        values[kwBackColor] = escapeHtml(s_.backColor);
        values[kwCommentFontName] = escapeHtml(s_.commentFontName);
        values[kwCommentFontSize] = escapeHtml(s_.commentFontSize);
        values[kwCommentFontColor] = escapeHtml(s_.commentFontColor);
        values[kwPrevPicture] = buttonLinks_[btnLeft];
        values[kwNextPicture] = buttonLinks_[btnRight];
        values[kwHeadPicture] = buttonLinks_[btnHead];
        values[kwTailPicture] = buttonLinks_[btnTail];
        values[kwParentPicture] = buttonLinks_[btnOya];
        values[kwPageTotal] = signedNumberText(total);
        values[kwFirstPage] = pageLink(1);
        values[kwLastPage] = pageLink(total);
        values[kwParentPage] = parentPageLink(s_.parentPage);
        for (int p = 1; p <= total; ++p) {
            const int i = pages_[static_cast<size_t>(p - 1)];
            const ListEntry& e = row(i);
            const QString main = e[0].trimmed();
            values[kwComment] = commentValue(e[3]);
            values[kwMainText] = isTextPagePath(main) && localFile(main) ? textFileValue(main) : QString();
            values[kwMainPicture] = mainLinks_.contains(i) ? mainLinks_.value(i) : buttonLinks_[btnBlank];
            values[kwSound] = soundLinks_.value(i);
            values[kwPageNumber] = QString::number(p);
            values[kwThisPage] = pageLink(p);
            values[kwPrevPage] = pageLink(p > 1 ? p - 1 : 1);
            values[kwNextPage] = pageLink(p < total ? p + 1 : p);
            caption(QStringLiteral("HTMLファイル作成中 ") + signedNumberText(p) + QStringLiteral(" / ") + signedNumberText(count_));
            KeywordTable shown = values;
            if (s_.lowerCase) {
                for (int k = 0; k < kKeywordCount; ++k) {
                    if (k != kwParentPage)
                        shown[k] = shown[k].toLower();
                }
            }
            if (!writePage(fillTemplate(pageTemplate, s_.keywords, shown), inside(htmlHost_, pageFileName(page_, p))))
                ++outcome_.failedPages;
        }
        outcome_.pages = total;
    }

    QString pageLink(int p) const { return encodeLinkName(pageFileName(page_, p)); }

    // Whether a source of the list names a file on disk, looked up once per run: a
    // list names each file from several of its questions (which pages there are,
    // whether the blank picture is needed, what is copied, what a page shows).
    bool localFile(const QString& path)
    {
        const auto known = localFiles_.constFind(path);
        if (known != localFiles_.constEnd())
            return *known;
        const bool local = isLocalFile(path);
        localFiles_.insert(path, local);
        return local;
    }

    const ExportSettings& s_;
    const std::vector<ListEntry>& entries_;
    int count_;
    const ExportHooks& hooks_;
    QString mainDir_, html_, media_, button_, page_;
    QString bookHost_, htmlHost_, mediaHost_, buttonHost_;
    // The book's folders with their links resolved, once per run.
    QHash<QString, QString> canonicalFolders_;

    // The host path of a name in one of the book's folders, or empty when the name
    // is no plain name or the path, links resolved, would lie outside that folder or
    // the book's (a link left in the folder that leads elsewhere): nothing the export
    // writes ever lands anywhere else. A name where nothing stands or a plain file
    // stands resolves as its folder does; anything else is resolved itself.
    Target inside(const QString& folderHost, const QString& name)
    {
        if (folderHost.isEmpty() || bookHost_.isEmpty() || name.isEmpty() || name == u"." || name == u".."
            || name.contains(u'/') || name.contains(QChar(0)))
            return {};
        const auto canonical = [this](const QString& folder) {
            auto it = canonicalFolders_.find(folder);
            if (it == canonicalFolders_.end())
                it = canonicalFolders_.insert(folder, canonicalHostPath(folder));
            return it.value();
        };
        const QString folder = canonical(folderHost);
        const QString path = folderHost + u'/' + name;
        std::error_code ec;
        const auto type = std::filesystem::symlink_status(QFile::encodeName(path).toStdString(), ec).type();
        const QString resolved = type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular
            ? (folder == u"/" ? folder : folder + u'/') + name
            : canonicalHostPath(path);
        if (!canonicalFolderHolds(folder, resolved) || !canonicalFolderHolds(canonical(bookHost_), resolved))
            return {};
        return {path, type == std::filesystem::file_type::not_found};
    }
    std::vector<int> pages_;
    FlatFolderNames buttonNames_;
    FlatFolderNames mediaNames_;
    std::array<QString, kButtonCount> buttonLinks_;
    QHash<QString, QString> mediaLinks_;
    QHash<int, QString> mainLinks_;
    QHash<int, QString> soundLinks_;
    QHash<QString, bool> localFiles_;
    ExportOutcome outcome_;
};

} // namespace

QString builtInButtonName(int row)
{
    static const char* names[kButtonCount] = {"left.bmp", "right.bmp", "head.bmp", "tail.bmp", "oya.bmp", "blanc.bmp"};
    return row >= 0 && row < kButtonCount ? QString::fromLatin1(names[row]) : QString();
}

QString FlatFolderNames::claim(const QString& key, const QString& wanted)
{
    const auto known = byKey_.constFind(key);
    if (known != byKey_.constEnd())
        return *known;
    QString name = wanted;
    for (int n = 2; takenLower_.contains(name.toLower()); ++n)
        name = withSuffix(wanted, n);
    byKey_.insert(key, name);
    takenLower_.insert(name.toLower(), key);
    return name;
}

QString checkFolderForDelete(const QString& mainDir)
{
    const QString dir = CutTailYen(mainDir.trimmed());
    if (isProtectedFolder(dir))
        return QStringLiteral("このフォルダーは削除できません: ") + mainDir.trimmed();
    const QString host = toHostPath(dir);
    if (!host.isEmpty() && QFileInfo(host).isSymLink())
        return QStringLiteral("リンクのフォルダーは削除できません: ") + mainDir.trimmed();
    return {};
}

QString checkExportFolders(const ExportSettings& settings, const std::vector<ListEntry>& entries, int count,
                           bool deleting)
{
    const QString main = settings.mainDir.trimmed();
    if (main.size() < 3 || !main.at(0).isLetter() || main.at(1) != u':' || main.at(2) != u'\\'
        || toHostPath(main).isEmpty())
        return QStringLiteral("保存メインディレクトリーはドライブから始まるフォルダーを指定してください: ") + main;
    for (const QString& name : {settings.htmlDir, settings.mediaDir, settings.buttonDir, settings.pageName}) {
        if (!isPlainName(name.trimmed()))
            return QStringLiteral("サブディレクトリー名とHTMLページ名には「\\ / : * ? \" < > |」を含まない名前を指定してください: ")
                + name;
    }
    if (!deleting)
        return {};
    const QString refused = checkFolderForDelete(main);
    if (!refused.isEmpty())
        return refused;
    for (int i = 1; i <= count && i < static_cast<int>(entries.size()); ++i) {
        for (const QString& source : {entries[i][0], entries[i][1], entries[i][3]}) {
            const QString path = source.trimmed();
            if (!path.isEmpty() && !isWebAddress(path) && !path.startsWith(QStringLiteral("<<<<<"))
                && folderHolds(main, path))
                return QStringLiteral("リストのファイルがこのフォルダーの中にあるため、削除して作り直すことはできません: ")
                    + path;
        }
    }
    return {};
}

ExportOutcome runExport(const ExportSettings& settings, const std::vector<ListEntry>& entries, int count,
                        const ExportHooks& hooks)
{
    if (count <= 0)
        return {};
    return Export(settings, entries, count, hooks).run();
}

QString firstPagePath(const QString& mainDir, const QString& htmlDir, const QString& pageName)
{
    return CutTailYen(mainDir.trimmed()) + kYen + htmlDir.trimmed() + kYen + pageName.trimmed() + QStringLiteral("1.html");
}

} // namespace vt
