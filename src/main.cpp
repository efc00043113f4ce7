/*
 * Starts the program: the font configuration is read in the background while the Qt application is
 * created and prepared, picture limits and window icons are set, and the real services, progress
 * sink and window hooks are installed. The command-line arguments after the program name become
 * paths in the shared state. The program then waits for the font configuration, runs Main and
 * enters the event loop.
 */
#include <QApplication>
#include <QIcon>

#include "core/CommandLine.h"
#include "core/PictureCodecs.h"
#include "core/Shared.h"
#include "corewindows/FormStop.h"
#include "mainwindow/ProgramStart.h"
#include "platform/Application.h"
#include "platform/Drives.h"
#include "platform/RealServices.h"

int main(int argc, char* argv[])
{
    vt::prepareProcessEnvironment();
    std::future<void> fontConfiguration = vt::startReadingFontConfiguration();
    QApplication app(argc, argv);
    vt::prepareApplication();
    // Before any picture is read, the icon's among them.
    vt::applyPictureLimits();
    // The windows' icon, and the desktop entry that the desktop matches them to.
    QStringList iconSizes;
    for (const int size : {16, 32, 48, 64, 128, 256})
        iconSizes << QStringLiteral(":/icons/vellumtrove-%1.png").arg(size);
    vt::setWindowIconOfPngFilesSoon(iconSizes);
    QApplication::setDesktopFileName(QStringLiteral("vellumtrove"));
    vt::setServices(vt::realServices());
    vt::installProgressWindowSink();
    vt::installWindowHooks();

    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        vt::shared().CommandLinePaths << vt::commandLineArgumentPath(arguments.at(i));

    // Main runs only after the font configuration has been read in full.
    fontConfiguration.wait();
    vt::Main();
    return app.exec();
}
