// Opening a long list against reading the same bytes into lines.
//
// The list has 32,762 entries (the longest list the reader accepts), every second
// one with a companion, a delay and a two-line comment. The baseline reads the file,
// decodes it and splits it into lines; the open does that and everything the reader
// adds (normalise pass, working copy, parse, progress, event pump) with the quick box
// ticked, so the preview is skipped. The reader's fixed waits (100 ms before the
// parse, the check that the working copy is complete) take no time here: the clock
// of this program skips every wait but runs the real event pump, so the figure
// measures work, not sleeping.
//
// Times are the processor time of the thread, so that other programs on the machine
// do not blur them. Prints the best of several rounds of each and their ratio, for
// a list in English words (ASCII) and one in the aliases (CP932 text), and how much
// of the open the search for placeholder drives takes.

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>

#include "BenchSupport.h"
#include "CountingMessages.h"
#include "core/ListModel.h"
#include "core/ListParse.h"
#include "core/ListReader.h"
#include "core/PlaceholderDrives.h"
#include "core/Shared.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/ListOpening.h"
#include "platform/Drives.h"
#include "platform/FormRegistry.h"
#include "platform/RealServices.h"
#include "platform/Services.h"
#include "platform/TextCodec.h"
#include "support/FormMainTestAccess.h"

namespace {

using namespace vt;

using bench::SkippingClock;
using bench::CountingMessages;

QByteArray makeList(bool aliases)
{
    const QString with = aliases ? QStringLiteral("ト") : QStringLiteral("WITH");
    const QString delay = aliases ? QStringLiteral("オクレ") : QStringLiteral("DELAY");
    const QString comment = aliases ? QStringLiteral("コメント") : QStringLiteral("COMMENT");
    const QString folder = aliases ? QStringLiteral("C:\\絵本\\第一巻\\") : QStringLiteral("C:\\Pictures\\Album\\");
    QString text;
    for (int i = 1; i <= 32762; ++i) {
        const QString number = QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
        text += folder + QStringLiteral("photo") + number + QStringLiteral(".jpg");
        if (i % 2 == 0) {
            text += QStringLiteral(" @") + with + u'=' + folder + QStringLiteral("voice") + number
                + QStringLiteral(".wav ") + (aliases ? QStringLiteral("デス") : QStringLiteral("ENDWITH"));
            text += QStringLiteral(" @") + delay + QStringLiteral("=5 ")
                + (aliases ? QStringLiteral("デス") : QStringLiteral("ENDDELAY"));
            text += QStringLiteral(" @") + comment + QStringLiteral("=<<<<<")
                + (aliases ? QStringLiteral("ページ") : QStringLiteral("Page ")) + number + QStringLiteral(" <<<<<")
                + (aliases ? QStringLiteral("二行目") : QStringLiteral("second line")) + u' '
                + (aliases ? QStringLiteral("デス") : QStringLiteral("ENDCOMMENT"));
        }
        text += QStringLiteral("\r\n");
    }
    return textcodec::encodeFile(text);
}

using bench::bestOfRounds;
using bench::msOf;

} // namespace

int main(int argc, char** argv)
{
    bench::prepareProcess();
    QApplication app(argc, argv);
    const bench::TemporaryDrive drive;

    SkippingClock clock;
    CountingMessages messageBox;
    Services services = realServices();
    services.clock = &clock;
    services.messages = &messageBox;
    setServices(services);

    FormMain& main = forms().get<FormMain>();
    ui(main).CheckQuiCkWork->setChecked(true);
    main.show();

    constexpr int kRounds = 7;
    int failures = 0;
    for (const bool aliases : {false, true}) {
        const QString path = aliases ? QStringLiteral("C:\\Lists\\long-aliases.lst") : QStringLiteral("C:\\Lists\\long.lst");
        const QString host = toHostPath(path);
        QDir().mkpath(QFileInfo(host).absolutePath());
        {
            QFile file(host);
            if (!file.open(QIODevice::WriteOnly) || file.write(makeList(aliases)) < 0) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(host));
                return 1;
            }
        }

        qsizetype baselineLines = 0;
        const auto [baseline, open] = bestOfRounds(
            kRounds,
            [&] {
                QFile file(host);
                if (!file.open(QIODevice::ReadOnly))
                    return;
                baselineLines = splitLines(textcodec::decodeFile(file.readAll())).size();
            },
            [&] { OpenFileList(path); });

        // The share of the open that looks for placeholder drives: the reader tests
        // the whole text once, and hands a line to ConvertForcedDrive only when the
        // text holds a placeholder or a doubled separator somewhere.
        QString decoded;
        {
            QFile file(host);
            if (file.open(QIODevice::ReadOnly))
                decoded = textcodec::decodeFile(file.readAll());
        }
        double convert = 1e300;
        volatile bool alone = false;
        for (int i = 0; i < kRounds; ++i)
            convert = std::min(convert, msOf([&] { alone = leavesLinesAlone(decoded); }));

        const bool read = listModel().itemCount() == 32762 && ui(main).TextTotal->text() == QStringLiteral("32762")
            && baselineLines == 32762 && messageBox.shown == 0;
        if (!read)
            ++failures;
        const QString what = QStringLiteral("open of a %1 list of %2 entries (quick)")
                                 .arg(aliases ? QStringLiteral("alias") : QStringLiteral("English"))
                                 .arg(listModel().itemCount());
        bench::printFigure(qPrintable(what), open, baseline, 2.0);
        if (!read)
            std::printf("  (list not read as expected)\n");
        std::printf("  of which placeholder drives (one test of the whole text): %.1f ms, ratio %.2f, aim none\n",
                    convert, convert / baseline);
    }

    forms().destroyAll();
    return failures == 0 ? 0 : 1;
}
