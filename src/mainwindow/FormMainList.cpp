// The main window's list handling: opening a list by the dialog or by a drop on the
// open button, and the entry slider with the counters that follow the current entry.
#include "core/SettingsFiles.h"
#include "mainwindow/FormMain.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

#include "core/ListModel.h"
#include "core/FileOps.h"
#include "core/ListReader.h"
#include "core/PathText.h"
#include "core/PlaceholderDrives.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "engine/CleareDisp.h"
#include "engine/EntryNavigator.h"
#include "engine/MediaDisplay.h"
#include "engine/MediaKinds.h"
#include "engine/PictureDisplay.h"
#include "engine/PlayState.h"
#include "engine/ShowingState.h"
#include "fileselect/AccessLock.h"
#include "fileselect/DroppedPaths.h"
#include "fileselect/FormSelectFile.h"
#include "mainwindow/FormRightLeftNorm.h"
#include "mainwindow/ListOpening.h"
#include "platform/Controls.h"
#include "platform/Drives.h"
#include "platform/PictureBox.h"
#include "platform/ProgramStates.h"
#include "platform/ScrollValue.h"
#include "platform/Services.h"

namespace vt {

ListOpeningState& listOpening()
{
    return programStates().get<ListOpeningState>();
}

QString runFilePath()
{
    return shared().BaseDir + QStringLiteral("\\RunFile.Lst");
}

void FormMain::CommandOpenFileList_Click()
{
    setWebShown(false);

    SettingsRecord& record = DirecData();
    const QString last = TrimCrLfNull(record.LastListFile);
    QString start;
    if (FileExists(last) == True) {
        start = last;
    } else {
        const bool locked = forms().get<FormSelectFile>().CheckDirectryLock->isChecked();
        start = (locked ? accessLockDir() : accessDir()) + QStringLiteral("\\*.lst");
    }
    start = FixDoubleYen(start);

    const QString chosen = dialogs().openFile(this, QString(), start, QStringLiteral("(*.lst)|*.lst|(*.*)|*.*"));
    if (chosen.isEmpty())
        return;
    if (!chosen.toUpper().contains(QStringLiteral(".LST")))
        return;

    setAccessDir(folderOfChosenFile(chosen));
    WriteTextFile(accessDir(), accessPassPath());

    listOpening().ChosenListFile = chosen;
    // A copy onto itself (the chosen list is RunFile.Lst) is refused by the copy and
    // leaves the file whole.
    CopyFileSpec(chosen + u',' + runFilePath());

    forgetDrivePair();
    setCurrentListFile(chosen);
    OpenFileList(chosen);
}

void FormMain::CommandOpenFileList_OLEDragDrop(const QStringList& hostPaths)
{
    QStringList paths;
    for (const QString& host : hostPaths)
        paths << toVirtualPath(host);
    GetDataAndMakeList(paths);
    if (CheckQuiCkWork->isChecked()) {
        OpenFileList(droppedListPath());
        vt::CommandFull_Click();
    }
}

void FormMain::CommandOpenFileList_OLEDragOver()
{
    // Yellow while files move over the button, grey one second after the last move.
    setBackColor(CommandOpenFileList, kYellow);
    DragOverTimer->start(1000);
}

void FormMain::HScrollPicNom_Change()
{
    if (!entryShown())
        return;
    if (SkipSliderChange == True) {
        SkipSliderChange = False;
        return;
    }
    Picture3->hide();
    Text1->hide();

    ListModel& list = listModel();
    const int v = HScrollPicNom->value();
    const ListEntry* entry = list.entry(v);
    if (!entry)
        return;
    const QString path = (*entry)[0];
    stepCurrentEntry(v);
    setWindowTitle(QString());
    CleareDisp(*this, QStringLiteral("PIC"));

    bool missing = false;
    // Only the file name's extension makes a picture: a folder named "ICONS" does not.
    if (CheckExtHat(path, False) == QStringLiteral("PIC")) {
        if (FileExists(path) == True) {
            DisplayPicture(*this, showingState().Kinds);
        } else {
            setWindowTitle(QStringLiteral("File Not Found"));
            missing = true;
        }
    }
    TextFileName->setText(path);
    if (!missing)
        setCaption(isMaximized() ? path : QString());
    announceCurrentEntry();
    CommandNoText->hide();
    SkipSliderChange = False;
}

void FormMain::HScrollPicNom_Scroll()
{
    ListModel& list = listModel();
    const int v = HScrollPicNom->sliderPosition();
    const ListEntry* entry = list.entry(v);
    if (!entry)
        return;
    stepCurrentEntry(v);
    TextFileName->setText((*entry)[0]);
    announceCurrentEntry();
}

void FormMain::TextCount_Change()
{
    SkipSliderChange = True;
    const double value = Val(TextCount->text());
    setScrollValue(HScrollPicNom, value);
    // The navigation bar's slider follows; the first write loads the bar, hidden. Its
    // change handler sets the entry slider to the value it already holds.
    forms().get<FormRightLeftNorm>().followCounter(*HScrollPicNom, value);
}

void FormMain::TextTotal_Change()
{
    setScrollMaximum(HScrollPicNom, Val(TextTotal->text()));
}

} // namespace vt
