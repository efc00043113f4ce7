// The main window's load and unload: applying the settings record at start, and
// saving it at the end of the program.
#include "mainwindow/FormMain.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include "core/AutoStart.h"
#include "core/CommandLine.h"
#include "core/CommandVocabulary.h"
#include "core/ExtTypeTable.h"
#include "corewindows/FormStop.h"
#include "core/ListReader.h"
#include "core/PathText.h"
#include "core/PlaceholderDrives.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/StartUp.h"
#include "mainwindow/ListOpening.h"
#include "mainwindow/ProgramStart.h"
#include "core/StopToken.h"
#include "core/TextFiles.h"
#include "engine/PictureDisplay.h"
#include "engine/PlayState.h"
#include "mainwindow/FormGleamorExit.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"
#include "platform/Services.h"

namespace vt {

void FormMain::Form_Load()
{
    SettingsRecord& record = DirecData();
    SharedState& s = shared();

    PutCommandToArray();

    CheckOriginalSize->setChecked(record.OriginalSizeChecked == True);
    CheckUsePrismcast->setChecked(record.Use3DViewChecked == True);

    const QString generalFont = TrimFixStr(record.EditTextFontName);
    const QString generalSize = TrimFixStr(record.EditTextFontSize);
    for (QWidget* box : {TextFileName, TextHeadName, TextNum})
        applyFontTexts(box, generalFont, generalSize);

    applyFontTexts(Text1, TrimFixStr(record.TextFontName), TrimFixStr(record.TextFontSize));
    const QColor textBack = colourFromText(TrimFixStr(record.TextBackColor));
    if (textBack.isValid())
        setBackColor(Text1, colourToBgr(textBack));
    const QColor textFore = colourFromText(TrimFixStr(record.TextForeColor));
    if (textFore.isValid())
        setForeColor(Text1, colourToBgr(textFore));

    move(0, 0);

    createFolderWhenEmpty(s.BaseDir);
    createFolderWhenEmpty(s.DataDir);

    Text1->hide();

    Picture2->setGeometry(0, 0, Picture1->width(), Picture1->height());
    PrepareShow();

    MediaPlayer1->hide();
    MediaPlayer2->hide();
    CommandNoText->hide();

    setAutoPagingRunning(false);
    setBackColor(this, kGrey);

    PutExtTypeToArray();
    {
        const StartWindowsPreparation preparation(*this);
        WaitTime(100);
    }
    ReadExtType();

    ResizeSkipOnce = True;

    forgetDrivePair();
    CheckAuto_With();

    StartWithFile();

    userStop().clear();
    forms().unload(QStringLiteral("FormStop"));

    if (record.ListAutoStart == True) {
        const QString listFile = TrimCrLfNull(record.LastListFile);
        setCurrentListFile(listFile);
        if (FileExists(listFile) == True) {
            forgetDrivePair();
            if (!listFile.toUpper().contains(QStringLiteral(".LST"))) {
                const QString runFile = s.BaseDir + QStringLiteral("\\RunFile.Lst");
                WriteTextFile(listFile, runFile);
                WaitTime(100);
                OpenFileList(runFile);
            } else {
                OpenFileList(listFile);
            }
        }
    }

    Form_Resize();
}

void FormMain::Form_Unload(int& cancel)
{
    // In the full display the close is refused; the exit dialog, near the window's
    // top right corner, offers the way out or back to the normal display.
    if (isVisible() && !CommandLeft->isVisibleTo(this)) {
        cancel = 1;
        Beep();
        // Shown first, so that the dialog's outer width includes its frame.
        FormGleamorExit& dialog = forms().get<FormGleamorExit>();
        dialog.showOwned(this);
        const QRect outer = outerTwips(*this);
        const int left = outer.x() + outer.width() - outerTwips(dialog).width() - 100;
        const int top = outer.y() + 100;
        dialog.move(twipsToPixels(left), twipsToPixels(top));
        return;
    }
    SettingsRecord& record = DirecData();
    // Only a ticked box counts: a greyed one reads as checked in Qt but is not.
    record.OriginalSizeChecked = truth(CheckOriginalSize->checkState() == Qt::Checked);
    record.Use3DViewChecked = truth(CheckUsePrismcast->checkState() == Qt::Checked);
    WriteDirecData();
    UnloadAllForms();
    EndProgram(0);
}

} // namespace vt
