// The selection window and the list editor on a long list, against plain work on
// the same bytes.
//
//   open     a list of 32,000 entries (every fourth with a companion sound and a
//            delay) opened into the selection window's list text with "開 ﾘｽﾄﾌｧｲﾙ",
//            against reading, decoding and splitting the same bytes; aim at most 20
//            times the baseline;
//   convert  the list editor's button turning that list text into the editor's
//            aligned view, against the same baseline; aim at most 20 times;
//   save     "保存" with the editor's view shown: the view goes back to list text and
//            the list is written, against encoding and writing the same text; aim at
//            most 20 times.
//
// The windows are shown, as the user sees them. The program's fixed waits take no
// time here (its clock skips them but runs the real event pump), so the figures
// measure work. Times are the processor time of the interface thread, the best of
// several rounds.

#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>

#include "WindowBench.h"
#include "core/ListEditorTable.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "fileselect/FormSelectFile.h"
#include "listeditor/FormEditText.h"
#include "mainwindow/ProgramStart.h"
#include "platform/Controls.h"
#include "platform/FormRegistry.h"
#include "platform/RealServices.h"
#include "platform/Services.h"
#include "platform/TextCodec.h"

namespace {

using namespace vt;

constexpr int kEntries = 32000;
constexpr int kRounds = 5;

QString makeList()
{
    QString text;
    for (int i = 1; i <= kEntries; ++i) {
        text += QStringLiteral("C:\\Pictures\\Album\\photo%1.jpg").arg(i, 5, 10, QLatin1Char('0'));
        if (i % 4 == 0)
            text += QStringLiteral(" @WITH=C:\\Sounds\\voice%1.wav ENDWITH @DELAY=5 ENDDELAY").arg(i, 5, 10,
                                                                                              QLatin1Char('0'));
        text += QStringLiteral("\r\n");
    }
    return text;
}

// The open and save dialogs answer with the list's own paths.
class ListDialogs : public DialogService {
public:
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return openPath; }
    QString chooseFolder(QWidget*, const QString&) override { return {}; }
    std::optional<QFont> chooseFont(QWidget*, const QFont&) override { return std::nullopt; }
    std::optional<QColor> chooseColour(QWidget*, const QColor&) override { return std::nullopt; }
    QString openPath;
    QString savePath;

protected:
    QString chooseSaveFile(QWidget*, const QString&, const QString&, const QString&) override { return savePath; }
};

} // namespace

int main(int argc, char** argv)
{
    bench::prepareProcess();
    QApplication app(argc, argv);
    ListDialogs dialogs;
    dialogs.openPath = QStringLiteral("C:\\Lists\\long.lst");
    dialogs.savePath = QStringLiteral("C:\\Lists\\saved.lst");
    bench::WindowBench bench(&dialogs);
    const QString& c = bench.drive.root();
    bench::CountingMessages& messageBox = bench.messageBox;
    SharedState& s = shared();

    const QString listHost = c + QStringLiteral("/Lists/long.lst");
    const QString savedHost = c + QStringLiteral("/Lists/saved.lst");
    const QString plainHost = c + QStringLiteral("/Lists/plain.lst");
    QDir().mkpath(QFileInfo(listHost).absolutePath());
    const QString listText = makeList();
    {
        QFile file(listHost);
        if (!file.open(QIODevice::WriteOnly) || file.write(textcodec::encodeFile(listText)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(listHost));
            return 1;
        }
    }

    FormSelectFile& select = forms().get<FormSelectFile>();
    select.show();
    // The saved text, as the first round wrote it, is what the baseline writes.
    QString savedText;

    double open = 1e300, convert = 1e300, save = 1e300, read = 1e300, write = 1e300;
    int failures = 0;
    qsizetype lines = 0;
    for (int round = 0; round <= kRounds; ++round) {
        const double a = bench::threadMs();
        select.CommandOpenf_Click();
        const double b = bench::threadMs();
        select.CommandEditCommand1_Click();
        const double c2 = bench::threadMs();
        const bool inView = s.EditorTextMode && listEditor().EditItemCount() == kEntries;
        select.CommandSaveFile_Click();
        const double d = bench::threadMs();
        {
            QFile file(listHost);
            if (file.open(QIODevice::ReadOnly))
                lines = splitLines(textcodec::decodeFile(file.readAll())).size();
        }
        const double e = bench::threadMs();
        {
            QFile file(plainHost);
            if (!file.open(QIODevice::WriteOnly) || file.write(textcodec::encodeFile(savedText)) < 0)
                ++failures;
        }
        const double f = bench::threadMs();
        if (round == 0) {
            // The first round warms the caches and the allocator.
            QFile saved(savedHost);
            if (saved.open(QIODevice::ReadOnly))
                savedText = textcodec::decodeFile(saved.readAll());
            const QStringList savedLines = splitLines(savedText);
            const bool same = savedLines.size() == kEntries && savedLines.first().startsWith(listText.left(10))
                && savedLines.last().trimmed() == splitLines(listText).last();
            if (!inView || !same || lines != kEntries || messageBox.shown != 0) {
                std::printf("  (view %d, saved list the same %d, %lld lines, %d messages: %s)\n", inView, same,
                            static_cast<long long>(lines), messageBox.shown, qPrintable(messageBox.last));
                ++failures;
            }
            continue;
        }
        open = std::min(open, b - a);
        convert = std::min(convert, c2 - b);
        save = std::min(save, d - c2);
        read = std::min(read, e - d);
        write = std::min(write, f - e);
    }
    bench::printFigure("selection window opening a 32,000-entry list", open, read, 20.0);
    bench::printFigure("list editor converting it into its view", convert, read, 20.0);
    bench::printFigure("saving it with the editor's view shown", save, write, 20.0);

    forms().destroyAll();
    return failures == 0 ? 0 : 1;
}
