/*
 * Builds the HTML of exported pages from a template. The template comes from a data-folder file
 * that is written from a built-in text when missing, and a 24-row keyword table says which words
 * to replace. fillTemplate puts each page's values in place of the keywords. The remaining
 * functions prepare those values: escaping text, percent-encoding link names, checking the parent
 * link's scheme, and turning comment columns and text files into page text with "<BR>" line
 * breaks.
 */
#include "htmlexport/PageWriter.h"

#include <array>

#include <QStringList>
#include <QUrl>

#include "core/PathText.h"
#include "core/SettingsFiles.h"
#include "core/Shared.h"
#include "core/TextFiles.h"

namespace vt {
namespace {

// Line end used to join the built-in template, and the text that textFileValue turns into "<BR>".
const QString kCrLf = QStringLiteral("\r\n");
const QString kBreak = QStringLiteral("<BR>");
// Marks an inline comment, and separates its lines, inside a list's comment column.
const QString kInlineMarker = QStringLiteral("<<<<<");

} // namespace

const KeywordTable& defaultKeywords()
{
    // The rows are in KeywordRow order, so `words[kwSound]` is the sound keyword the template
    // uses.
    static const KeywordTable words = {
        QStringLiteral("ページ番号フォント名"), QStringLiteral("ページ番号フォントサイズ"),
        QStringLiteral("ページ番号文字色"), QStringLiteral("背景色"),
        QStringLiteral("コメントフォント名"), QStringLiteral("コメントフォントサイズ"),
        QStringLiteral("コメント文字色"), QStringLiteral("表示コメント"),
        QStringLiteral("前ページ名"), QStringLiteral("現在ページ名"), QStringLiteral("次ページ名"),
        QStringLiteral("前ページ用画像名"), QStringLiteral("次ページ用画像名"),
        QStringLiteral("先頭ページ用画像名"), QStringLiteral("最終ページ用画像名"),
        QStringLiteral("総ページ数"), QStringLiteral("今のページ番号"),
        QStringLiteral("メイン表示画像ファイル名"), QStringLiteral("声のファイル名"),
        QStringLiteral("先頭ページ名"), QStringLiteral("最終ページ名"), QStringLiteral("親ページ名"),
        QStringLiteral("親ページ用画像名"), QStringLiteral("メインテキストファイル名"),
    };
    return words;
}

QString builtInTemplate()
{
    const QStringList lines = {
        QStringLiteral("<HTML><HEAD>"),
        QStringLiteral("<TITLE>Vellumtrove_ZQX</TITLE>"),
        QStringLiteral("</HEAD>"),
        QStringLiteral("<BODY BGCOLOR=\"背景色\"> "),
        QStringLiteral("<CENTER>"),
        QStringLiteral("<A HREF=\"親ページ名\"><IMG SRC=\"親ページ用画像名\" BORDER=\"0\"></A>"),
        QStringLiteral("<A HREF=\"先頭ページ名\"><IMG SRC=\"先頭ページ用画像名\" BORDER=\"0\"></A>"),
        QStringLiteral("<A HREF=\"前ページ名\"><IMG SRC=\"前ページ用画像名\" BORDER=\"0\"></A>"),
        QStringLiteral(".....<STRONG><FONT SIZE=\"ページ番号フォントサイズ\"><FONT COLOR=\"ページ番号文字色\">"),
        QStringLiteral("今のページ番号 of 総ページ数</FONT></STRONG></FONT>"),
        QStringLiteral(".....<A HREF=\"次ページ名\"><IMG SRC=\"次ページ用画像名\" BORDER=\"0\"></A>"),
        QStringLiteral("<A HREF=\"最終ページ名\"><IMG SRC=\"最終ページ用画像名\" BORDER=\"0\"></A><BR>"),
        QStringLiteral("<FONT COLOR=\"コメント文字色\">"),
        QStringLiteral("表示コメント"),
        QStringLiteral("</FONT>"),
        QStringLiteral("<BR><P><IMG SRC=\"メイン表示画像ファイル名\" BORDER=\"0\">"),
        QStringLiteral("<BR>メインテキストファイル名"),
        // The sound as a player with controls: browsers no longer play background
        // sounds, and they refuse to start a sound by themselves.
        QStringLiteral("<AUDIO SRC=\"声のファイル名\" CONTROLS></AUDIO>"),
        QStringLiteral("</CENTER></BODY BGCOLOR></HTML>"),
    };
    // The lines are joined without a trailing CR LF; WriteTextFile adds the final one.
    return lines.join(kCrLf);
}

QString templatePath()
{
    return dataFilePath(u"SampleHtml.html");
}

QString MakeSampleHTML()
{
    const QString path = templatePath();
    // The file is written only when missing, so an edited template is never overwritten; either
    // way the text returned is what the file holds.
    if (FileExists(path) != True) {
        // WriteTextFile ends the file with CR LF; the reader drops it again.
        EnsureDataFolder();
        WriteTextFile(builtInTemplate(), path);
        // Waits for the file to appear before it is read back just below.
        WaitFileMade(path);
    }
    return ReadTextFile(path);
}

QString fillTemplate(const QString& pageTemplate, const KeywordTable& keywords, const KeywordTable& values)
{
    QString page;
    // The doubled size is only an estimate for the first allocation; longer values simply make the
    // string grow.
    page.reserve(pageTemplate.size() * 2);
    // Where each keyword is next found from the place reached; a keyword is looked
    // for again only once the text before that place has passed it, so that a page
    // costs one search of the template per keyword, not one per replacement.
    std::array<qsizetype, kKeywordCount> next {};
    for (int k = 0; k < kKeywordCount; ++k)
        next[static_cast<std::size_t>(k)] = keywords[k].isEmpty() ? -1 : pageTemplate.indexOf(keywords[k]);
    qsizetype at = 0;
    for (;;) {
        qsizetype best = -1;
        int bestRow = -1;
        for (int k = 0; k < kKeywordCount; ++k) {
            qsizetype& found = next[static_cast<std::size_t>(k)];
            // A match before `at` either was consumed, or lies inside a keyword just replaced; it
            // is searched again from `at`, so matches never overlap. Example: keyword "T" with
            // value "1" in "aTbT" starts at 1; after "a1" `at` is 2, the search finds 3, and the
            // page becomes "a1b1".
            if (found >= 0 && found < at)
                found = pageTemplate.indexOf(keywords[k], at);
            // Strict `<` keeps the lower row when two keywords start at the same place.
            if (found >= 0 && (best < 0 || found < best)) {
                best = found;
                bestRow = k;
            }
        }
        if (best < 0)
            break;
        // Text is copied from the template only, never from inserted values, which is why a value
        // is never searched.
        page += QStringView(pageTemplate).mid(at, best - at);
        page += values[bestRow];
        at = best + keywords[bestRow].size();
    }
    // Appends the tail after the last keyword, or the whole template when no keyword is found.
    page += QStringView(pageTemplate).mid(at);
    return page;
}

QString escapeHtml(const QString& text)
{
    QString out;
    // Reserves at least the input size; each reference that replaces a character only makes the
    // string grow.
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); break;
        case u'<': out += QStringLiteral("&lt;"); break;
        case u'>': out += QStringLiteral("&gt;"); break;
        case u'"': out += QStringLiteral("&quot;"); break;
        case u'\'': out += QStringLiteral("&#39;"); break;
        default: out += c;
        }
    }
    return out;
}

