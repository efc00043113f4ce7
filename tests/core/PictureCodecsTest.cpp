/*
 * Exercises the picture codecs. It saves a PictureCanvas image as PNG or JPEG and loads it back
 * through LoadPictureFile, and checks what is reported when loads and saves fail. It also checks
 * the HTML wrapper page written for a movie, and fittedDecodeSize. Each fixture test owns a
 * test::TestEnvironment; its messages, clock and file helpers show what the user was told, whether
 * anything waited and which bytes reached the emulated drive. The page tests compare the written
 * file byte for byte with pageFor, which rebuilds the fixed lines around the one line that varies.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFile>
#include <QImage>
#include <QPainter>

#include "core/PictureCodecs.h"
#include "platform/PictureCanvas.h"
#include "platform/TextCodec.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

using namespace vt;

namespace {

// A 6 x 4 picture in four colour blocks, with a line drawn over it afterwards, so
// that a save must write what the picture control's canvas shows, not what was loaded.
QImage blocks()
{
    // The top-left block is red, the top-right green and the bottom-left blue, each 3 x 2. The
    // bottom-right block stays white, and drawOver puts its point there.
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, 3, 2, QColor(255, 0, 0));
    painter.fillRect(3, 0, 3, 2, QColor(0, 255, 0));
    painter.fillRect(0, 2, 3, 2, QColor(0, 0, 255));
    return image;
}

void drawOver(PictureCanvas& box)
{
    // Paints through imageForDrawing, so that the single yellow pixel at (5, 3) lands in the image
    // that image() returns afterwards.
    QPainter painter(&box.imageForDrawing());
    painter.setPen(QColor(255, 255, 0));
    painter.drawPoint(5, 3);
}

bool near(QRgb a, QRgb b, int tolerance)
{
    // Compares red, green and blue separately and ignores alpha, so a lossy save passes when every
    // channel is within the tolerance.
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
        && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

class PictureCodecsTest : public ::testing::Test {
protected:
    test::TestEnvironment env;
};

TEST_F(PictureCodecsTest, PngSavesWhatTheControlShowsAndLoadsItBack)
{
    PictureCanvas source;
    source.setPicture(blocks());
    drawOver(source);
    ASSERT_TRUE(SavePicturePng(source.image(), QStringLiteral("C:\\LastPic0.png")));
    EXPECT_TRUE(env.readBytes(QStringLiteral("C:\\LastPic0.png")).startsWith("\x89PNG"));

    QImage target;
    // The load uses a different case for the name and the extension, and still has to find the
    // saved file.
    ASSERT_TRUE(LoadPictureFile(QStringLiteral("c:\\lastpic0.PNG"), target));
    // Both sides are converted to RGB32 so that a different pixel format after loading does not
    // fail the comparison. The yellow pixel at (5, 3) shows that the drawn point was saved, not
    // only the blocks.
    const QImage loaded = target.convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(loaded, source.image().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(loaded.pixel(5, 3), qRgb(255, 255, 0));
    EXPECT_TRUE(env.messages.shown.isEmpty());
}

TEST_F(PictureCodecsTest, JpgSavesAndLoadsBackCloseToTheOriginal)
{
    // A single-colour fill keeps the lossy result near the original; the centre pixel may differ
    // by up to 8 per channel.
    QImage big(64, 48, QImage::Format_RGB32);
    big.fill(QColor(200, 40, 40));
    PictureCanvas source;
    source.setPicture(big);
    ASSERT_TRUE(SavePictureJpg(source.image(), QStringLiteral("C:\\out.jpg")));
    EXPECT_TRUE(env.readBytes(QStringLiteral("C:\\out.jpg")).startsWith("\xFF\xD8"));

    QImage target;
    ASSERT_TRUE(LoadPictureFile(QStringLiteral("C:\\out.jpg"), target));
    EXPECT_EQ(target.size(), QSize(64, 48));
    EXPECT_TRUE(near(target.pixel(32, 24), qRgb(200, 40, 40), 8));
}

TEST_F(PictureCodecsTest, SaveReplacesAnOlderFile)
{
    // The older file has a lower-case name and the save uses an upper-case one. Loading a 6 x 4
    // picture afterwards shows the save replaced that file rather than writing a second one beside
    // it.
    env.writeBytes(QStringLiteral("C:\\pic.png"), "old bytes, not a picture");
    PictureCanvas source;
    source.setPicture(blocks());
    ASSERT_TRUE(SavePicturePng(source.image(), QStringLiteral("C:\\PIC.png")));
    QImage target;
    ASSERT_TRUE(LoadPictureFile(QStringLiteral("C:\\pic.png"), target));
    EXPECT_EQ(target.size(), QSize(6, 4));
}

// What stands at the path of a load that fails.
enum class Source { Nothing, Fixture, EmptyFile, Pipe };

struct LoadFailureCase {
    const char* name;
    const char* path;
    Source source;
    const char* fixture; // for Source::Fixture
    const char* reason;  // the message is the reason, CR LF and the path
};

class LoadFailure : public PictureCodecsTest, public ::testing::WithParamInterface<LoadFailureCase> {};

TEST_P(LoadFailure, NamesTheFileAndTheReasonAndKeepsThePicture)
{
    const LoadFailureCase& c = GetParam();
    const QString path = QString::fromUtf8(c.path);
    switch (c.source) {
    case Source::Nothing:
        break;
    case Source::Fixture:
        env.writeBytes(path, test::fixture(QString::fromUtf8(c.fixture)));
        break;
    case Source::EmptyFile:
        env.writeBytes(path, QByteArray());
        break;
    case Source::Pipe:
        // A reader that opened it would wait for a writer for good.
        ASSERT_EQ(mkfifo(QFile::encodeName(env.host(path)).constData(), 0600), 0);
        break;
    }
    QImage picture = blocks();
    const QImage before = picture;
    // The target starts as blocks() and must compare equal afterwards, so a failed load leaves the
    // caller's picture as it was.
    EXPECT_FALSE(LoadPictureFile(path, picture));
    EXPECT_EQ(env.messages.shown, QStringList{QString::fromUtf8(c.reason) + QStringLiteral("\r\n") + path});
    EXPECT_EQ(picture, before);
}

// The pipe is expected to give the same reason text as the missing file; the unmapped drive has a
// reason of its own.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadFailure,
    ::testing::Values(
        LoadFailureCase{"MissingFile", "C:\\missing.png", Source::Nothing, "", "ファイルが見つかりません。"},
        LoadFailureCase{"BrokenPicture", "C:\\broken.png", Source::Fixture, "not-a-picture.png",
                        "画像のデータが壊れているか、大きすぎて読み込めません。"},
        LoadFailureCase{"EmptyFile", "C:\\empty.png", Source::EmptyFile, "",
                        "画像ファイルではないか、読み込めない形式です。"},
        LoadFailureCase{"Pipe", "C:\\pipe.png", Source::Pipe, "", "ファイルが見つかりません。"},
        LoadFailureCase{"UnmappedDrive", "Q:\\x.png", Source::Nothing, "", "パスが見つかりません。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureCodecsTest, SaveFailuresAreReportedAndNothingIsWaitedFor)
{
    // Four failures follow: an empty canvas, a missing folder, an unmapped drive and a full disk.
    // Each is expected to add exactly one message.
    PictureCanvas empty;
    EXPECT_FALSE(SavePicturePng(empty.image(), QStringLiteral("C:\\empty.png")));
    PictureCanvas source;
    source.setPicture(blocks());
    EXPECT_FALSE(SavePictureJpg(source.image(), QStringLiteral("C:\\no\\such\\folder\\x.jpg")));
    EXPECT_FALSE(SavePicturePng(source.image(), QStringLiteral("Q:\\x.png")));
    {
        // The full disk lasts only until this block closes.
        const test::ScopedFullDisk full;
        EXPECT_FALSE(SavePicturePng(source.image(), QStringLiteral("C:\\full.png")));
    }
    ASSERT_EQ(env.messages.shown.size(), 4);
    // The writer's own English texts never reach the user: the reason in Japanese,
    // then the file.
    EXPECT_TRUE(env.messages.shown.at(1).startsWith(QStringLiteral("ファイルを書き込めませんでした。")));
    EXPECT_TRUE(env.messages.shown.at(1).endsWith(QStringLiteral("\r\nC:\\no\\such\\folder\\x.jpg")));
    EXPECT_TRUE(env.messages.shown.at(3).endsWith(QStringLiteral("\r\nC:\\full.png")));
    EXPECT_FALSE(env.exists(QStringLiteral("C:\\empty.png")));
    EXPECT_FALSE(env.exists(QStringLiteral("C:\\full.png")));
    // No file is left behind for the empty canvas or the full disk, and the clock was never
    // pumped, so no save waited.
    EXPECT_EQ(env.clock.pumps, 0);
}

// ---------------------------------------------------------------------------
// The movie wrapper page

QByteArray pageFor(const QByteArray& line9)
{
    // Rebuilds the expected page: 15 lines, each ending in CR LF, with line9 as the ninth line and
    // the plugin address inserted into the OBJECT line as Latin-1.
    const QByteArray address = movieWrapperPluginAddress().toLatin1();
    return QByteArray("<HTML>\r\n"
                      "<HEAD>\r\n"
                      "<TITLE></TITLE>\r\n"
                      "</HEAD>\r\n"
                      "<BODY BGCOLOR=#000048>\r\n"
                      "<BODY TOPMARGIN=0 MARGINHEIGHT=0 LEFTMARGIN=0 MARGINWIDTH=0 scroll=\"no\">\r\n"
                      "<OBJECT CLASSID=\"clsid:02BF25D5-8C17-4B23-BC80-D3488ABDDC6B\" WIDTH=100% HEIGHT=100% "
                      "CODEBASE=\"")
        + address
        + QByteArray("\" scale=\"tofit\">\r\n"
                     "<PARAM NAME=\"BgColor\" VALUE=\"#000048\">\r\n")
        + line9
        + QByteArray("\r\n"
                     "<PARAM name=\"AUTOPLAY\" VALUE=\"true\">\r\n"
                     "<PARAM name=\"CONTROLLER\" VALUE=\"true\">\r\n"
                     "</OBJECT>\r\n"
                     "</BODY BGCOLOR>\r\n"
                     "</BODY>\r\n"
                     "</HTML>\r\n");
}

struct PageCase {
    const char* name;
    const char* mediaPath;
    QByteArray line9;
};

class WrapperPage : public PictureCodecsTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(WrapperPage, FifteenLinesByteForByte)
{
    const QString page = QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX\\TempHTML.HTML");
    // An older page is written first, so the comparison also shows that the whole file is
    // replaced.
    env.writeBytes(page, "an older page");
    MakeQuickTimeHtml(QString::fromUtf8(GetParam().mediaPath), page);
    const QByteArray written = env.readBytes(page);
    EXPECT_EQ(written, pageFor(GetParam().line9));
    // line9 itself must not hold CR LF, or this count of 15 would fail.
    EXPECT_EQ(written.count("\r\n"), 15);
}

// A plain path is written unquoted. A path with a blank, or with &, <, >, " or ', is quoted and
// those characters are escaped. A Japanese path keeps its CP932 bytes, and an empty path leaves
// "value=" bare.
INSTANTIATE_TEST_SUITE_P(
    Table, WrapperPage,
    ::testing::Values(
        PageCase{"PlainPathKeepsItsBytes", "C:\\movies\\clip.mov", "<param name=\"SRC\" value=C:\\movies\\clip.mov>"},
        PageCase{"JapanesePathInCp932", "C:\\動画\\表.mov",
                 QByteArray("<param name=\"SRC\" value=") + *textcodec::toCp932(QString::fromUtf8("C:\\動画\\表.mov"))
                     + ">"},
        PageCase{"BlankIsQuoted", "C:\\my movies\\a.mov", "<param name=\"SRC\" value=\"C:\\my movies\\a.mov\">"},
        PageCase{"AmpersandEscaped", "C:\\a&b.mov", "<param name=\"SRC\" value=\"C:\\a&amp;b.mov\">"},
        PageCase{"AngleBracketsEscaped", "C:\\x><script>.mov",
                 "<param name=\"SRC\" value=\"C:\\x&gt;&lt;script&gt;.mov\">"},
        PageCase{"DoubleQuoteEscaped", "C:\\a\"b.mov", "<param name=\"SRC\" value=\"C:\\a&quot;b.mov\">"},
        PageCase{"SingleQuoteEscaped", "C:\\it's.mov", "<param name=\"SRC\" value=\"C:\\it&#39;s.mov\">"},
        PageCase{"EmptyPath", "", "<param name=\"SRC\" value=>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PictureCodecsTest, TheSecondPageReplacesTheFirst)
{
    const QString page = QStringLiteral("C:\\TempHTML.HTML");
    // The first page is longer, so matching the second page exactly shows that the second write
    // truncates the file and leaves no tail of the first.
    MakeQuickTimeHtml(QStringLiteral("C:\\first-movie-with-a-long-name.mov"), page);
    MakeQuickTimeHtml(QStringLiteral("C:\\b.mov"), page);
    EXPECT_EQ(env.readBytes(page), pageFor("<param name=\"SRC\" value=C:\\b.mov>"));
}

TEST_F(PictureCodecsTest, APathOutsideCp932MakesTheWholePageUtf8)
{
    const QString page = QStringLiteral("C:\\TempHTML.HTML");
    const QString media = QString::fromUtf8("C:\\Müller\\波〜.mov");
    MakeQuickTimeHtml(media, page);
    const QByteArray line9 = QByteArray("<param name=\"SRC\" value=") + media.toUtf8() + ">";
    // A character that CP932 cannot hold turns the whole page into UTF-8, preceded by the
    // three-byte byte-order mark.
    EXPECT_EQ(env.readBytes(page), QByteArray("\xEF\xBB\xBF") + pageFor(line9));
}

TEST_F(PictureCodecsTest, APageThatCannotBeWrittenIsLeftWithoutAReport)
{
    // A page that cannot be written fails silently: no folder is created and no message is shown.
    MakeQuickTimeHtml(QStringLiteral("C:\\a.mov"), QStringLiteral("C:\\missing\\folder\\TempHTML.HTML"));
    EXPECT_FALSE(env.exists(QStringLiteral("C:\\missing")));
    EXPECT_TRUE(env.messages.shown.isEmpty());
}

} // namespace

namespace {

struct DecodeSizeCase {
    const char* name;
    QSize natural;
    QSize box;
    QSize decoded;
};

class FittedDecodeSize : public ::testing::TestWithParam<DecodeSizeCase> {};

TEST_P(FittedDecodeSize, ShrinksOnlyWhatTheBoxCannotHold)
{
    const DecodeSizeCase& c = GetParam();
    EXPECT_EQ(vt::fittedDecodeSize(c.natural, c.box), c.decoded);
}

// 6000 x 4000 into 300 x 300 scales by 300 / 6000 = 0.05, giving 300 x 200; 100 x 900 scales by
// 1/3, giving 33 x 300. A zero box or an unknown size is returned as given, and a 1-pixel side
// stays 1 rather than dropping to 0.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FittedDecodeSize,
    ::testing::Values(DecodeSizeCase{"LandscapeIntoABox", {6000, 4000}, {300, 300}, {300, 200}},
                      DecodeSizeCase{"PortraitIntoABox", {4000, 6000}, {300, 300}, {200, 300}},
                      DecodeSizeCase{"AlreadyFits", {200, 100}, {300, 300}, {200, 100}},
                      DecodeSizeCase{"TallerThanTheBoxOnly", {100, 900}, {300, 300}, {33, 300}},
                      DecodeSizeCase{"NoBox", {6000, 4000}, {0, 0}, {6000, 4000}},
                      DecodeSizeCase{"UnknownPicture", {-1, -1}, {300, 300}, {-1, -1}},
                      DecodeSizeCase{"ThinLine", {10000, 1}, {100, 100}, {100, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
