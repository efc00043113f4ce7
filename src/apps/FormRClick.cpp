/*
 * Runs the launcher popup from a fixed table that pairs each RClickFor bit with an optional
 * program chooser and an optional style opener. An opener stores its bit through setPopupOpener.
 * SetVisible then shows the two action buttons by the table entry, and each action walks the table
 * and runs every matching action, mostly the application panel's handlers. Closing unloads the
 * popup and brings back the selection window or the panel, depending on the editor-text bit.
 */
#include "apps/FormRClick.h"

#include <array>

#include <QApplication>
#include <QPushButton>
#include <QStyle>

#include "apps/FormEdit2.h"
#include "apps/FormViewerDir.h"
#include "core/Shared.h"
#include "platform/ControlFactory.h"
#include "platform/Controls.h"
#include "platform/Values.h"
#include "ports/Ports.h"
#include "ports/SelectionPanelPort.h"

namespace vt {
namespace {

// What the popup offers for the button that opened it, in the order the popup
// tests the flags. A missing action is neither shown nor run.
struct PopupKind {
    RClickButton flag;
    void (*chooseProgram)();
    void (*openStyle)();
};

// Places the viewer choice so that its right frame edge meets the popup's left edge at the same
// top. Its frame width is read only after it has been shown.
void showViewerDir()
{
    FormRClick& popup = forms().get<FormRClick>();
    FormViewerDir& dir = forms().get<FormViewerDir>();
    const QRect at = popup.frameGeometry();
    dir.showOwned(&popup);
    dir.move(at.left() - dir.frameGeometry().width(), at.top());
}

const std::array<PopupKind, 9>& popupKinds()
{
    // Built once on first use; nullptr marks a missing action. The editor-text entry has no
    // program chooser, and the sound, viewer, animation, MIDI and interpreter entries have no
    // style opener.
    static const std::array<PopupKind, 9> kinds = {{
        {RClickForPicture, [] { forms().get<FormEdit2>().CommandPictureDirectry_Click(); },
         [] { forms().get<FormEdit2>().CommandSetPictBackCol_Click(); }},
        {RClickForComment, [] { forms().get<FormEdit2>().CommandCommentDirectry_Click(); },
         [] { forms().get<FormEdit2>().CommandSetComentFont_Click(); }},
        {RClickForSound, [] { forms().get<FormEdit2>().CommandSoundDirectry_Click(); }, nullptr},
        {RClickForText, [] { forms().get<FormEdit2>().CommandTextDirectry_Click(); },
         [] { forms().get<FormEdit2>().CommandSetTextFont_Click(); }},
        {RClickForViewer, showViewerDir, nullptr},
        {RClickForAnimation, [] { forms().get<FormEdit2>().CommandAnimationDirectry_Click(); },
         nullptr},
        {RClickForMidi, [] { forms().get<FormEdit2>().CommandMidiDirectry_Click(); }, nullptr},
        {RClickForEditText, nullptr, [] { port<SelectionPanelPort>().CommandSetEditTextFont_Click(); }},
        {RClickForIntExp, [] { forms().get<FormEdit2>().CommandIntExpDirectry_Click(); }, nullptr},
    }};
    return kinds;
}

} // namespace

void clearPopupFlags()
{
    // Zero clears every bit, so SetVisible changes nothing until an opener sets its own bit.
    setPopupOpener(0);
}

void setPopupOpener(std::uint16_t buttons)
{
    // Replaces the whole bit set rather than adding to it.
    shared().RClickFor = buttons;
}

FormRClick::FormRClick() : Form(QString::fromLatin1(kFormName))
{
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint);
    CommandSetApli = controls::button(this, "CommandSetApli", QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝ設定"));
    CommandSetFontCol = controls::button(this, "CommandSetFontCol", QStringLiteral("色,ﾌｫﾝﾄ設定"));
    CommandExit = controls::button(this, "CommandExit", QString());
    CommandExit->setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogCloseButton));
    moveTwips(CommandSetApli, 60, 60, 1800, 405);
    moveTwips(CommandSetFontCol, 60, 525, 1800, 405);
    moveTwips(CommandExit, 1500, 990, 360, 300);
    setFixedSize(twipsToPixels(1920), twipsToPixels(1350));
    connect(CommandSetApli, &QPushButton::clicked, this, [this] { CommandSetApli_Click(); });
    connect(CommandSetFontCol, &QPushButton::clicked, this, [this] { CommandSetFontCol_Click(); });
    connect(CommandExit, &QPushButton::clicked, this, [this] { CommandExit_Click(); });
}

void FormRClick::SetVisible()
{
    for (const PopupKind& kind : popupKinds()) {
        if ((shared().RClickFor & kind.flag) == 0)
            continue;
        CommandSetApli->setVisible(kind.chooseProgram != nullptr);
        CommandSetFontCol->setVisible(kind.openStyle != nullptr);
    }
}

void FormRClick::CommandSetApli_Click()
{
    for (const PopupKind& kind : popupKinds()) {
        if ((shared().RClickFor & kind.flag) != 0 && kind.chooseProgram)
            kind.chooseProgram();
    }
}

void FormRClick::CommandSetFontCol_Click()
{
    for (const PopupKind& kind : popupKinds()) {
        if ((shared().RClickFor & kind.flag) != 0 && kind.openStyle)
            kind.openStyle();
    }
}

void FormRClick::CommandExit_Click()
{
    // The bits are read from the shared record after the popup is unloaded, not from the popup
    // itself.
    forms().unload<FormRClick>();
    // Only the editor-text bit sends the user back to the selection window through its port. Every
    // other opener is a panel launcher, so the panel is shown again with no owner.
    if ((shared().RClickFor & RClickForEditText) != 0)
        port<SelectionPanelPort>().showUnowned();
    else
        forms().get<FormEdit2>().showOwned(nullptr);
}

} // namespace vt
