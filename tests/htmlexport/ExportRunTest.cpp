/*
 * Exercises the HTML book export end to end in a test environment that maps drive paths such as
 * "C:\Book" onto a host folder. Each fixture test fills a 1-based entry list with media paths,
 * runs runExport with settings and hooks, and reads back the written pages and the html, media and
 * button folders. The hooks record progress captions, and they record each WAV-to-MP3 conversion
 * instead of converting. Later tests cover name clashes, escaping, folder guards, links leading
 * out of the book and leftover temporaries. The helpers filesUnder and elementsOf compare file
 * trees and page structure.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include "core/PathText.h"
#include "core/Shared.h"
#include "htmlexport/ExportRun.h"
#include "platform/TextCodec.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

using namespace vt;

namespace {

// Literals are read as UTF-8, so the Japanese captions and keywords in this source compare equal
// to what the export produces.
QString q(const char* text) { return QString::fromUtf8(text); }

class ExportRunTest : public ::testing::Test {
protected:
    // Sets a main folder and a parent page with capitals, then gives every button image a 4x4 red
    // picture so the export has a picture to write for each button.
    ExportRunTest()
    {
        settings.mainDir = q("C:\\Book");
                        settings.parentPage = q("../../Index.html");
        for (auto& image : settings.buttonImages) {
            image = QImage(4, 4, QImage::Format_RGB32);
            image.fill(Qt::red);
        }
        // Each progress text is appended, so tests can check both the final caption and captions
        // seen during the run.
        hooks.caption = [this](const QString& text) { captions << text; };
        hooks.convert = [this](const QString& wav, const QString& mp3, std::int16_t ratio) {
            // The conversion writes into a temporary beside the MP3 file.
            static const QRegularExpression temporary(QStringLiteral("\\.vttmp-[A-Za-z0-9]{6}$"));
            // The hook checks that the export hands it a temporary name ending in ".vttmp-" and
            // six letters or digits. It strips that suffix before recording, so "C:\one\x.1.wav"
            // into "x.mp3.vttmp-Ab12Cd" is logged as "C:\one\x.1.wav>x.mp3".
            QString name = GetFileNameOnly(mp3);
            EXPECT_TRUE(temporary.match(name).hasMatch()) << name.toStdString();
            conversions << wav + u'>' + name.remove(temporary);
            ratios.push_back(ratio);
            // When failConversion is set, nothing is written and false is returned, so the
            // export's fallback path for a failed conversion can be observed.
            if (failConversion)
                return false;
            // On success the temporary gets a small body, so the export has a file to move into
            // place under its final MP3 name.
            env.writeBytes(mp3, "mp3");
            return true;
        };
    }

    // A media file with its own name as content.
    QString media(const char* path)
    {
        // The content equals the path, so a copy in the book shows which source it came from, for
        // example media\x_2.jpg holding "C:\two\X.JPG".
        env.writeBytes(q(path), QByteArray(path));
        return q(path);
    }
    // Column 0 takes the main file, column 1 the companion sound and column 3 the comment; column
    // 2 always gets the same fixed text.
    void add(const QString& main, const QString& companion = {}, const QString& comment = {})
    {
        ListEntry e;
        e[0] = main;
        e[1] = companion;
        e[2] = q("9999");
        e[3] = comment;
        entries.push_back(e);
    }
    // The count passed is the last index, because entry 0 is the empty entry the list starts with;
    // after three adds, entries 1 to 3 are exported.
    ExportOutcome run() { return runExport(settings, entries, static_cast<int>(entries.size()) - 1, hooks); }
    QString page(int n) const
    {
        // Page n is read from the html folder as pageN.html and decoded with the file codec, so
        // Japanese text compares correctly.
        return textcodec::decodeFile(env.readBytes(q("C:\\Book\\html\\page") + QString::number(n) + q(".html")));
    }
    QStringList files(const char* folder) const
    {
        // Only files are listed, sorted by name, so sub-folders never appear in the expected
        // lists.
        return QDir(env.host(q(folder))).entryList(QDir::Files, QDir::Name);
    }

    test::TestEnvironment env;
    ExportSettings settings;
    ExportHooks hooks;
    // The list starts with one default entry at index 0, making the exported entries 1-based.
    std::vector<ListEntry> entries = std::vector<ListEntry>(1);
    QStringList captions;
    QStringList conversions;
    std::vector<std::int16_t> ratios;
    bool failConversion = false;
};

} // namespace

// Three pictures give three pages; the navigation shows previous, next and tail links, and the
// numbers are padded, as in "1 of  3" and "2 /  3".
TEST_F(ExportRunTest, ThreePicturesMakeThreeLinkedPages)
{
    add(media("C:\\pics\\a.jpg"));
    add(media("C:\\pics\\b.jpg"));
    add(media("C:\\pics\\c.jpg"));
    const ExportOutcome outcome = run();
    EXPECT_EQ(outcome.pages, 3);
    EXPECT_FALSE(outcome.anyFailure());
    EXPECT_EQ(files("C:\\Book\\html"), QStringList({q("page1.html"), q("page2.html"), q("page3.html")}));
    EXPECT_EQ(files("C:\\Book\\media"), QStringList({q("a.jpg"), q("b.jpg"), q("c.jpg")}));
    EXPECT_EQ(files("C:\\Book\\button"),
              QStringList({q("head.bmp"), q("left.bmp"), q("oya.bmp"), q("right.bmp"), q("tail.bmp")}));
    const QString first = page(1);
    // On the first page the previous button links the page itself, while the next and tail buttons
    // link page 2 and page 3.
    EXPECT_TRUE(first.contains(q("<A HREF=\"page1.html\"><IMG SRC=\"../button/left.bmp\" BORDER=\"0\"></A>")));
    EXPECT_TRUE(first.contains(q(".....<A HREF=\"page2.html\"><IMG SRC=\"../button/right.bmp\" BORDER=\"0\"></A>")));
    EXPECT_TRUE(first.contains(q("<A HREF=\"page3.html\"><IMG SRC=\"../button/tail.bmp\" BORDER=\"0\"></A><BR>")));
    EXPECT_TRUE(first.contains(q("\r\n1 of  3</FONT>")));
    EXPECT_TRUE(first.contains(q("<BR><P><IMG SRC=\"../media/a.jpg\" BORDER=\"0\">")));
    // The parent page keeps its capitals while everything else is lower-cased.
    EXPECT_TRUE(first.contains(q("<A HREF=\"../../Index.html\">")));
    EXPECT_TRUE(first.endsWith(q("</CENTER></BODY BGCOLOR></HTML>\r\n")));
    EXPECT_TRUE(page(3).contains(q(".....<A HREF=\"page3.html\">")));
    EXPECT_TRUE(page(3).contains(q("<A HREF=\"page2.html\"><IMG SRC=\"../button/left.bmp\"")));
    EXPECT_EQ(captions.last(), q("HTMLファイル作成完了 "));
    EXPECT_TRUE(captions.contains(q("メディアファイル複製中  2 /  3")));
    EXPECT_TRUE(captions.contains(q("HTMLファイル作成中  3 /  3")));
}

// With a single page, previous and next both link page1.html.
TEST_F(ExportRunTest, OnePageLinksItselfBothWays)
{
    add(media("C:\\pics\\only.jpg"));
    run();
    const QString only = page(1);
    EXPECT_TRUE(only.contains(q("<A HREF=\"page1.html\"><IMG SRC=\"../button/left.bmp\"")));
    EXPECT_TRUE(only.contains(q(".....<A HREF=\"page1.html\"><IMG SRC=\"../button/right.bmp\"")));
}

// "gone.jpg" has no file and no sound, so it gets no page. "gone2.jpg" is missing too, but its WAV
// exists, so it becomes page 2. Four entries therefore make three pages, numbered 1 to 3.
TEST_F(ExportRunTest, EntriesWithoutFilesGetNoPageAndTheNumbersStayContiguous)
{
    add(media("C:\\pics\\a.jpg"));
    add(q("C:\\pics\\gone.jpg"));
    add(q("C:\\pics\\gone2.jpg"), media("C:\\snd\\voice.wav"));
    add(media("C:\\pics\\c.jpg"));
    // With conversion off, the WAV is copied under its own name and linked from an AUDIO tag.
    settings.convertWav = false;
    const ExportOutcome outcome = run();
    EXPECT_EQ(outcome.pages, 3);
    EXPECT_EQ(files("C:\\Book\\html").size(), 3);
    // The last page links itself as next: no page 4 is named anywhere.
    EXPECT_TRUE(page(3).contains(q(".....<A HREF=\"page3.html\">")));
    EXPECT_TRUE(page(1).contains(q("1 of  3")));
    // The page of a missing picture shows the blank picture, which is prepared.
    EXPECT_TRUE(page(2).contains(q("<IMG SRC=\"../button/blanc.bmp\" BORDER=\"0\">")));
    EXPECT_TRUE(page(2).contains(q("<AUDIO SRC=\"../media/voice.wav\" CONTROLS></AUDIO>")));
    EXPECT_TRUE(env.exists(q("C:\\Book\\button\\blanc.bmp")));
}

// "x.jpg" and "X.JPG" clash once lower-cased, so the second copy becomes x_2.jpg and its MP3
// x_2.mp3. The third entry names the first source again and reuses x.jpg instead of copying it
// once more.
TEST_F(ExportRunTest, ClashingNamesGetUniqueNamesAndThePagesLinkThem)
{
    add(media("C:\\one\\x.jpg"), media("C:\\one\\x.1.wav"));
    add(media("C:\\two\\X.JPG"), media("C:\\two\\x.2.wav"));
    add(q("C:\\one\\x.jpg"));
    // The user's icon for the right button is a file called left.bmp; it must land as left_2.bmp
    // and leave the built-in left.bmp intact.
    settings.buttonFiles[btnRight] = media("C:\\icons\\left.bmp");
    run();
    EXPECT_EQ(files("C:\\Book\\media"),
              QStringList({q("x.jpg"), q("x.mp3"), q("x_2.jpg"), q("x_2.mp3")}));
    EXPECT_EQ(env.readBytes(q("C:\\Book\\media\\x.jpg")), QByteArray("C:\\one\\x.jpg"));
    EXPECT_EQ(env.readBytes(q("C:\\Book\\media\\x_2.jpg")), QByteArray("C:\\two\\X.JPG"));
    EXPECT_TRUE(page(2).contains(q("<IMG SRC=\"../media/x_2.jpg\"")));
    EXPECT_TRUE(page(2).contains(q("<AUDIO SRC=\"../media/x_2.mp3\" ")));
    // The same source on a later page links the copy made once.
    EXPECT_TRUE(page(3).contains(q("<IMG SRC=\"../media/x.jpg\"")));
    // The user's icon named like a built-in picture does not replace it.
    EXPECT_TRUE(page(1).contains(q("<IMG SRC=\"../button/left.bmp\"")));
    EXPECT_TRUE(page(1).contains(q("<IMG SRC=\"../button/left_2.bmp\"")));
    EXPECT_EQ(env.readBytes(q("C:\\Book\\button\\left_2.bmp")), QByteArray("C:\\icons\\left.bmp"));
    EXPECT_EQ(conversions, QStringList({q("C:\\one\\x.1.wav>x.mp3"), q("C:\\two\\x.2.wav>x_2.mp3")}));
    // Each conversion receives the ratio from the default settings, 20 here.
    EXPECT_EQ(ratios, std::vector<std::int16_t>({20, 20}));
}

// A failed conversion falls back to copying the WAV, lower-cased from Bell.wav to bell.wav, and
// adds one to failedConversions.
TEST_F(ExportRunTest, FailedConversionCopiesTheWavAndIsCounted)
{
    add(media("C:\\snd\\Bell.wav"));
    failConversion = true;
    const ExportOutcome outcome = run();
    EXPECT_EQ(outcome.failedConversions, 1);
    EXPECT_EQ(files("C:\\Book\\media"), QStringList({q("bell.wav")}));
    EXPECT_TRUE(page(1).contains(q("<IMG SRC=\"../media/bell.wav\"")));
}

TEST_F(ExportRunTest, WavIsCopiedWhenConversionIsOff)
{
    add(media("C:\\snd\\bell.wav"));
    settings.convertWav = false;
    run();
    EXPECT_TRUE(conversions.isEmpty());
    EXPECT_EQ(files("C:\\Book\\media"), QStringList({q("bell.wav")}));
}

// The comment text after its "<<<<<" line is HTML-escaped. With lower-casing off, the name "my #1
// 50%.jpg" is percent-encoded only in the link (space %20, # %23, % %25), while the copied file
// keeps its plain name.
TEST_F(ExportRunTest, CommentsAndTextsAreEscapedAndLinksEncoded)
{
    add(media("C:\\pics\\my #1 50%.jpg"), QString(), q("<<<<<\r\n<script>alert(1)</script> 背景色 & more"));
    add(media("C:\\texts\\story.txt"));
    // The text file is rewritten after media(), so it holds a "<" and a CRLF; the page shows it
    // escaped, with each line break turned into <BR>.
    env.writeBytes(q("C:\\texts\\story.txt"), "a < b\r\nline two");
    settings.lowerCase = false;
    run();
    const QString first = page(1);
    EXPECT_TRUE(first.contains(q("&lt;script&gt;alert(1)&lt;/script&gt; 背景色 &amp; more")));
    EXPECT_FALSE(first.contains(q("<script>")));
    EXPECT_TRUE(first.contains(q("<IMG SRC=\"../media/my%20%231%2050%25.jpg\"")));
    EXPECT_TRUE(env.exists(q("C:\\Book\\media\\my #1 50%.jpg")));
    const QString text = page(2);
    EXPECT_TRUE(text.contains(q("<BR>a &lt; b<BR>line two")));
    EXPECT_TRUE(text.contains(q("<IMG SRC=\"../button/blanc.bmp\"")));
    // The text page's own file is copied as every main file is.
    EXPECT_EQ(env.readBytes(q("C:\\Book\\media\\story.txt")), QByteArray("a < b\r\nline two"));
}

// The main folder keeps its capitals ("MyBook"). The sub-folders, the page name, the copied media
// and the comment text are all lower-cased: "Media" becomes media, "Photo.JPG" becomes photo.jpg,
// and "Hello" becomes hello.
TEST_F(ExportRunTest, LowerCaseAppliesToWhatTheExportCreatesOnly)
{
    settings.mainDir = q("C:\\MyBook");
    settings.mediaDir = q("Media");
    settings.buttonDir = q("Button");
    settings.pageName = q("Page");
    settings.deleteFolder = false;
    add(media("C:\\Pics\\Photo.JPG"), QString(), q("<<<<<\r\nHello"));
    run();
    EXPECT_TRUE(QDir(env.root() + q("/MyBook/media")).exists());
    EXPECT_TRUE(QFile::exists(env.root() + q("/MyBook/button/left.bmp")));
    EXPECT_TRUE(QFile::exists(env.root() + q("/MyBook/media/photo.jpg")));
    // The page name setting "Page" is lower-cased, so page1.html is the file to read.
    const QString first = QString::fromUtf8(env.readBytes(q("C:\\MyBook\\html\\page1.html")));
    EXPECT_TRUE(first.contains(q("<IMG SRC=\"../media/photo.jpg\"")));
    EXPECT_TRUE(first.contains(q("\r\nhello\r\n")));
}

// With lower-casing off, the media folder "Media" and the file "Photo.JPG" keep the case they were
// typed in, both on disk and in the link.
TEST_F(ExportRunTest, NamesStayAsTypedWithoutLowerCase)
{
    settings.lowerCase = false;
    settings.mediaDir = q("Media");
    add(media("C:\\Pics\\Photo.JPG"));
    run();
    EXPECT_TRUE(QFile::exists(env.root() + q("/Book/Media/Photo.JPG")));
    EXPECT_TRUE(page(1).contains(q("../Media/Photo.JPG")));
}

// Two runs share the same folder. The first, without delete, keeps the unrelated old.html; the
// second, with delete, removes it but still writes page1.html.
TEST_F(ExportRunTest, TheDeleteOptionDecidesWhetherOldFilesStay)
{
    env.writeBytes(q("C:\\Book\\html\\old.html"), "old");
    add(media("C:\\pics\\a.jpg"));
    settings.deleteFolder = false;
    run();
    EXPECT_TRUE(env.exists(q("C:\\Book\\html\\old.html")));
    settings.deleteFolder = true;
    run();
    EXPECT_FALSE(env.exists(q("C:\\Book\\html\\old.html")));
    EXPECT_TRUE(env.exists(q("C:\\Book\\html\\page1.html")));
}

// A template that names only the next-page link and its picture keyword causes only right.bmp to
// be written to the button folder.
TEST_F(ExportRunTest, ButtonPicturesFollowTheTemplate)
{
    env.writeBytes(q("C:\\Vellumtroves\\ForProgramRun_ZQX\\SampleHtml.html"),
                   "<A HREF=\"次ページ名\"><IMG SRC=\"次ページ用画像名\"></A>\r\n");
    add(media("C:\\pics\\a.jpg"));
    run();
    EXPECT_EQ(files("C:\\Book\\button"), QStringList({q("right.bmp")}));
    // The written button file must load as a picture, not merely exist.
    EXPECT_FALSE(QImage(env.host(q("C:\\Book\\button\\right.bmp"))).isNull());
}

// An empty list reports that nothing ran, and not even the main folder is created.
TEST_F(ExportRunTest, AnEmptyListWritesNothing)
{
    const ExportOutcome outcome = run();
    EXPECT_FALSE(outcome.ran);
    EXPECT_FALSE(env.exists(q("C:\\Book")));
}

// Every file under the folder, as paths relative to it.
QStringList filesUnder(const QString& host)
{
    QStringList found;
    // Hidden and system entries are included so that files such as .profile and .keep are seen;
    // sorted relative paths make the before and after lists comparable.
    QDirIterator it(host, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(host).relativeFilePath(it.next());
    found.sort();
    return found;
}

// Names from the list and from the window that contain "/", ".." or a NUL must flatten to a base
// name inside the book, and a link already in the media folder must not be written through.
TEST_F(ExportRunTest, NamesFromTheListNeverLeadOutOfTheBook)
{
    // The drive table reads "/" in a name as "_": the list's path names this file.
    env.writeBytes(q("C:\\m\\_.._.._.profile"), "from the list");
    env.writeBytes(q("C:\\m\\a_b.jpg"), "slash");
    env.writeBytes(q("C:\\icons\\a_.._.._.._evil.bmp"), "icon");
    env.writeBytes(q("C:\\outside.txt"), "keep me");
    env.writeBytes(q("C:\\Book\\media\\.keep"), "");
    // A link left in the media folder that leads out of the book.
    QFile::link(env.host(q("C:\\outside.txt")), env.host(q("C:\\Book\\media\\c.jpg")));
    env.writeBytes(q("C:\\n\\c.jpg"), "through the link");
    settings.deleteFolder = false;
    settings.lowerCase = false;
    // section keeps only the text before the first space, leaving "C:\m\/../../.profile" as the
    // main path.
    add(q("C:\\m\\/../../.profile @COMMENT=<<<<<hi ENDCOMMENT").section(u' ', 0, 0), QString(), q("<<<<<hi"));
    add(q("C:\\m\\a/b.jpg"));
    add(q("C:\\n\\c.jpg"));
    // A NUL followed by a climbing path is embedded in the name; no file may appear outside Book
    // because of it.
    add(q("C:\\m\\a.jpg") + QChar(0) + q("/../../../x.jpg"));
    settings.buttonFiles[btnLeft] = q("C:\\icons\\a/../../../evil.bmp");
    MakeSampleHTML(); // the template of the data folder is the one file made elsewhere
    // Snapshot of every file before the run, so that only files the export made are checked for
    // staying under Book/.
    const QStringList before = filesUnder(env.root());

    const ExportOutcome outcome = run();

    QStringList made;
    for (const QString& file : filesUnder(env.root())) {
        if (!before.contains(file))
            made << file;
    }
    for (const QString& file : made)
        EXPECT_TRUE(file.startsWith(q("Book/"))) << file.toStdString();
    EXPECT_FALSE(env.exists(q("C:\\.profile")));
    EXPECT_EQ(env.readBytes(q("C:\\outside.txt")), QByteArray("keep me"));
    // The climbing name ends as media\.profile, holding the content of the list's file, while
    // C:\.profile is never created.
    EXPECT_EQ(env.readBytes(q("C:\\Book\\media\\.profile")), QByteArray("from the list"));
    // "a/b.jpg" flattens to its last part, b.jpg.
    EXPECT_EQ(env.readBytes(q("C:\\Book\\media\\b.jpg")), QByteArray("slash"));
    // The icon path with "/../" flattens to evil.bmp inside the button folder.
    EXPECT_EQ(env.readBytes(q("C:\\Book\\button\\evil.bmp")), QByteArray("icon"));
    // The copy through the link is refused and counted, not written elsewhere.
    EXPECT_EQ(outcome.failedCopies, 1);
    EXPECT_TRUE(page(1).contains(q("<IMG SRC=\"../media/.profile\"")));
    EXPECT_TRUE(page(2).contains(q("<IMG SRC=\"../media/b.jpg\"")));
}

// The button sub-folder is a link to C:\Elsewhere. All five button pictures are refused and
// counted, Elsewhere stays empty, and the media folder is still filled.
TEST_F(ExportRunTest, ASubFolderThatIsALinkOutOfTheBookGetsNothing)
{
    // The .keep files make both folders exist before the link is created.
    env.writeBytes(q("C:\\Elsewhere\\.keep"), "");
    env.writeBytes(q("C:\\Book\\.keep"), "");
    QFile::link(env.host(q("C:\\Elsewhere")), env.root() + q("/Book/button"));
    settings.deleteFolder = false;
    add(media("C:\\pics\\a.jpg"));
    const ExportOutcome outcome = run();
    EXPECT_EQ(files("C:\\Elsewhere"), QStringList());
    EXPECT_EQ(outcome.failedCopies, 5);
    EXPECT_EQ(files("C:\\Book\\media"), QStringList({q("a.jpg")}));
}

// The elements and attribute names of a page, in order: what a browser would build
// from its tags. Quoted attribute values are skipped as a browser skips them.
QStringList elementsOf(const QString& html)
{
    // Scans each "<". If no letter follows, optionally after "/", the "<" is skipped, so "&lt;"
    // and stray "<" in text add nothing. For example, `<IMG SRC="a b" BORDER="0">` yields "img src
    // border".
    QStringList elements;
    qsizetype at = 0;
    while ((at = html.indexOf(u'<', at)) >= 0) {
        ++at;
        // A closing tag is recorded with a leading "/", so that "/font" and "font" count as
        // different elements.
        const bool closing = at < html.size() && html.at(at) == u'/';
        const qsizetype nameAt = closing ? at + 1 : at;
        if (nameAt >= html.size() || !html.at(nameAt).isLetter())
            continue;
        qsizetype end = nameAt;
        while (end < html.size() && !html.at(end).isSpace() && html.at(end) != u'>' && html.at(end) != u'/')
            ++end;
        QString element = (closing ? QStringLiteral("/") : QString()) + html.mid(nameAt, end - nameAt).toLower();
        // Attributes up to the tag's end.
        at = end;
        while (at < html.size() && html.at(at) != u'>') {
            const QChar c = html.at(at);
            // Spaces and "/" between attributes are skipped, so `<BR/>` and `<BR >` both give just
            // "br".
            if (c.isSpace() || c == u'/') {
                ++at;
                continue;
            }
            qsizetype nameEnd = at;
            while (nameEnd < html.size() && !html.at(nameEnd).isSpace() && html.at(nameEnd) != u'='
                   && html.at(nameEnd) != u'>')
                ++nameEnd;
            element += u' ' + html.mid(at, nameEnd - at).toLower();
            at = nameEnd;
            if (at < html.size() && html.at(at) == u'=') {
                ++at;
                if (at < html.size() && (html.at(at) == u'"' || html.at(at) == u'\'')) {
                    // A quoted value runs to the matching quote; with no closing quote, the rest
                    // of the page is treated as the value, as a browser would.
                    const qsizetype close = html.indexOf(html.at(at), at + 1);
                    at = close < 0 ? html.size() : close + 1;
                } else {
                    // An unquoted value ends at white space or at the tag's end.
                    while (at < html.size() && !html.at(at).isSpace() && html.at(at) != u'>')
                        ++at;
                }
            }
        }
        elements << element;
    }
    return elements;
}

// Builds the same three-page book twice, once with plain values and once with hostile ones in the
// list entries, the picture name, the text file, the parent page, the colour and the size. The
// element lists must match.
TEST_F(ExportRunTest, ValuesFromTheListAndTheWindowAddNoElementToThePage)
{
    // The same book once with plain values and once with values that try to plant
    // markup: the pages must hold the same elements with the same attributes.
    struct Book {
        const char* main;
        const char* sound;
        const char* comment;
        const char* picture;
        const char* text;
        const char* parent;
        const char* colour;
        const char* size;
    };
    const Book plain = {"http://x.example/a.jpg", "http://y.example/s.mp3", "<<<<<hello", "C:\\pics\\a.jpg",
                        "C:\\texts\\a.txt", "../../index.html", "#808080", "5"};
    const Book hostile = {"http://x.example/\"><script>alert(2)</script>",
                          "http://y.example/a b\" onerror=\"alert(3)",
                          "<<<<<<img src=x onerror=alert(1)>",
                          "C:\\pics\\a\"><b onclick='x'>.jpg",
                          "C:\\texts\\b.txt",
                          "x\" onclick=\"alert(4)",
                          "\"><script>alert(5)</script>",
                          "5'><i>"};
    env.writeBytes(q("C:\\texts\\a.txt"), "plain text");
    env.writeBytes(q("C:\\texts\\b.txt"), "</FONT><script>alert(6)</script>");
    // Index 0 holds the plain book's elements and index 1 the hostile book's; both run into the
    // same C:\Book.
    QStringList structure[2];
    int n = 0;
    for (const Book& book : {plain, hostile}) {
        // Resetting to the single default entry makes the second book start again at entry 1.
        entries.resize(1);
        add(q(book.main), q(book.sound), q(book.comment));
        add(media(book.picture));
        add(q(book.text));
        settings.parentPage = q(book.parent);
        settings.backColor = q(book.colour);
        settings.numFontSize = q(book.size);
        // Both books must give three pages, or the comparison of structures would be meaningless.
        ASSERT_EQ(run().pages, 3);
        for (int p = 1; p <= 3; ++p)
            structure[n] << elementsOf(page(p));
        ++n;
    }
    EXPECT_EQ(structure[1], structure[0]);
    // No "script" element or attribute name may appear anywhere in the hostile pages.
    EXPECT_FALSE(structure[1].join(u'\n').contains(q("script")));
    // The address is still the one the list named, percent-encoded.
    EXPECT_TRUE(page(1).contains(q("<IMG SRC=\"http://x.example/%22%3e%3cscript%3ealert(2)%3c/script%3e\"")))
        << page(1).toStdString();
}

// javascript: and data: addresses get no page and no link, so only the picture makes a page; a
// leading space in the parent address does not get it past the rule.
TEST_F(ExportRunTest, AddressesOtherThanWebPagesAreNotLinked)
{
    add(q("javascript://%0Aalert(1)"), q("data://text/html,<script>alert(1)</script>"));
    add(media("C:\\pics\\a.jpg"));
    // The parent page takes the same rule: a script address gets no link.
    settings.parentPage = q(" javascript:alert(1)");
    run();
    EXPECT_EQ(files("C:\\Book\\html"), QStringList({q("page1.html")}));
    EXPECT_FALSE(page(1).contains(q("javascript")));
    EXPECT_FALSE(page(1).contains(q("data:")));
}

// The first run makes a good copy. The source then grows to 256 KB while a file may hold at most
// 64 KB, so the second copy fails. The old copy and the old page must stay byte for byte, with no
// temporary left in media.
TEST_F(ExportRunTest, AFailedCopyLeavesTheOldCopyWholeAndIsCounted)
{
    settings.deleteFolder = false;
    add(media("C:\\pics\\a.jpg"));
    ASSERT_FALSE(run().anyFailure());
    const QByteArray oldPage = env.readBytes(q("C:\\Book\\html\\page1.html"));
    env.writeBytes(q("C:\\pics\\a.jpg"), QByteArray(256 * 1024, 'n'));
    ExportOutcome outcome;
    {
        // The disk takes no more than 64 KB in one file.
        const test::ScopedFullDisk full(64 * 1024);
        outcome = run();
    }
    EXPECT_EQ(outcome.failedCopies, 1);
    EXPECT_EQ(env.readBytes(q("C:\\Book\\media\\a.jpg")), QByteArray("C:\\pics\\a.jpg"));
    EXPECT_EQ(env.readBytes(q("C:\\Book\\html\\page1.html")), oldPage);
    EXPECT_EQ(files("C:\\Book\\media"), QStringList({q("a.jpg")}));
}

// Only files in the main folder and its three sub-folders whose names end in ".vttmp-" plus six
// letters or digits are removed. "notes.vttmp-1" has too short a suffix, ".backup" another ending,
// and media\sub lies one level deeper, so all three stay.
TEST_F(ExportRunTest, TemporariesLeftByAKilledRunAreRemovedBeforeTheNextRun)
{
    settings.deleteFolder = false;
    const QStringList left = {q("C:\\Book\\page1.html.vttmp-Ab12Cd"), q("C:\\Book\\html\\page2.html.vttmp-zzzzzz"),
                              q("C:\\Book\\media\\big.jpg.vttmp-000000"), q("C:\\Book\\button\\left.bmp.vttmp-XyZ789")};
    const QStringList kept = {q("C:\\Book\\media\\notes.vttmp-1"), q("C:\\Book\\media\\photo.jpg.backup"),
                              q("C:\\Book\\media\\sub\\x.jpg.vttmp-Ab12Cd")};
    for (const QString& file : left + kept)
        env.writeBytes(file, "left over");
    add(media("C:\\pics\\a.jpg"));
    run();
    for (const QString& file : left)
        EXPECT_FALSE(env.exists(file)) << file.toStdString();
    for (const QString& file : kept)
        EXPECT_TRUE(env.exists(file)) << file.toStdString();
}

// claim returns the given name for a new source. A different source with a clashing name, compared
// without case, gets _2, _3 and so on before the extension, or at the end when there is none. A
// source already known keeps its first name whatever name is passed, and nameOf returns it.
TEST(FlatFolderNamesTest, OneNamePerSourceAndFreeVariantsForClashes)
{
    FlatFolderNames names;
    EXPECT_EQ(names.claim(q("a"), q("x.jpg")), q("x.jpg"));
    EXPECT_EQ(names.claim(q("b"), q("X.jpg")), q("X_2.jpg"));
    EXPECT_EQ(names.claim(q("c"), q("x.jpg")), q("x_3.jpg"));
    EXPECT_EQ(names.claim(q("a"), q("other.jpg")), q("x.jpg"));
    EXPECT_EQ(names.claim(q("d"), q("noext")), q("noext"));
    EXPECT_EQ(names.claim(q("e"), q("noext")), q("noext_2"));
    EXPECT_EQ(names.nameOf(q("b")), q("X_2.jpg"));
}

TEST(ExportFolderGuards, RefusesUnsafeFoldersAndNames)
{
    test::TestEnvironment env;
    env.writeBytes(q("C:\\Data\\pics\\a.jpg"), "a");
    std::vector<ListEntry> entries(2);
    entries[1][0] = q("C:\\Data\\pics\\a.jpg");
    QDir().mkpath(env.root() + q("/Real"));
    // Linked is a link to Real, used by the row that must refuse a linked main folder.
    QFile::link(env.root() + q("/Real"), env.root() + q("/Linked"));
    const struct {
        const char* name;
        const char* mainDir;
        const char* sub;
        bool deleting;
        bool refused;
    } rows[] = {
        {"plain folder", "C:\\Out", "html", true, false},
        {"relative", "Out", "html", false, true},
        {"unmapped drive", "Q:\\Out", "html", false, true},
        {"drive root", "C:\\", "html", true, true},
        {"base folder", "C:\\Vellumtroves", "html", true, true},
        {"above the data folder", "C:\\Vellumtroves\\..", "html", true, true},
        {"list source inside", "C:\\Data", "html", true, true},
        {"list source inside, kept", "C:\\Data", "html", false, false},
        {"link", "C:\\Linked", "html", true, true},
        {"nested sub-folder", "C:\\Out", "a\\b", false, true},
        {"climbing sub-folder", "C:\\Out", "..", false, true},
        {"empty sub-folder", "C:\\Out", "", false, true},
    };
    // checkExportFolders returns an empty text to accept and a message to refuse. A folder holding
    // a list source is refused only when it would be deleted, and sub-folders must be single,
    // non-empty names that do not climb.
    for (const auto& row : rows) {
        ExportSettings s;
        s.mainDir = q(row.mainDir);
        s.htmlDir = q(row.sub);
        s.mediaDir = q("media");
        s.buttonDir = q("button");
        s.pageName = q("page");
        EXPECT_EQ(!checkExportFolders(s, entries, 1, row.deleting).isEmpty(), row.refused) << row.name;
    }
    ExportSettings s;
    s.mainDir = q("C:\\Out");
    // A page name containing "/" is refused even with plain folders.
    s.htmlDir = s.mediaDir = s.buttonDir = q("x");
    s.pageName = q("p/q");
    EXPECT_FALSE(checkExportFolders(s, entries, 1, false).isEmpty());
}
