/*
 * Checks titleBarText: a text of up to kTitleBarLength UTF-16 units comes back unchanged, and a
 * longer one is cut to exactly that many units, keeping its beginning and ending in an ellipsis.
 */
#include <gtest/gtest.h>

#include <QString>

#include "platform/WindowHints.h"
#include "support/QtPrinters.h"

using namespace vt;

namespace {

TEST(TitleBarText, ALongTextKeepsItsBeginningAndEndsInAnEllipsis)
{
    const QString fits(kTitleBarLength, u'a');
    EXPECT_EQ(titleBarText(QString()), QString());
    EXPECT_EQ(titleBarText(QStringLiteral("File Niot Found C:\\book\\a.jpg")),
              QStringLiteral("File Niot Found C:\\book\\a.jpg"));
    EXPECT_EQ(titleBarText(fits), fits);

    const QString longer = QStringLiteral("File Niot Found C:\\") + QStringLiteral("folder\\").repeated(1 << 20);
    const QString cut = titleBarText(longer);
    EXPECT_EQ(cut.size(), kTitleBarLength);
    // chopped(1) drops the ellipsis, so what is left must be the original's first kTitleBarLength
    // - 1 units.
    EXPECT_TRUE(longer.startsWith(cut.chopped(1)));
    EXPECT_EQ(cut.back(), QChar(0x2026));

    // A character outside the basic plane (two UTF-16 units) where the cut falls
    // is left out whole, never halved.
    const QString wide = QString(kTitleBarLength - 2, u'a') + QString::fromUtf8("\xF0\x9F\x93\x96") + u'b';
    const QString wideCut = titleBarText(wide);
    // wide is kTitleBarLength + 1 units long, so it is cut. The kept part would end with the
    // pair's first half at index kTitleBarLength - 2, so the whole pair is dropped and the result
    // is one unit shorter than the limit.
    EXPECT_EQ(wideCut, QString(kTitleBarLength - 2, u'a') + QChar(0x2026));
}

} // namespace
