#include <gtest/gtest.h>

#include "core/PathText.h"

using namespace vt;

TEST(PathText, ParentFolderKeepsItsBackslash)
{
    EXPECT_EQ(GetParentFolder(QStringLiteral("C:\\a\\b.jpg")), QStringLiteral("C:\\a\\"));
}
