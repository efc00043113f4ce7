#include <gtest/gtest.h>

#include "platform/TextCodec.h"

using namespace vt;

TEST(TextCodec, BackslashIsByte5C)
{
    const QString path = QStringLiteral("C:\\テスト\\a.jpg");
    const auto bytes = textcodec::toCp932(path);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->at(2), '\x5C');
    EXPECT_EQ(textcodec::fromCp932(*bytes), path);
}
