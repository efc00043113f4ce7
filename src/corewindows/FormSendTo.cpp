/*
 * Lists the send-to applications in a combo placed beside the main window's Send button, and
 * starts the chosen one on the current list entry. Form_Load makes sure the list file exists,
 * refills the combo from ReadSendApplications, sizes it to the widest entry measured with a hidden
 * label, and lays out the buttons after it. The Send button builds a command line from the combo
 * text and the entry's first field. The settings button hides the main window and opens the list
 * editor, whose saves call reloadSendTo.
 */
#include "core/ListModel.h"
#include "corewindows/FormSendTo.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "core/AutoStart.h"
#include "corewindows/FormSendApliSet.h"
#include "core/PathText.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "platform/Controls.h"
#include "platform/FormRegistry.h"
#include "platform/Services.h"
#include "ports/MainWindowPort.h"
#include "ports/Ports.h"
#include "ports/SendToButtonPort.h"

namespace vt {

FormSendTo::FormSendTo() : Form(QString::fromLatin1(kFormName))
{
    setWindowTitle(QStringLiteral("実行ｱﾌﾟﾘｹｰｼｮﾝ選択"));
    ComboSend = new QComboBox(this);
    ComboSend->setObjectName(QStringLiteral("ComboSend"));
    CommandDo = new QPushButton(QStringLiteral("Send"), this);
    CommandSetting = new QPushButton(QStringLiteral("設定"), this);
    // Measures text widths only.
    LabelCheckLen = new QLabel(QStringLiteral("CheckLen"), this);
    LabelCheckLen->hide();
    moveTwips(ComboSend, 120, 120, 2400, 360);
    moveTwips(CommandDo, 2640, 120, 900, 360);
    moveTwips(CommandSetting, 3600, 120, 900, 360);
    // This size only fits the first layout; Form_Load resizes the window after sizing the combo.
    resize(CommandSetting->geometry().right() + 16, ComboSend->geometry().bottom() + 12);
    connect(CommandDo, &QPushButton::clicked, this, [this] { CommandDo_Click(); });
    connect(CommandSetting, &QPushButton::clicked, this, [this] { CommandSetting_Click(); });
}

void FormSendTo::Form_Load()
{
    applyFontTexts(ComboSend, TrimFixStr(DirecData().EditTextFontName), TrimFixStr(DirecData().EditTextFontSize));
    WriteDefaultSendToListWhenMissing();

    ComboSend->clear();
    int widest = 0;
    // The label takes the combo's font, so its measured widths match the text as the combo draws
    // it.
    LabelCheckLen->setFont(ComboSend->font());
    for (const SendApplication& application : ReadSendApplications()) {
        ComboSend->addItem(application.name);
        LabelCheckLen->setText(application.cutText);
        widest = std::max(widest, LabelCheckLen->sizeHint().width());
    }
    // The combo starts with nothing chosen and empty edit text.
    ComboSend->setCurrentIndex(-1);
    ComboSend->setEditText(QString());

    // The combo is as wide as its widest entry and half a button; the buttons follow.
    const int doWidth = CommandDo->width();
    // For example, with a 60-pixel Send button and a widest text of 140, the combo is 170 wide,
    // Send starts 3 pixels after it, the settings button starts 63 pixels after Send, and the
    // window ends 1.2 button widths after the settings button's left edge.
    ComboSend->resize(doWidth / 2 + widest, ComboSend->height());
    CommandDo->move(ComboSend->x() + ComboSend->width() + doWidth / 20, CommandDo->y());
    CommandSetting->move(CommandDo->x() + doWidth * 105 / 100, CommandSetting->y());
    resize(CommandSetting->x() + CommandSetting->width() * 12 / 10, height());

    // Beside the main window's [SendTo] button: right edges aligned, one button
    // height above it.
    const QRect button = port<SendToButtonPort>().sendToButtonOnScreen();
    // For example, a button at x 500, y 700, 80 wide and 30 high, with a 300 by 40 window, moves
    // the window to 280, 630.
    move(button.x() + button.width() - width(), button.y() - button.height() - height());
}

void FormSendTo::CommandDo_Click()
{
    const ListEntry* entry = listModel().currentEntry();
    if (!entry)
        return;
    // Only the first field of the entry, trimmed, is used; when sendCommandLine returns no
    // command, nothing is started.
    const auto command = sendCommandLine(ComboSend->currentText(), (*entry)[0].trimmed());
    if (command)
        services().launcher->start(command->program, command->arguments);
}

void FormSendTo::CommandSetting_Click()
{
    port<MainWindowPort>().widget()->hide();
    forms().get<FormSendApliSet>().show();
}

void reloadSendTo()
{
    // A loaded window reruns its load to refill the list; otherwise get loads the window.
    if (FormSendTo* loaded = forms().ifLoaded<FormSendTo>())
        loaded->Form_Load();
    else
        forms().get<FormSendTo>();
}

} // namespace vt
