// Starting with paths on the command line: a large folder tree, and a long list.
//
//   walk   a generated tree of 20,000 files in 20 folders (the start folder and
//          19 below it, 1,000 files each), walked by the program's own folder
//          walk (the selection window's, which the command line uses), against a
//          plain recursive QDirIterator walk that gathers the same paths; aim at
//          most 3 times the baseline: the walk's text fills a text document, which
//          costs about 1.1 microseconds a line in every public way of filling it;
//   folder the same tree given on the command line, from the start of the run to
//          its first picture shown in the main window, with "start" clicked at the
//          first pump after the preview shows it, against the program's
//          own walk of the tree plus the decode of that picture (1920 x 1280);
//          aim at most 1.5 times the baseline;
//   list   a list of 32,000 entries given on the command line: from the copy into
//          the temporary list to the list loaded in the main window, with the quick
//          box ticked (no preview), against reading, decoding and splitting the same
//          bytes; aim at most 3 times the baseline.
//
// The program's fixed waits take no time here (its clock skips them but runs the
// real event pump), so the figures measure work. Times are the processor time of
// the interface thread, the best of several rounds; the walk's is the time on the
// wall, since the walk's text is built on a second thread beside it.

#include <cstdio>
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>

#include "WindowBench.h"
#include "core/CommandLine.h"
#include "core/ListModel.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "fileselect/FolderWalk.h"
#include "fileselect/FormSelectFile.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/ProgramStart.h"
#include "platform/Drives.h"
#include "platform/FileListControls.h"
#include "platform/FormRegistry.h"
#include "platform/PictureBox.h"
#include "platform/RealServices.h"
#include "platform/Services.h"
#include "platform/TextCodec.h"
#include "support/FormMainTestAccess.h"

