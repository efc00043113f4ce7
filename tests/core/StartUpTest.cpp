/*
 * Checks that readDelimitedFields splits a file into trimmed fields at commas and line ends, keeps
 * quoted commas inside a field, and returns an empty list for an empty or missing file.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "core/StartUp.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"

using namespace vt;
using vt::test::TestEnvironment;

// The start's reading of its files; the start itself is the main window's
// (tests/mainwindow/ProgramStartTest.cpp).
TEST(StartUp, DelimitedFields)
{
    TestEnvironment env;
    const struct {
        QByteArray content;
        QStringList fields;
    } rows[] = {
        {"20\r\n", {"20"}},
        {"  C:\\a b  \r\n", {"C:\\a b"}},
        {"C:\\a,b\r\n1\r\n", {"C:\\a", "b", "1"}},
        {"\"C:\\a,b\",x\r\n", {"C:\\a,b", "x"}},
        {"C:\\lone\rcr\n", {"C:\\lone", "cr"}},
        {"", {}},
    };
    // Every row rewrites the same file, so each read sees only that row's bytes.
    for (const auto& row : rows) {
        env.writeBytes(QStringLiteral("C:\\f.dat"), row.content);
        // On a failure the row's raw content is printed, which tells the rows apart.
        EXPECT_EQ(readDelimitedFields(QStringLiteral("C:\\f.dat")), row.fields) << row.content.constData();
    }
    EXPECT_TRUE(readDelimitedFields(QStringLiteral("C:\\missing.dat")).isEmpty());
}
