#include <gtest/gtest.h>

#include <QCheckBox>

#include "core/ListModel.h"
#include "core/ListParse.h"
#include "core/ListReader.h"
#include "mainwindow/ListOpening.h"
#include "core/Shared.h"
#include "mainwindow/FormMain.h"
#include "platform/TextCodec.h"
#include "support/FormMainTestAccess.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "support/TestText.h"

namespace vt {
namespace {

using test::u8;

// A line is kept as it is exactly when the normalise pass would give it back
// unchanged; every other line goes through the full trimming.
TEST(KeptAsIs, AgreesWithTheTrimming)
{
    const QString cases[] = {
        u8("a.jpg"), u8(" a.jpg"), u8("a.jpg "), u8("a b"), u8("a\rb"), u8("\ra"), u8("a\n"),
        QString(u8("a")) + QChar(0) + u8("b"), QString(QChar(0)) + u8("a"), u8("'"), u8("x"), u8("C:\\絵本\\a.jpg"),
        u8("  "), u8(""),
    };
    for (const QString& line : cases) {
        const std::optional<QString> kept = keptListLine(line);
        const bool unchanged = kept && *kept == line;
        EXPECT_EQ(isKeptAsIs(line), unchanged) << line.toStdString();
    }
}

// Opening lists whose lines come in different shapes: the working copy and the list
// text must be the normal form whichever way the reader gets there (lines kept as
// they stand, lines joined again, lines trimmed or repaired).
class ListLineShapes : public ::testing::Test {
protected:
    void SetUp() override
    {
        main = &forms().get<FormMain>();
        ui(*main).CheckQuiCkWork->setChecked(true);
    }

    test::TestEnvironment env;
    FormMain* main = nullptr;
};

TEST_F(ListLineShapes, WorkingCopyAndListTextAreTheNormalForm)
{
    const QByteArray normalAscii = "C:\\p\\a.jpg\r\nC:\\p\\b.jpg @DELAY=5 ENDDELAY\r\n";
    const QString normalText = QString::fromLatin1(normalAscii);
    const QByteArray japaneseCp932 = textcodec::encodeFile(u8("C:\\絵本\\a.jpg\r\nC:\\絵本\\b.jpg\r\n"));
    struct Case {
        const char* what;
        QByteArray bytes;
        QByteArray working;  // the working copy's bytes
        QString listText;
    };
    const Case cases[] = {
        {"normal form", normalAscii, normalAscii, normalText + u'\r'},
        {"line feeds only", "C:\\p\\a.jpg\nC:\\p\\b.jpg @DELAY=5 ENDDELAY\n", normalAscii, normalText + u'\r'},
        {"lone carriage returns", "C:\\p\\a.jpg\rC:\\p\\b.jpg @DELAY=5 ENDDELAY\r", normalAscii, normalText + u'\r'},
        {"no line end at the end", "C:\\p\\a.jpg\r\nC:\\p\\b.jpg @DELAY=5 ENDDELAY", normalAscii, normalText + u'\r'},
        {"blanks and empty lines", "  C:\\p\\a.jpg  \r\n\r\n   \r\nC:\\p\\b.jpg @DELAY=5 ENDDELAY \r\n\r\n", normalAscii,
         normalText + u'\r'},
        {"a NUL inside a line", QByteArray("C:\\p\\a.jpg\r\nC:\\p\\b.jpg @DELAY=5") + '\0' + " ENDDELAY\r\n", normalAscii,
         normalText + u'\r'},
        {"a doubled separator", "C:\\p\\\\a.jpg\r\nC:\\p\\b.jpg @DELAY=5 ENDDELAY\r\n", normalAscii, normalText + u'\r'},
        {"a comment line", "' note\r\nC:\\p\\a.jpg\r\n", "' note\r\nC:\\p\\a.jpg\r\n", u8("' note\r\nC:\\p\\a.jpg\r\n\r")},
        {"CP932 in normal form", japaneseCp932, japaneseCp932, u8("C:\\絵本\\a.jpg\r\nC:\\絵本\\b.jpg\r\n\r")},
        // Normal text read as UTF-8 is written back in CP932.
        {"UTF-8 in normal form", u8("C:\\絵本\\a.jpg\r\nC:\\絵本\\b.jpg\r\n").toUtf8(), japaneseCp932,
         u8("C:\\絵本\\a.jpg\r\nC:\\絵本\\b.jpg\r\n\r")},
    };
    for (const Case& c : cases) {
        const QString path = QStringLiteral("C:\\Lists\\shape.lst");
        env.writeBytes(path, c.bytes);
        OpenFileList(path);
        EXPECT_EQ(env.readBytes(workingListPath()), c.working) << c.what;
        EXPECT_EQ(listReader().listText, c.listText) << c.what;
        EXPECT_TRUE(env.messages.shown.isEmpty()) << c.what;
    }
}

TEST_F(ListLineShapes, RepeatedValuesStayPerRow)
{
    // Rows that repeat a value share it; a later different or empty value must not
    // leak into the rows before it, nor an earlier one into the rows after.
    env.writeBytes(QStringLiteral("C:\\Lists\\delays.lst"),
                   "a.jpg @DELAY=5 ENDDELAY\r\n"
                   "b.jpg @DELAY=5 ENDDELAY @OPTION=X ENDOPTION\r\n"
                   "c.jpg @DELAY= ENDDELAY @OPTION=X ENDOPTION\r\n"
                   "d.jpg @DELAY=6 ENDDELAY\r\n"
                   "e.jpg\r\n");
    OpenFileList(QStringLiteral("C:\\Lists\\delays.lst"));
    const std::vector<ListEntry>& rows = listModel().FileData;
    ASSERT_EQ(listModel().itemCount(), 5);
    const char* delays[] = {"5", "5", "", "6", "9999"};
    const char* options[] = {"", "X", "X", "", ""};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rows[static_cast<std::size_t>(i + 1)][2], u8(delays[i])) << i;
        EXPECT_EQ(rows[static_cast<std::size_t>(i + 1)][4], u8(options[i])) << i;
    }
}

} // namespace
} // namespace vt