namespace {

using namespace vt;

constexpr int kFolders = 20;
constexpr int kFilesPerFolder = 1000;
constexpr int kListEntries = 32000;
constexpr int kRounds = 5;

bool makeTree(const QString& root)
{
    for (int folder = 0; folder < kFolders; ++folder) {
        const QString path = folder == 0 ? root : root + QStringLiteral("/sub%1").arg(folder, 2, 10, QLatin1Char('0'));
        QDir().mkpath(path);
        for (int i = 0; i < kFilesPerFolder; ++i) {
            QFile file(path + QStringLiteral("/photo%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
            if (!file.open(QIODevice::WriteOnly))
                return false;
        }
    }
    return true;
}

QByteArray makeList()
{
    QString text;
    for (int i = 1; i <= kListEntries; ++i)
        text += QStringLiteral("C:\\Pictures\\Album\\photo%1.jpg\r\n").arg(i, 5, 10, QLatin1Char('0'));
    return textcodec::encodeFile(text);
}

// Clicks a button at the first pump after it was shown.
class ClickWhenShown : public QObject {
public:
    explicit ClickWhenShown(std::function<void()> click) : click_(std::move(click)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            QMetaObject::invokeMethod(this, click_, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> click_;
};

} // namespace

int main(int argc, char** argv)
{
    bench::prepareProcess();
    QApplication app(argc, argv);
    bench::WindowBench bench;
    const QString& c = bench.drive.root();
    bench::CountingMessages& messageBox = bench.messageBox;
    SharedState& s = shared();
    int failures = 0;

    // --- the folder walk -------------------------------------------------------------
    const QString treeHost = c + QStringLiteral("/Tree");
    if (!makeTree(treeHost)) {
        std::fprintf(stderr, "cannot write the tree\n");
        return 1;
    }
    FormSelectFile& select = forms().get<FormSelectFile>();
    // The walk's result is counted after the rounds: the baseline does not split
    // its text either.
    QString walkResult;
    int iterated = 0;
    const auto [walk, plain] = bench::bestOfRounds(
        kRounds,
        [&] {
            select.Dir1->setPath(QStringLiteral("C:\\Tree"));
            walkResult = select.FileSelectQuick(QString(), QStringLiteral("INC"), QStringLiteral("DIR"));
        },
        [&] {
            QString paths;
            int count = 0;
            QDirIterator it(treeHost, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                paths += it.next();
                paths += QStringLiteral("\r\n");
                ++count;
            }
            iterated = count;
        },
        bench::wallMs);
    const int walked = static_cast<int>(splitLines(walkResult).size());
    if (walked != kFolders * kFilesPerFolder || iterated != walked) {
        std::printf("  (walk gave %d paths, the iterator %d)\n", walked, iterated);
        ++failures;
    }
    bench::printFigure("walk of 20,000 files in 20 folders", plain > 0 ? walk : 0, plain, 3.0);

    // --- the same tree on the command line, to the first picture -------------------------
    FormMain& main = forms().get<FormMain>();
    const QString photoHost = treeHost + QStringLiteral("/photo0000.jpg");
    if (!bench::noisyPhoto(QSize(1920, 1280)).save(photoHost, "JPG", 90)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(photoHost));
        return 1;
    }
    ui(main).CheckQuiCkWork->setChecked(false);
    main.show();
    // "start" is clicked as soon as the preview shows it: at the first pump after.
    ClickWhenShown clickStart([&main] { handlers(main).CommandNoText_Click(); });
    ui(main).CommandNoText->installEventFilter(&clickStart);
    bool shown = false;
    const auto [folder, own] = bench::bestOfRounds(
        kRounds,
        [&] {
            ui(main).Picture1->setPicture(QImage());
            ui(main).Picture2->setPicture(QImage());
            s.CommandLinePaths = {QStringLiteral("C:\\Tree")};
            StartWithFile();
            shown = !ui(main).Picture1->picture().isNull() || !ui(main).Picture2->picture().isNull();
        },
        [&] {
            select.Dir1->setPath(QStringLiteral("C:\\Tree"));
            walkResult = select.FileSelectQuick(QString(), QStringLiteral("INC"), QStringLiteral("DIR"));
            QImageReader reader(photoHost);
            if (reader.read().isNull())
                ++failures;
        },
        bench::wallMs);
    if (!shown || listModel().itemCount() != kFolders * kFilesPerFolder
        || !listModel().FileData[1][0].endsWith(QStringLiteral("\\Tree\\photo0000.jpg")) || messageBox.shown != 0) {
        std::printf("  (folder not shown as expected: picture %d, %d entries, %d messages: %s)\n", shown,
                    listModel().itemCount(), messageBox.shown, qPrintable(messageBox.last));
        ++failures;
    }
    bench::printFigure("20,000-file folder on the command line to the first picture", folder, own, 1.5);

    // --- a long list on the command line ----------------------------------------------
    const QString listHost = c + QStringLiteral("/Lists/long.lst");
    QDir().mkpath(QFileInfo(listHost).absolutePath());
    {
        QFile file(listHost);
        if (!file.open(QIODevice::WriteOnly) || file.write(makeList()) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(listHost));
            return 1;
        }
    }
    main.hide();
    ui(main).CheckQuiCkWork->setChecked(true);
    qsizetype lines = 0;
    const auto [start, read] = bench::bestOfRounds(
        kRounds,
        [&] {
            s.CommandLinePaths = {QStringLiteral("C:\\Lists\\long.lst")};
            StartWithFile();
        },
        [&] {
            QFile file(listHost);
            if (file.open(QIODevice::ReadOnly))
                lines = splitLines(textcodec::decodeFile(file.readAll())).size();
        });
    if (listModel().itemCount() != kListEntries || lines != kListEntries || messageBox.shown != 0) {
        std::printf("  (list not loaded as expected: %d entries, %d messages)\n", listModel().itemCount(),
                    messageBox.shown);
        ++failures;
    }
    bench::printFigure("32,000-entry list on the command line, copy to list loaded (quick)", start, read, 3.0);

    forms().destroyAll();
    return failures == 0 ? 0 : 1;
}
