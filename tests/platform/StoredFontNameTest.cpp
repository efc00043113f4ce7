// A font name kept in the settings record is cut at 15 characters; applying it finds
// the installed family it was cut from.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QLabel>

#include "platform/Controls.h"

namespace vt {
namespace {

TEST(StoredFontName, CutNameFindsTheInstalledFamily)
{
    QString longFamily;
    for (const QString& family : QFontDatabase::families()) {
        if (family.size() > kStoredFontNameLength) {
            longFamily = family;
            break;
        }
    }
    if (longFamily.isEmpty())
        GTEST_SKIP() << "no installed family longer than the stored name";
    const QString cut = longFamily.left(kStoredFontNameLength);
    EXPECT_TRUE(installedFontFamily(cut).startsWith(cut));
    EXPECT_TRUE(QFontDatabase::hasFamily(installedFontFamily(cut)));

    QLabel label;
    applyFontTexts(&label, cut, QStringLiteral("11"));
    EXPECT_TRUE(label.font().family().startsWith(cut));
    EXPECT_EQ(label.font().pointSizeF(), 11.0);
}

// Short names and names of no installed family stay as they are.
TEST(StoredFontName, OtherNamesStayAsStored)
{
    EXPECT_EQ(installedFontFamily(QStringLiteral("MS UI Gothic")), QStringLiteral("MS UI Gothic"));
    EXPECT_EQ(installedFontFamily(QStringLiteral("Nothing Like It")), QStringLiteral("Nothing Like It"));
}

} // namespace
} // namespace vt