QString encodeLinkName(const QString& name)
{
    // QUrl::toPercentEncoding leaves only ASCII in its result, so reading it as Latin-1 loses
    // nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(name));
}

bool isLinkedScheme(const QString& scheme)
{
    const QString lower = scheme.toLower();
    return lower == u"http" || lower == u"https" || lower == u"ftp";
}

QString parentPageLink(const QString& setting)
{
    QString address;
    for (const QChar c : setting) {
        // Tabs and line breaks are removed anywhere in the text, so "java\tscript:" is checked as
        // "javascript:".
        if (c != u'\t' && c != u'\n' && c != u'\r')
            address += c;
    }
    qsizetype from = 0;
    qsizetype to = address.size();
    // Anything up to U+0020, blanks and control characters alike, is trimmed from both ends.
    while (from < to && address.at(from).unicode() <= 0x20)
        ++from;
    while (to > from && address.at(to - 1).unicode() <= 0x20)
        --to;
    address = address.mid(from, to - from);
    // A scheme is a letter, then letters, digits, "+", "-" or ".", then ":".
    const auto inScheme = [](QChar c, bool first) {
        const bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        return letter || (!first && ((c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.'));
    };
    qsizetype end = 0;
    while (end < address.size() && inScheme(address.at(end), end == 0))
        ++end;
    if (end > 0 && end < address.size() && address.at(end) == u':' && !isLinkedScheme(address.left(end)))
        return {};
    return escapeHtml(address);
}

bool isTextPagePath(const QString& path)
{
    // The name is taken from the trimmed path, and the extension is compared in upper case:
    // "A.TxT" is a text page, while "notes" with no dot is not.
    const QString name = GetFileNameOfPath(path.trimmed());
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    const QString ext = name.mid(dot).toUpper();
    return ext == QStringLiteral(".TXT") || ext == QStringLiteral(".DAT");
}

QString commentValue(const QString& commentColumn)
{
    if (commentColumn.isEmpty())
        return {};
    const qsizetype marker = commentColumn.indexOf(kInlineMarker);
    // The marker may be preceded by at most three characters. Example: "<<<<<\r\nline1<<<<<line2"
    // becomes "line1<BR>line2"; a marker at position 4 or later makes the column a file name.
    if (marker >= 0 && marker < 4) {
        QString rest = commentColumn.mid(marker + kInlineMarker.size());
        if (rest.startsWith(kCrLf))
            rest.remove(0, 2);
        QStringList parts = rest.split(kInlineMarker);
        // Each part is escaped before the parts are joined, so the added "<BR>" markup is not
        // escaped.
        for (QString& part : parts)
            part = escapeHtml(part);
        return parts.join(kBreak);
    }
    return textFileValue(commentColumn);
}

QString textFileValue(const QString& path)
{
    // Escaping leaves CR and LF alone, so the line ends can be replaced after it; a lone LF is not
    // turned into "<BR>".
    return escapeHtml(ReadTextFile(path)).replace(kCrLf, kBreak);
}

QString pageFileName(const QString& pageStem, int number)
{
    // For example, stem "page" and number 3 give "page3.html".
    return pageStem + QString::number(number) + QStringLiteral(".html");
}

} // namespace vt
