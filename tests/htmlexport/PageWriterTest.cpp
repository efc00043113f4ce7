/*
 * Tests the HTML page writer. When the page template file is missing, MakeSampleHTML writes the
 * built-in template to the template path and returns it; a file the user has changed is only read.
 * fillTemplate substitutes each keyword of a KeywordTable with the value at the same index, in one
 * pass. The tests also cover how comment and parent-page values are made into page text,
 * percent-encoded link names, text-page detection by extension and page file names.
 */
#include <gtest/gtest.h>

#include "core/Shared.h"
#include "htmlexport/PageWriter.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

using namespace vt;

namespace {

// Gives keyword k the value "[vk]", so the output shows which index was substituted at each place.
KeywordTable valuesNamed()
{
    KeywordTable values;
    for (int k = 0; k < kKeywordCount; ++k)
        values[static_cast<size_t>(k)] = QStringLiteral("[v%1]").arg(k);
    return values;
}

} // namespace

// The first call creates the template file; the later call reads the file the test wrote instead.
TEST(PageTemplate, MissingTemplateIsWrittenFromTheBuiltInOneAndReadBack)
{
    test::TestEnvironment env;
    ASSERT_FALSE(env.exists(templatePath()));
    const QString first = MakeSampleHTML();
    EXPECT_EQ(first, builtInTemplate());
    EXPECT_EQ(first.split(QStringLiteral("\r\n")).size(), 19);
    EXPECT_TRUE(env.readBytes(templatePath()).endsWith("</CENTER></BODY BGCOLOR></HTML>\r\n"));
    EXPECT_TRUE(first.contains(QStringLiteral("<BODY BGCOLOR=\"背景色\"> \r\n")));
    // Line 18 plays the sound in a current browser, with controls.
    EXPECT_EQ(first.split(QStringLiteral("\r\n")).at(17), QStringLiteral("<AUDIO SRC=\"声のファイル名\" CONTROLS></AUDIO>"));
    // A template the user changed is read, never rewritten.
    env.writeBytes(templatePath(), "<P>mine</P>\r\n<BGSOUND SRC=声のファイル名 LOOP=\"1\">\r\n");
    // The user's final line end is not part of the returned text.
    EXPECT_EQ(MakeSampleHTML(), QStringLiteral("<P>mine</P>\r\n<BGSOUND SRC=声のファイル名 LOOP=\"1\">"));
}

// Values are inserted as given: the total " 12" keeps its leading space, giving "3 of  12", and an
// empty sound leaves an empty SRC.
TEST(PageTemplate, BuiltInTemplateFilledGivesTheExpectedLines)
{
    KeywordTable v;
    v[kwPageNumber] = QStringLiteral("3");
    v[kwPageTotal] = QStringLiteral(" 12");
    v[kwBackColor] = QStringLiteral("#808080");
    v[kwSound] = QString();
    const QString page = fillTemplate(builtInTemplate(), defaultKeywords(), v);
    EXPECT_TRUE(page.contains(QStringLiteral("\r\n3 of  12</FONT></STRONG></FONT>\r\n")));
    EXPECT_TRUE(page.contains(QStringLiteral("<BODY BGCOLOR=\"#808080\"> ")));
    EXPECT_TRUE(page.contains(QStringLiteral("<AUDIO SRC=\"\" CONTROLS></AUDIO>")));
}

// One fillTemplate case: the gtest name, the template and the page expected with valuesNamed
// values.
struct FillCase {
    const char* name;
    const char16_t* pageTemplate;
    const char16_t* expected;
};

class FillTemplate : public ::testing::TestWithParam<FillCase> {};

