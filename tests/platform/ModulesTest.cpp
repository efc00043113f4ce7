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

} // namespace
} // namespace vt
