/*
 * Edits the HTML page template as plain text: it opens and saves template files, highlights export
 * keywords, writes a generated sample page to the template path and deletes that file. All loading
 * passes through setEditorText and all saving through editorText, so the box holds LF line ends
 * while files hold CR LF. A check first paints the whole text black and then colours keywords red.
 * On unload the export window's sample button goes back to the button face colour, but only if
 * that window is already loaded.
 */
#include "htmlexport/FormRichText.h"

#include <QFrame>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

#include "core/FileOps.h"
#include "core/PathText.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "htmlexport/FormMakeHTML.h"
#include "htmlexport/PageWriter.h"
#include "platform/Controls.h"
#include "platform/Services.h"
#include "platform/Values.h"

namespace vt {
namespace {

const QString kFilter = QStringLiteral("(*.html)|*.html|(*.*)|*.*");

// Selects the range from start up to start + length and merges only the foreground colour, so
// other character formatting stays. The selection is left as the box's cursor. For example, start
// 5 and length 3 colours characters 5, 6 and 7.
void colourRange(QTextEdit* box, int start, int length, const QColor& colour)
{
    QTextCursor cursor(box->document());
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setForeground(colour);
    cursor.mergeCharFormat(format);
    box->setTextCursor(cursor);
}

} // namespace

FormRichText::FormRichText() : Form(QString::fromLatin1(kFormName))
{
    Frame1 = new QFrame(this);
    moveTwips(Frame1, 0, 0, 7035, 465);
    // Lefts and widths are in twips. Every button sits at top 30 with height 375 inside Frame1.
    const struct {
        QPushButton** button;
        const char* name;
        const char16_t* caption;
        int left, width;
    } buttons[] = {{&CommandOpen, "CommandOpen", u"開く", 60, 705},
                   {&CommandSave, "CommandSave", u"保存", 810, 705},
                   {&CommandDelSampleHtml, "CommandDelSampleHtml", u"SampleHtml.html削除", 1560, 2265},
                   {&CommandMakeSample, "CommandMakeSample", u"←ｻﾝﾌﾟﾙ作成", 3870, 1335},
                   {&CommandCheck, "CommandCheck", u"↓チェックｷｰﾜｰﾄﾞ", 5250, 1545}};
    for (const auto& b : buttons) {
        *b.button = new QPushButton(QString::fromUtf16(b.caption), Frame1);
        (*b.button)->setObjectName(QString::fromLatin1(b.name));
        moveTwips(*b.button, b.left, 30, b.width, 375);
    }
    RText1 = new QTextEdit(this);
    RText1->setObjectName(QStringLiteral("RText1"));
    // Pasted or loaded text stays plain, so the colours come only from ColorKeyWords.
    RText1->setAcceptRichText(false);
    moveTwips(RText1, 30, 510, 7005, 5685);
    resize(twipsToPixels(7290), twipsToPixels(6255));
    connect(CommandOpen, &QPushButton::clicked, this, [this] { CommandOpen_Click(); });
    connect(CommandSave, &QPushButton::clicked, this, [this] { CommandSave_Click(); });
    connect(CommandDelSampleHtml, &QPushButton::clicked, this, [this] { CommandDelSampleHtml_Click(); });
    connect(CommandMakeSample, &QPushButton::clicked, this, [this] { CommandMakeSample_Click(); });
    connect(CommandCheck, &QPushButton::clicked, this, [this] { CommandCheck_Click(); });
}

void FormRichText::Form_Load()
{
    setWindowTitle(templatePath() + QStringLiteral(" として保存すると有効になります｡"));
}

void FormRichText::Form_Unload(int& cancel)
{
    (void)cancel;
    // ifLoaded only finds a window that is already open. It does not create the export window.
    if (FormMakeHTML* exportWindow = forms().ifLoaded<FormMakeHTML>())
        setBackColor(exportWindow->CommandShowSampleHtml, kButtonFace);
}

void FormRichText::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

void FormRichText::Form_Resize()
{
    // A window lower than the button bar keeps a text box of no height.
    RText1->setGeometry(0, Frame1->height(), width(), std::max(0, height() - Frame1->height() - 1));
}

void FormRichText::setEditorText(const QString& text)
{
    // The box shows line ends as they are typed; the file's CR LF come back on save.
    RText1->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

QString FormRichText::editorText() const
{
    // Turns each LF back into CR LF, so "a\nb" becomes "a\r\nb".
    return RText1->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
}

void FormRichText::CommandCheck_Click()
{
    // Painting everything black first clears the red left by an earlier check.
    colourRange(RText1, 0, static_cast<int>(RText1->toPlainText().size()), Qt::black);
    ColorKeyWords();
}

void FormRichText::ColorKeyWords()
{
    const QString text = RText1->toPlainText();
    for (const QString& word : htmlKeywords()) {
        if (word.isEmpty())
            continue;
        // Only the first occurrence of each keyword is coloured. If a keyword appears twice, the
        // second stays black.
        const qsizetype at = text.indexOf(word);
        if (at >= 0)
            colourRange(RText1, static_cast<int>(at), static_cast<int>(word.size()), QColor(255, 0, 0));
    }
}

void FormRichText::CommandOpen_Click()
{
    const QString chosen = dialogs().openFile(this, QString(), templatePath(), kFilter);
    if (chosen.isEmpty())
        return;
    setEditorText(ReadTextFile(chosen));
    CommandCheck_Click();
}

void FormRichText::CommandSave_Click()
{
    const QString chosen = dialogs().saveFile(this, QString(), templatePath(), kFilter);
    if (chosen.isEmpty())
        return;
    WriteTextFile(editorText(), chosen);
}

void FormRichText::CommandDelSampleHtml_Click()
{
    // The button stays red until the delete and the wait after it have finished.
    setBackColor(CommandDelSampleHtml, kRed);
    DeleteFileFso(templatePath());
    FormMakeHTML* exportWindow = forms().ifLoaded<FormMakeHTML>();
    // The editor is cleared only when the export window's sample button is green.
    if (exportWindow && backColor(exportWindow->CommandShowSampleHtml) == kGreen)
        RText1->clear();
    WaitTime(300);
    setBackColor(CommandDelSampleHtml, kButtonFace);
}

void FormRichText::CommandMakeSample_Click()
{
    // The sample is shown and checked first, then written through editorText, so the file gets CR
    // LF line ends.
    setEditorText(MakeSampleHTML());
    CommandCheck_Click();
    WaitTime(300);
    WriteTextFile(editorText(), templatePath());
}

} // namespace vt
