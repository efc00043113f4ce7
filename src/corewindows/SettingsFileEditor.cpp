/*
 * Builds the shared layout of the settings-file editors and marks a save's progress by colouring
 * the set button. The controls are only created and placed here; the caller connects the buttons.
 */
#include "corewindows/SettingsFileEditor.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/TextFiles.h"
#include "platform/Controls.h"
#include "platform/Values.h"

namespace vt {

SettingsFileEditorControls createSettingsFileEditor(QWidget* parent, int textLeft, int textTop, int textWidth,
                                                    int textHeight, int frameTop)
{
    SettingsFileEditorControls c;
    c.text = new QPlainTextEdit(parent);
    c.text->setObjectName(QStringLiteral("Text1"));
    c.text->setLineWrapMode(QPlainTextEdit::NoWrap);
    c.text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    c.text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setBackColor(c.text, kLightBlue);
    moveTwips(c.text, textLeft, textTop, textWidth, textHeight);

    c.frame = new QFrame(parent);
    c.frame->setObjectName(QStringLiteral("Frame2"));
    c.frame->setFrameShape(QFrame::Panel);
    moveTwips(c.frame, textLeft, frameTop, textWidth, 780);
    // The three buttons share the frame width less the margins, capped at 2400 twips. For the
    // alias editor's 6960-twip text width, (6960 - 480) / 3 = 2160.
    const int buttonWidth = std::min(2400, (textWidth - 480) / 3);
    c.set = new QPushButton(QStringLiteral("設定"), c.frame);
    c.reset = new QPushButton(QStringLiteral("初期設定"), c.frame);
    c.exit = new QPushButton(QStringLiteral("終了"), c.frame);
    moveTwips(c.set, 120, 120, buttonWidth, 540);
    moveTwips(c.reset, 240 + buttonWidth, 120, buttonWidth, 540);
    moveTwips(c.exit, textWidth - 120 - buttonWidth, 120, buttonWidth, 540);
    return c;
}

void markSaving(QPushButton* setButton)
{
    setBackColor(setButton, kYellow);
}

void markSaved(QPushButton* setButton)
{
    // The beep and the pause come before the colour change, so the button turns green only after
    // both.
    BeepLong();
    WaitTime(300);
    setBackColor(setButton, kLightGreen);
}

} // namespace vt
