#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "core/CommandLine.h"
#include "core/Shared.h"
#include "core/StopToken.h"
#include "support/TestEnvironment.h"

namespace vt::test {

inline const QString kTempList = QStringLiteral("C:\\Vellumtroves\\TempList.lst");
inline const QString kScratch = QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX\\TempList0.dat");

// The books and pictures that the command lines of the tests name: photos in
// folders (one with a dot in its name), lists with the list's folder token, with a
// comment first, with "%" in names, and with lines of every kind.
class CommandLineTest : public ::testing::Test {
protected:
    CommandLineTest()
    {
        QDir().mkpath(env.host(QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX")));
        env.writeBytes(QStringLiteral("C:\\photos\\p.jpg"), "p");
        env.writeBytes(QStringLiteral("C:\\photos\\inner\\r.jpg"), "r");
        env.writeBytes(QStringLiteral("C:\\my.photos\\q.jpg"), "q");
        env.writeBytes(QStringLiteral("C:\\books\\story.lst"), fixture(QStringLiteral("list-with-folder-token.lst")));
        env.writeBytes(QStringLiteral("C:\\books\\notes.lst"), fixture(QStringLiteral("list-first-line-comment.lst")));
        // "%" alone is part of a name; only "%:" is the list's folder.
        env.writeBytes(QStringLiteral("C:\\books\\percent.lst"),
                       "C:\\deals\\50%off.jpg\r\nC:\\50%\\x.jpg @WITH=%:\\s\\a.wav ENDWITH\r\n");
        // Entries in runs broken by every kind of line the copy does not take as it
        // stands: a note without a path, an empty line, a "%:" entry, other line ends,
        // and a last line without one.
        env.writeBytes(QStringLiteral("C:\\books\\mixed.lst"),
                       "C:\\a\\1.jpg\r\nC:\\a\\2.jpg\r\nnote without a path\r\nC:\\a\\3.jpg\nC:\\a\\4.jpg\r\n\r\n"
                       "C:\\a\\5.jpg\r\n%:\\6.jpg\r\nC:\\a\\7.jpg\rC:\\a\\8.jpg");
    }

    // Runs the scan and the list making as the start does, and returns the list.
    QByteArray makeList(const QStringList& arguments)
    {
        shared().CommandLinePaths = arguments;
        EXPECT_TRUE(ParseCommandLine(userStop()));
        EXPECT_EQ(MakeListFromCommandLine(userStop()), ListMaking::Written);
        return env.readBytes(kTempList);
    }

    TestEnvironment env;
};

// A case of a command line and the temporary list it makes.
struct ListCase {
    const char* name;
    const char* arguments;  // one path per line
    const char* expected;   // TempList.lst
};

inline QStringList arguments(const ListCase& c)
{
    return QString::fromUtf8(c.arguments).split(u'\n');
}

inline void PrintTo(const ListCase& c, std::ostream* os)
{
    *os << c.name;
}

// Each case's command line makes its list, and the scratch file is gone after.
class CommandLineLists : public CommandLineTest, public ::testing::WithParamInterface<ListCase> {
protected:
    void expectTheCasesList()
    {
        const ListCase& c = GetParam();
        EXPECT_EQ(makeList(arguments(c)), QByteArray(c.expected));
        EXPECT_FALSE(env.exists(kScratch));
    }
};

} // namespace vt::test
