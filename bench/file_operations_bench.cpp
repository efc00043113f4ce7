// The file-operations window's copy of a loaded list, against copying the same files
// in a plain loop in this process.
//
//   batch copy  a list of 1,000 files (16 kB each) in C:\Src, copied as they are
//               into C:\Dst by the window ("一気に実行", every row), from the click
//               on "実行ON" to the end of the run; against std::filesystem::copy_file
//               of the same files into a fresh folder; aim at most 2 times.
//
// The target folder is emptied before each round, outside the timing. The program's
// fixed waits take no time here (its clock skips them but runs the real event
// pump). Times are the processor time of the interface thread, which the copies'
// reads and writes count in: the best of several rounds.

#include <cstdio>
#include <filesystem>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

#include "WindowBench.h"
#include "core/ListEntry.h"
#include "core/ListModel.h"
#include "core/ListParse.h"
#include "core/Shared.h"
#include "fileselect/FormFileOption.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/ProgramStart.h"
#include "platform/FormRegistry.h"
#include "platform/RealServices.h"
#include "platform/Services.h"
#include "support/FormMainTestAccess.h"

namespace {

using namespace vt;

constexpr int kFiles = 1000;
constexpr int kRounds = 5;

} // namespace

int main(int argc, char** argv)
{
    bench::prepareProcess();
    QApplication app(argc, argv);
    bench::WindowBench bench;
    const QString& c = bench.drive.root();
    bench::CountingMessages& messageBox = bench.messageBox;

    const QString sourceHost = c + QStringLiteral("/Src");
    const QString targetHost = c + QStringLiteral("/Dst");
    const QString plainHost = c + QStringLiteral("/Plain");
    QDir().mkpath(sourceHost);
    const QByteArray bytes(16 * 1024, 'f');
    std::vector<ListEntry> rows(1);
    std::vector<std::filesystem::path> sources;
    for (int i = 1; i <= kFiles; ++i) {
        const QString name = QStringLiteral("photo%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
        QFile file(sourceHost + u'/' + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
        ListEntry row = defaultListRow();
        row[0] = QStringLiteral("C:\\Src\\") + name;
        rows.push_back(row);
        sources.emplace_back(QFile::encodeName(file.fileName()).toStdString());
    }
    listModel().FileData = rows;
    listModel().setItemCount(kFiles);

    FormMain& main = forms().get<FormMain>();
    ui(main).TextTotal->setText(QString::number(kFiles));
    ui(main).TextFileName->setText(rows[1][0]);
    FormFileOption& window = forms().get<FormFileOption>();
    window.OptionAll->setChecked(true);
    window.OptionJustCopy->setChecked(true);
    window.OptionDoAll->setChecked(true);

    int copied = 0;
    const auto emptyFolder = [](const QString& host) {
        QDir(host).removeRecursively();
        QDir().mkpath(host);
    };
    const auto [batch, plain] = bench::bestOfTimedRounds(
        kRounds,
        [&] {
            emptyFolder(targetHost);
            window.TextDirectry->setText(QStringLiteral("C:\\Dst"));
            const double start = bench::threadMs();
            window.CommandDo_Click();
            const double spent = bench::threadMs() - start;
            copied = static_cast<int>(QDir(targetHost).entryList(QDir::Files).size());
            return spent;
        },
        [&] {
            emptyFolder(plainHost);
            const double start = bench::threadMs();
            const std::filesystem::path folder(QFile::encodeName(plainHost).toStdString());
            for (const std::filesystem::path& source : sources)
                std::filesystem::copy_file(source, folder / source.filename());
            return bench::threadMs() - start;
        });
    int failures = 0;
    if (copied != kFiles || messageBox.shown != 0) {
        std::printf("  (the run copied %d files and showed %d messages: %s)\n", copied, messageBox.shown,
                    qPrintable(messageBox.last));
        ++failures;
    }
    bench::printFigure("batch copy of 1,000 files through the window", batch, plain, 2.0);

    forms().destroyAll();
    return failures == 0 ? 0 : 1;
}
