/*
 * Builds the list text's right-click menu of six coloured buttons, each acting on the
 * file-selection window only when it is loaded. One turns the list text into a list through
 * listTextAsList and opens it in the main window through openListNow, unloading the selection
 * window. Two pass straight to the selection window's save and font commands. Two step the shared
 * ListViewSize up or down through SetListViewSize, which clamps it to 1 to 3, applies it, then
 * restores a one-character selection at the old cursor start.
 */
#include "fileselect/FormRClick4.h"

#include <algorithm>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

#include "core/TextFiles.h"
#include "fileselect/EditorListText.h"
#include "fileselect/FormSelectFile.h"
#include "fileselect/ListViewSizes.h"
#include "fileselect/ShowListNow.h"
#include "platform/Controls.h"
#include "platform/Services.h"
#include "platform/Values.h"
#include "ports/MainWindowPort.h"
#include "ports/Ports.h"

namespace vt {
namespace {

QPushButton* menuButton(QWidget* parent, const char* name, const QString& caption, int top, std::uint32_t back)
{
    // Every button shares left 30 and a 915 by 315 twip size; the callers' tops step by 330.
    auto* b = placedControl<QPushButton>(parent, name, caption, 30, top, 915, 315);
    setBackColor(b, back);
    return b;
}

} // namespace

FormRClick4::FormRClick4() : Form(QString::fromLatin1(kFormName))
{
    setWindowTitle(QString());
    setWindowFlag(Qt::Tool);
    resize(twipsToPixels(960), twipsToPixels(2010));
    CommandOpenSee = menuButton(this, "CommandOpenSee", QStringLiteral("すぐ見る"), 30, 0x80FFFF);
    CommandToFile = menuButton(this, "CommandToFile", QStringLiteral("Save"), 360, 0x80FFFF);
    CommandClose = menuButton(this, "CommandClose", QStringLiteral("×"), 690, 0x80FF);
    CommandBig = menuButton(this, "CommandBig", QStringLiteral("画面拡大"), 1020, 0x80C0FF);
    CommandSmall = menuButton(this, "CommandSmall", QStringLiteral("画面縮小"), 1350, 0x80C0FF);
    CommandSetFont = menuButton(this, "CommandSetFont", QStringLiteral("ﾌｫﾝﾄ/ｶﾗｰ"), 1680, 0xC0E0FF);
    connect(CommandOpenSee, &QPushButton::clicked, this, [this] { CommandOpenSee_Click(); });
    connect(CommandToFile, &QPushButton::clicked, this, [this] { CommandToFile_Click(); });
    connect(CommandClose, &QPushButton::clicked, this, [this] { CommandClose_Click(); });
    connect(CommandBig, &QPushButton::clicked, this, [this] { CommandBig_Click(); });
    connect(CommandSmall, &QPushButton::clicked, this, [this] { CommandSmall_Click(); });
    connect(CommandSetFont, &QPushButton::clicked, this, [this] { CommandSetFont_Click(); });
}

void FormRClick4::CommandOpenSee_Click()
{
    FormSelectFile* select = forms().ifLoaded<FormSelectFile>();
    if (!select)
        return;
    const std::optional<QString> text = listTextAsList(*select);
    // A list text that is not a list is refused with a message, and nothing else changes.
    if (!text) {
        messages().message(editorViewNotAListMessage(), QString(), true);
        return;
    }
    if (!openListNow(text->trimmed()))
        return;
    // The lock info is saved before the selection window is unloaded.
    select->SaveLockInfo();
    forms().unload<FormSelectFile>();
    port<MainWindowPort>().widget()->show();
}

void FormRClick4::CommandToFile_Click()
{
    if (FormSelectFile* select = forms().ifLoaded<FormSelectFile>())
        select->CommandSaveFile_Click();
}

void FormRClick4::CommandClose_Click()
{
    forms().unload<FormRClick4>();
}

void FormRClick4::CommandBig_Click()
{
    int& size = selectFileState().ListViewSize;
    // The shared size is stepped before the clamp; SetListViewSize writes the clamped value back
    // through the reference, so Big at 3 leaves 3, not 4.
    ++size;
    SetListViewSize(size);
}

void FormRClick4::CommandSmall_Click()
{
    int& size = selectFileState().ListViewSize;
    --size;
    SetListViewSize(size);
}

void FormRClick4::CommandSetFont_Click()
{
    if (FormSelectFile* select = forms().ifLoaded<FormSelectFile>())
        select->CommandSetEditTextFont_Click();
}

void FormRClick4::SetListViewSize(int& size)
{
    // The clamp happens even when the selection window is not loaded, so the stored size stays
    // within 1 to 3.
    size = std::clamp(size, 1, 3);
    FormSelectFile* select = forms().ifLoaded<FormSelectFile>();
    if (!select)
        return;
    applyListViewSize(*select, size);
    WaitTime(100);
    // The window may have gone while the wait let events run.
    if (!(select = forms().ifLoaded<FormSelectFile>()))
        return;
    QTextCursor cursor = select->Text1->textCursor();
    const int start = cursor.selectionStart();
    // characterCount includes the document's closing paragraph separator, so one less is the last
    // cursor position.
    const int end = static_cast<int>(select->Text1->document()->characterCount()) - 1;
    cursor.setPosition(start);
    // Selects at most one character from the old start and never past the end: start 5 with end 10
    // selects 5 to 6, start 5 with end 5 leaves an empty selection at 5, and an empty document
    // gives 0 to 0.
    cursor.setPosition(std::min(start + 1, std::max(end, start)), QTextCursor::KeepAnchor);
    select->Text1->setTextCursor(cursor);
}

} // namespace vt
