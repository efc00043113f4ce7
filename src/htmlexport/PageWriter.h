#pragma once

#include <array>

#include <QString>

#include "core/ListEntry.h"

namespace vt {

// The page template holds 24 keywords; each page replaces them with its own values.
constexpr int kKeywordCount = 24;
using KeywordTable = std::array<QString, kKeywordCount>;

// Keyword rows that the page writer and the export run name.
enum KeywordRow : int {
    kwNumFontName = 0, kwNumFontSize, kwNumFontColor, kwBackColor,
    kwCommentFontName, kwCommentFontSize, kwCommentFontColor, kwComment,
    kwPrevPage, kwThisPage, kwNextPage, kwPrevPicture, kwNextPicture, kwHeadPicture,
    kwTailPicture, kwPageTotal, kwPageNumber, kwMainPicture, kwSound, kwFirstPage,
    kwLastPage, kwParentPage, kwParentPicture, kwMainText,
};

// The keywords of a new installation (and of the defaults button).
const KeywordTable& defaultKeywords();

// The template written when SampleHtml.html is missing: 19 lines joined by CR LF.
QString builtInTemplate();

// DataDir\SampleHtml.html.
QString templatePath();

// The template text; writes the built-in template first when the file is missing.
QString MakeSampleHTML();

// Replaces every keyword of the template by its value in one pass from left to
// right. Inserted values are never searched again, so a comment that mentions a
// keyword stays as written. Where two keywords start at one place the lower row
// wins, as the rows are the keywords' order of precedence; empty keywords are
// skipped (they would match everywhere).
QString fillTemplate(const QString& pageTemplate, const KeywordTable& keywords, const KeywordTable& values);

// "&", "<", ">" and quotes as character references, so that a list from elsewhere
// cannot plant markup and a stray "<" cannot break the page.
QString escapeHtml(const QString& text);

// A file or folder name made safe inside a link: everything but letters, digits
// and "-._~" percent-encoded (UTF-8), so "#", "%", blanks and quotes keep their
// meaning as parts of the name.
QString encodeLinkName(const QString& name);

// The schemes of the web addresses a page links (in any letter case): http, https
// and ftp.
bool isLinkedScheme(const QString& scheme);

// The parent page setting as the page's link: a relative address or an http, https
// or ftp address, escaped; "" (no link) for any other scheme, such as "javascript:",
// "data:" or "file:". The scheme is found as a browser finds it: blanks and control
// characters at the ends do not count, nor do tabs and line breaks inside.
QString parentPageLink(const QString& setting);

// True when the file name's extension marks a text page (".txt" or ".dat").
bool isTextPagePath(const QString& path);

// The comment of an entry as page text: an inline comment ("<<<<<" within the first
// four characters) loses its marker and the one line end behind it, each further
// marker becomes "<BR>" and its line ends stay; otherwise the column names a comment
// file whose lines are joined by "<BR>". Text is escaped before markup is added.
QString commentValue(const QString& commentColumn);

// A text file's content as page text: escaped, each line end turned into "<BR>".
QString textFileValue(const QString& path);

// The name of page n: stem, number, ".html".
QString pageFileName(const QString& pageStem, int number);

} // namespace vt
