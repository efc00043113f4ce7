// The main window's buttons and clickable labels that open other windows, where
// each window is put, the hover hints of the labels and of the threshold button,
// the 3D-view box and the end-of-stream events of the two media players.
#include "core/SettingsFiles.h"
#include "mainwindow/FormMain.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "apps/FormEdit.h"
#include "corewindows/FormHatenaDrive.h"
#include "corewindows/FormSendTo.h"
#include "corewindows/HoverHelp.h"
#include "core/ListModel.h"
#include "core/PathText.h"
#include "core/PlaceholderDrives.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "engine/FormCommandConbo.h"
#include "engine/FormOption.h"
#include "engine/PlayState.h"
#include "engine/ShowEntry.h"
#include "engine/ShowingState.h"
#include "fileselect/FormFileOption.h"
#include "fileselect/FormSelectFile.h"
#include "htmlexport/FormMakeHTML.h"
#include "mainwindow/ButtonPlaces.h"
#include "mainwindow/FormGiveFilter.h"
#include "mainwindow/FormPictureScrollSet.h"
#include "platform/ControlFactory.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"
#include "platform/Services.h"
#include "platform/Values.h"

namespace vt {
namespace {

QPoint twips(QPoint pixels)
{
    return {pixelsToTwips(pixels.x()), pixelsToTwips(pixels.y())};
}

// Moves a shown window's outer top-left corner to a screen place in twips.
void moveToTwips(QWidget& window, QPoint place)
{
    window.move(twipsToPixels(place.x()), twipsToPixels(place.y()));
}

void showHint(QPoint place, const QString& text)
{
    ShowMouseMessage(hintPosition(place.x()), hintPosition(place.y()), text);
}

} // namespace

MainWindowPlace FormMain::placeOf() const
{
    MainWindowPlace m;
    m.outer = outerTwips(*this);
    m.clientHeight = pixelsToTwips(height());
    m.frame1 = twips(Frame1->pos());
    m.frame2 = twips(Frame2->pos());
    m.frame3 = twips(Frame3->pos());
    m.picture1Top = pixelsToTwips(Picture1->y());
    m.vScroll1Width = pixelsToTwips(VScroll1->width());
    return m;
}

void FormMain::installHoverHints()
{
    new controls::MouseMoves(CommandScrollSizeAllowValue, [this] { CommandScrollSizeAllowValue_MouseMove(); });
    new controls::MouseMoves(LabelCommand, [this] { LabelCommand_MouseMove(); });
    new controls::MouseMoves(LabelDo, [this] { LabelDo_MouseMove(); });
    new controls::MouseMoves(LabelFilter, [this] { LabelFilter_MouseMove(); });
}

// ---- windows opened from the tool strip ------------------------------------------

void FormMain::CommandEdit_Click()
{
    FormEdit& editor = forms().get<FormEdit>();
    editor.showOwned(this);
    moveToTwips(editor, itemEditorPlace(placeOf(), pixelsToTwips(CommandEdit->x())));
}

void FormMain::CommandOption_Click()
{
    if (!entryShown())
        return;
    setBackColor(CommandOption, kGreen);
    FormOption& option = forms().get<FormOption>();
    option.showOwned(this);
    option.setWindowState(Qt::WindowNoState);
    WaitTime(100);
    setBackColor(CommandOption, kGrey);
}

void FormMain::CommandScrollSizeAllowValue_Click()
{
    forms().get<FormPictureScrollSet>().showOwned(this);
}

void FormMain::CommandMakeHTML_Click()
{
    forms().get<FormMakeHTML>().showOwned(this);
}

// ---- windows opened from the navigation column ------------------------------------

void FormMain::CommandMakeList_Click()
{
    // The selection window stands on its own while the main window is away; it shows
    // the main window again when it is left.
    FormSelectFile& select = forms().get<FormSelectFile>();
    select.showOwned(nullptr);
    hide();
    const QString kept = dataFilePath(u"SelectFile.txt");
    if (FileExists(kept) == True)
        setCrLfText(select.Text1, ReadTextFile(kept));
}

void FormMain::CommandFileOption_Click()
{
    // The window still offers the operations that need no shown file.
    if (!entryShown())
        messages().message(QStringLiteral("この機能はVellumtroveで選択したファイルがないと、一部の機能しか使えません"),
                           QString(), true);
    FormFileOption& operations = forms().get<FormFileOption>();
    operations.showOwned(this);
    moveToTwips(operations, besidePictureAreaPlace(placeOf(), outerTwips(operations).size().width()));
}

void FormMain::CommandHatenaSettei_Click()
{
    // Opened by hand, not because a shown entry met "?:": its close must not go on
    // to show that entry.
    forgetDriveRequest();
    FormHatenaDrive& drive = forms().get<FormHatenaDrive>();
    drive.showOwned(this);
    moveToTwips(drive, besidePictureAreaPlace(placeOf(), outerTwips(drive).size().width()));
}

void FormMain::LabelDo_Click()
{
    if (entryShown())
        TakeMainAction(listModel().currentIndex());
}

void FormMain::LabelCommand_Click()
{
    FormCommandConbo& command = forms().get<FormCommandConbo>();
    command.showOwned(this);
    moveToTwips(command, leftOfNavigationPlace(placeOf(), outerTwips(command).size().width(),
                                               pixelsToTwips(HScrollPicNom->y())));
}

void FormMain::LabelFilter_Click()
{
    if (!entryShown())
        return;
    FormGiveFilter& search = forms().get<FormGiveFilter>();
    search.showOwned(this);
    moveToTwips(search, leftOfNavigationPlace(placeOf(), outerTwips(search).size().width(),
                                              pixelsToTwips(LabelFilter->y())));
}

// ---- the file strip ------------------------------------------------------------------

void FormMain::CommandSendTo_Click()
{
    FormSendTo& send = forms().get<FormSendTo>();
    send.showOwned(this);
    moveToTwips(send, sendToPlace(placeOf(), outerTwips(send).size()));
}

void FormMain::CheckUsePrismcast_Click()
{
    // Grey while ticked; the display routines paint it yellow when they meet a 3D
    // model while it is clear, and clearing it leaves that warning standing.
    if (CheckUsePrismcast->isChecked())
        setBackColor(CheckUsePrismcast, kGrey);
}

// ---- media players -------------------------------------------------------------------

void FormMain::MediaPlayer1_EndOfStream()
{
    setMediaEnded(true);
}

void FormMain::MediaPlayer2_EndOfStream()
{
    setMediaEnded(true);
}

void FormMain::hideItemEditorPanels()
{
    if (auto* editor = qobject_cast<FormEdit*>(forms().find(QString::fromLatin1(FormEdit::kFormName))))
        editor->hidePanels();
}

// ---- hover hints -----------------------------------------------------------------------

void FormMain::CommandScrollSizeAllowValue_MouseMove()
{
    showHint(thresholdHintPlace(placeOf(), twips(CommandScrollSizeAllowValue->pos())),
             QStringLiteral(" 縮小表示させる許容値設定 "));
}

void FormMain::LabelCommand_MouseMove()
{
    if (showingState().TextLoading == True)
        return;
    showHint(labelHintPlace(placeOf(), twips(LabelCommand->pos())), QStringLiteral(" ｺﾏﾝﾄﾞ "));
}

void FormMain::LabelDo_MouseMove()
{
    if (showingState().TextLoading == True)
        return;
    showHint(labelHintPlace(placeOf(), twips(LabelDo->pos())), QStringLiteral(" Do"));
}

void FormMain::LabelFilter_MouseMove()
{
    if (showingState().TextLoading == True)
        return;
    showHint(labelHintPlace(placeOf(), twips(LabelFilter->pos()), 1300), QStringLiteral(" ﾜｰﾄﾞによるﾌｧｲﾙ検出 "));
}

} // namespace vt
