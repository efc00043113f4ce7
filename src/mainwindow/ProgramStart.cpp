#include "mainwindow/ProgramStart.h"

#include <optional>
#include <utility>

#include <QCheckBox>
#include <QTimer>

#include "core/AutoStart.h"
#include "core/CommandLine.h"
#include "core/FileOps.h"
#include "core/PathText.h"
#include "core/PictureSizeAllow.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/StartUp.h"
#include "core/StopToken.h"
#include "core/TextFiles.h"
#include "corewindows/FormHatenaDrive.h"
#include "corewindows/FormSendTo.h"
#include "corewindows/FormSetAccessDirectry.h"
#include "corewindows/FormStop.h"
#include "engine/PlayState.h"
#include "fileselect/AccessLock.h"
#include "fileselect/FormFileOption.h"
#include "fileselect/FormSelectFile.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/ListOpening.h"
#include "mainwindow/WindowFactories.h"
#include "platform/FileListControls.h"
#include "platform/FormRegistry.h"
#include "platform/ProgramStates.h"

namespace vt {
namespace {

// The caption goes to the main window only while it is loaded: a file operation run
// while the program closes must not load the main window again.
class MainWindowCaption : public CaptionSink {
public:
    void setCaption(const QString& text) override
    {
        if (FormMain* main = forms().ifLoaded<FormMain>())
            main->setWindowTitle(text);
    }
    QString caption() const override
    {
        const FormMain* main = forms().ifLoaded<FormMain>();
        return main ? main->windowTitle() : QString();
    }
};

// The files of a folder's whole tree, walked by the selection window.
QString selectionWindowWalk(const QString& folder)
{
    FormSelectFile& select = forms().get<FormSelectFile>();
    select.Dir1->setPath(folder);
    return select.FileSelectQuick(QString(), QStringLiteral("INC"), QStringLiteral("DIR"));
}

// The lists of the two file windows follow what file operations changed; a window
// that is not loaded is left unloaded.
void refreshFileWindows()
{
    if (FormSelectFile* select = forms().ifLoaded<FormSelectFile>()) {
        select->Drive1->refresh();
        select->Dir1->refresh();
        select->File1->refresh();
    }
    if (FormFileOption* operations = forms().ifLoaded<FormFileOption>())
        operations->refreshLists();
}

// What the start leaves to its first wait: see StartWindowsPreparation.
struct StartLeftovers {
    bool armed = false; // a StartWindowsPreparation is alive and has not run yet
    // The tick of the lock box of the selection window, which is still to be loaded
    // (hidden) for it; none when there is nothing to load.
    std::optional<bool> selectionLock;
};

StartLeftovers& startLeftovers()
{
    return programStates().get<StartLeftovers>();
}

void loadSelectionWindowLeftToTheWait()
{
    const std::optional<bool> lock = std::exchange(startLeftovers().selectionLock, std::nullopt);
    if (lock)
        forms().get<FormSelectFile>().CheckDirectryLock->setChecked(*lock);
}

} // namespace

StartWindowsPreparation::StartWindowsPreparation(Form& mainWindow)
{
    startLeftovers().armed = true;
    QTimer::singleShot(0, &mainWindow, [main = &mainWindow] {
        StartLeftovers& left = startLeftovers();
        if (!left.armed)
            return;
        left.armed = false;
        loadSelectionWindowLeftToTheWait();
        if (main->isVisible())
            return;
        forms().get<FormStop>().prepareFirstShow();
        main->prepareFirstShow();
    });
}

StartWindowsPreparation::~StartWindowsPreparation()
{
    startLeftovers().armed = false;
    loadSelectionWindowLeftToTheWait();
}

void installWindowHooks()
{
    registerWindowFactories();
    static MainWindowCaption caption;
    setCaptionSink(&caption);
    installDriveQuestion();
    setFolderLister(selectionWindowWalk);
    setFileListRefresher(refreshFileWindows);
}

void Main()
{
    if (prepareStartUp()) {
        FormSetAccessDirectry& setup = forms().get<FormSetAccessDirectry>();
        setup.setStartWhenDone(Main);
        setup.show();
        return;
    }

    setProgressTextFont(TrimFixStr(DirecData().EditTextFontName));

    // The threshold, the dialog folder and the lock folder, each file written with
    // its default when it is missing.
    readPictureSizeAllowVal();
    // The selection window is loaded hidden for its lock box; where the lock file was
    // there to read, the load is left to the start's first wait, where nothing is on
    // the screen yet to be kept waiting, and done by the time the wait ends.
    startLeftovers().selectionLock = readAccessFolders();

    // The Send window's load writes the default file; placing itself beside the
    // main window's button loads the main window first.
    if (FileExists(sendToListPath()) != True)
        forms().get<FormSendTo>();

    forms().get<FormMain>().show();
    // A main window loaded before this start ran no wait of its own.
    loadSelectionWindowLeftToTheWait();
    endStartUp();
}

const QStringList& unloadOrder()
{
    static const QStringList order = {
        QStringLiteral("FormRightLeftNorm"), QStringLiteral("FormSelectFile"),
        QStringLiteral("FormOption"), QStringLiteral("FormComment"),
        QStringLiteral("FormEdit"), QStringLiteral("FormEdit2"),
        QStringLiteral("FormEditText"), QStringLiteral("FormMessage"),
        QStringLiteral("FormReplaceEdit"), QStringLiteral("FormCommandConbo"),
        QStringLiteral("FormGiveFilter"), QStringLiteral("FormSetFontAndColor"),
        QStringLiteral("FormViewerSelect"), QStringLiteral("FormCDMusic"),
        QStringLiteral("FormSendTo"), QStringLiteral("FormSetAccessDirectry"),
        QStringLiteral("FormSendApliSet"), QStringLiteral("FormWordSet"),
        QStringLiteral("FormPictureScrollSet"), QStringLiteral("FormSetCommand"),
        QStringLiteral("FormHatenaDrive"), QStringLiteral("FormStop"),
        QStringLiteral("FormPrint"), QStringLiteral("FormRClick"),
        QStringLiteral("FormViewerDir"), QStringLiteral("FormRClick2"),
        QStringLiteral("FormRClick3"), QStringLiteral("FormRClick4"),
        QStringLiteral("FormRClick5"), QStringLiteral("FormFileOption"),
        QStringLiteral("FormRClick6"), QStringLiteral("FormMakeHTML"),
        QStringLiteral("FormRichText"), QStringLiteral("FormPastComment"),
        QStringLiteral("FormGleamorExit"), QStringLiteral("FormFukuMan"),
        QStringLiteral("FormSaveImage"), QStringLiteral("FormModPic"),
    };
    return order;
}

void UnloadAllForms()
{
    for (const QString& name : unloadOrder())
        forms().unload(name);
}

void StartWithFile()
{
    StopToken& userStop = vt::userStop();
    userStop.clear();
    forms().get<FormStop>().showProgress();
    if (!ParseCommandLine(userStop))
        return;
    if (!commandLineState().CommandLineText.contains(u':'))
        return;

    // A temporary list that could not be written is not opened: the file there is
    // an older one, or none.
    if (MakeListFromCommandLine(userStop) == ListMaking::NotWritten) {
        forms().unload<FormStop>();
        return;
    }

    FormMain& main = forms().get<FormMain>();
    main.CheckUsePrismcast->setChecked(true);
    setListLoaded(true);
    userStop.clear();

    FormStop& stop = forms().get<FormStop>();
    stop.move(main.x(), main.y());
    stop.showProgress();
    main.show();

    OpenFileList(commandLineListPath());
}

} // namespace vt
