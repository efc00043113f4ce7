#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Modules.h"

namespace vt {
namespace {

// The program's one module (the web page view), built with the program and found
// from the tests' own folder as the program finds it beside itself.
constexpr char kModule[] = "vellumtrove_web";
constexpr char kFactory[] = "vt_create_web_page_view";

TEST(ModulesTest, BuiltModuleIsFoundWithItsFunction)
{
    shareOpenGLContexts(); // as the program does before loading it
    QString error;
    EXPECT_NE(moduleFunction(QString::fromLatin1(kModule), kFactory, &error), nullptr) << error.toStdString();
}

TEST(ModulesTest, MissingModuleOrFunctionGivesNothingAndSaysWhy)
{
    struct Case {
        const char* module;
        const char* function;
        const char* inError;
    };
    const Case cases[] = {
        {"vellumtrove_nowhere", kFactory, "libvellumtrove_nowhere.so not found"},
        {kModule, "vt_no_such_function", "vt_no_such_function"},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_EQ(moduleFunction(QString::fromLatin1(c.module), c.function, &error), nullptr) << c.module;
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.inError))) << error.toStdString();
    }
}

TEST(ModulesTest, OnlyAProgramInsideItsBuildFolderLooksThere)
{
    struct Case {
        const char* programFolder;
        bool looksInBuild;
    };
    const QString build = QStringLiteral("/src/app/build");
    const Case cases[] = {
        {"/src/app/build", true},        // the program as built
        {"/src/app/build/tests", true},  // the tests
        {"/src/app/build-bench/bench", false},
        {"/usr/local/bin", false},       // installed
        {"/src/app", false},
    };
    for (const Case& c : cases) {
        const QStringList folders = moduleFolders(QString::fromLatin1(c.programFolder), build);
        EXPECT_EQ(folders.front(), QString::fromLatin1(c.programFolder));
        EXPECT_EQ(folders.contains(build), c.looksInBuild) << c.programFolder << ": " << folders.join(u':').toStdString();
    }
    EXPECT_FALSE(moduleFolders(QStringLiteral("/usr/local/bin"), QString()).contains(QString()));
}

} // namespace
} // namespace vt