// The comment value holds two keywords. The InsertedTextIsNotSearched case shows they survive,
// because text that has already been inserted is not searched again.
TEST_P(FillTemplate, ReplacesInOnePass)
{
    KeywordTable words = defaultKeywords();
    KeywordTable values = valuesNamed();
    values[kwComment] = QStringLiteral("see 背景色 and 総ページ数");
    EXPECT_EQ(fillTemplate(QString::fromUtf16(GetParam().pageTemplate), words, values),
              QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FillTemplate,
    ::testing::Values(FillCase{"NoKeyword", u"<P>plain</P>", u"<P>plain</P>"},
                      FillCase{"ThreeTimes", u"背景色|背景色|背景色", u"[v3]|[v3]|[v3]"},
                      FillCase{"InsertedTextIsNotSearched", u"<P>表示コメント</P>総ページ数",
                               u"<P>see 背景色 and 総ページ数</P>[v15]"},
                      FillCase{"NeighboursBothReplaced", u"前ページ名前ページ用画像名", u"[v8][v11]"},
                      FillCase{"InsideAttributes", u"<IMG SRC=\"次ページ用画像名\">", u"<IMG SRC=\"[v12]\">"}),
    [](const auto& info) { return std::string(info.param.name); });

// Both keywords match at position 1; index 0 ("AB") wins, and the "C" left after it is kept as
// plain text.
TEST(FillTemplateKeywords, TheLowerRowWinsWhereTwoStartAtOnePlace)
{
    KeywordTable words = defaultKeywords();
    words[0] = QStringLiteral("AB");
    words[1] = QStringLiteral("ABC");
    EXPECT_EQ(fillTemplate(QStringLiteral("xABCx"), words, valuesNamed()), QStringLiteral("x[v0]Cx"));
}

// "ABCBCAB": AB at 0 is replaced. BC at 1 overlaps it and is skipped, so the search resumes at 2
// and finds BC at 3, then AB at 5.
TEST(FillTemplateKeywords, AKeywordOverlappedByAReplacedOneIsLookedForAfterIt)
{
    KeywordTable words = defaultKeywords();
    words[0] = QStringLiteral("AB");
    words[1] = QStringLiteral("BC");
    EXPECT_EQ(fillTemplate(QStringLiteral("ABCBCAB"), words, valuesNamed()), QStringLiteral("[v0]C[v1][v0]"));
}

// Without the skip, an empty keyword would match at every position.
TEST(FillTemplateKeywords, AnEmptyKeywordIsSkipped)
{
    KeywordTable words = defaultKeywords();
    words[kwBackColor].clear();
    EXPECT_EQ(fillTemplate(QStringLiteral("a背景色b総ページ数"), words, valuesNamed()), QStringLiteral("a背景色b[v15]"));
}

// What the page writer makes of a value from the list or the window before it goes
// into a page.
struct ValueCase {
    // The conversion under test, commentValue or parentPageLink, called with the given text.
    const char* name;
    QString (*value)(const QString&);
    const char16_t* given;
    const char16_t* expected;
};

class PageValue : public ::testing::TestWithParam<ValueCase> {};

// For comments: a leading "<<<<<" marker, after any blanks, is dropped together with the line end
// that follows it. Each further marker becomes <BR>, and markup characters are escaped. For parent
// pages: relative links and http, https and ftp addresses, in any letter case, are kept with their
// quotes escaped. javascript, data, vbscript and file schemes, and drive paths, give an empty
// link. This holds even after leading blanks or control characters, or with tabs and line ends
// inside the scheme name.
TEST_P(PageValue, IsSafePageText)
{
    EXPECT_EQ(GetParam().value(QString::fromUtf16(GetParam().given)), QString::fromUtf16(GetParam().expected));
}

// A comment column becomes escaped page text; the parent page setting is linked
// only as a page of the site or a web address.
INSTANTIATE_TEST_SUITE_P(
    Cases, PageValue,
    ::testing::Values(ValueCase{"CommentEmpty", commentValue, u"", u""},
                      ValueCase{"CommentMarkerAndLineEnd", commentValue, u"<<<<<\r\nHello\r\nWorld", u"Hello\r\nWorld"},
                      ValueCase{"CommentMarkerWithoutLineEnd", commentValue, u"<<<<<Hello", u"Hello"},
                      ValueCase{"CommentFurtherMarkersBreak", commentValue, u"<<<<<\r\none<<<<<two", u"one<BR>two"},
                      ValueCase{"CommentMarkupIsEscaped", commentValue, u"<<<<<<script>x&y</script>",
                                u"&lt;script&gt;x&amp;y&lt;/script&gt;"},
                      ValueCase{"CommentMarkerAfterBlanks", commentValue, u"   <<<<<\r\nA", u"A"},
                      ValueCase{"ParentRelativePage", parentPageLink, u"../index.html", u"../index.html"},
                      ValueCase{"ParentPageWithAColonLater", parentPageLink, u"index.html?at=12:30",
                                u"index.html?at=12:30"},
                      ValueCase{"ParentHttp", parentPageLink, u"http://example.com/book/", u"http://example.com/book/"},
                      ValueCase{"ParentHttpsInCapitals", parentPageLink, u"HTTPS://example.com/", u"HTTPS://example.com/"},
                      ValueCase{"ParentFtp", parentPageLink, u"ftp://example.com/pub", u"ftp://example.com/pub"},
                      ValueCase{"ParentQuotesAreEscaped", parentPageLink, u"x\" onclick=\"alert(4)",
                                u"x&quot; onclick=&quot;alert(4)"},
                      ValueCase{"ParentEmpty", parentPageLink, u"", u""},
                      ValueCase{"ParentJavaScript", parentPageLink, u"javascript:alert(1)", u""},
                      ValueCase{"ParentJavaScriptMixedCase", parentPageLink, u"JaVaScRiPt:alert(1)", u""},
                      ValueCase{"ParentJavaScriptAfterBlanksAndControls", parentPageLink, u" \x01javascript:alert(1)", u""},
                      ValueCase{"ParentJavaScriptBrokenByTabsAndLineEnds", parentPageLink, u"java\tscr\nipt\r:alert(1)",
                                u""},
                      ValueCase{"ParentData", parentPageLink, u"data:text/html,<script>alert(1)</script>", u""},
                      ValueCase{"ParentVbScript", parentPageLink, u"vbscript:msgbox(1)", u""},
                      ValueCase{"ParentFile", parentPageLink, u"file:///etc/passwd", u""},
                      ValueCase{"ParentDrivePath", parentPageLink, u"C:\\book\\index.html", u""}),
    [](const auto& info) { return std::string(info.param.name); });

// A value naming an existing file is replaced by that file's lines, escaped and joined by <BR>.
// The final CRLF adds no trailing <BR>.
TEST(CommentValueFile, ACommentFileIsJoinedByBreaksAndEscaped)
{
    test::TestEnvironment env;
    env.writeBytes(QStringLiteral("C:\\c\\note.txt"), "first <b>\r\nsecond & last\r\n");
    EXPECT_EQ(commentValue(QStringLiteral("C:\\c\\note.txt")), QStringLiteral("first &lt;b&gt;<BR>second &amp; last"));
}

// Space, #, %, ' and " are encoded, while letters, digits and -_.~ are kept. A non-ASCII character
// is encoded as its UTF-8 bytes, three for this one.
TEST(LinkNames, FileNamesArePercentEncoded)
{
    EXPECT_EQ(encodeLinkName(QStringLiteral("a b#1%'\".jpg")), QStringLiteral("a%20b%231%25%27%22.jpg"));
    EXPECT_EQ(encodeLinkName(QStringLiteral("page-1_x~.html")), QStringLiteral("page-1_x~.html"));
    EXPECT_EQ(encodeLinkName(QStringLiteral("絵.png")), QStringLiteral("%E7%B5%B5.png"));
}

// Only the file name's last extension counts, compared without case: .txt and .dat pages are text.
// A ".txt" before another extension, a folder named ".dat", no extension and an empty path are
// not.
TEST(TextPages, OnlyTheFileNamesExtensionCounts)
{
    const struct {
        const char* path;
        bool text;
    } rows[] = {{"C:\\a\\story.TXT", true}, {"C:\\a\\data.Dat", true}, {"C:\\notes.txt.jpg", false},
                {"C:\\dir.dat\\p.jpg", false}, {"C:\\a\\readme", false}, {"", false}};
    for (const auto& row : rows)
        EXPECT_EQ(isTextPagePath(QString::fromUtf8(row.path)), row.text) << row.path;
}

// The stem is followed directly by the page number and ".html".
TEST(PageNames, StemNumberHtml)
{
    EXPECT_EQ(pageFileName(QStringLiteral("page"), 3), QStringLiteral("page3.html"));
}
