#include "apps/StyleTargets.h"

#include <optional>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "corewindows/FormStop.h"
#include "core/PathText.h"
#include "core/SettingsRecord.h"
#include "fileselect/FormSelectFile.h"
#include "mainwindow/FormComment.h"
#include "mainwindow/FormGiveFilter.h"
#include "mainwindow/FormMain.h"
#include "picturetools/FormPastComment.h"
#include "platform/Controls.h"
#include "platform/FileListControls.h"
#include "platform/PictureBox.h"
#include "platform/Values.h"

namespace vt {
namespace {

std::optional<std::uint32_t> bgrOf(const QString& colour)
{
    const QColor c = colourFromText(colour);
    if (!c.isValid())
        return std::nullopt;
    return colourToBgr(c);
}

// The selection window's controls that show the editor view: its lists and the
// list text. The list editor's fields and the directory replacement window's boxes
// join them once those windows hold them.
QList<QWidget*> editorViewControls()
{
    FormSelectFile& select = forms().get<FormSelectFile>();
    return {select.Dir1, select.File1, select.Text1};
}

} // namespace

void applyStyleFont(StyleKind kind, const QString& name, const QString& size)
{
    switch (kind) {
    case StyleKind::Comment: {
        FormComment& comment = forms().get<FormComment>();
        applyFontTexts(comment.Label1, name, size);
        // The label's size follows its font; the window follows the label.
        comment.Label1_Change();
        if (FormPastComment* stamp = forms().ifLoaded<FormPastComment>())
            applyFontTexts(stamp->Text1, name, size);
        break;
    }
    case StyleKind::Text:
        if (FormMain* main = forms().ifLoaded<FormMain>())
            applyFontTexts(main->Text1, name, size);
        break;
    case StyleKind::EditText:
        for (QWidget* control : editorViewControls())
            applyFontTexts(control, name, size);
        if (FormMain* main = forms().ifLoaded<FormMain>()) {
            applyFontTexts(main->TextFileName, name, size);
            applyFontTexts(main->TextHeadName, name, size);
        }
        if (FormGiveFilter* search = forms().ifLoaded<FormGiveFilter>())
            applyFontTexts(search->TextFilter, name, size);
        break;
    case StyleKind::PictBack:
    case StyleKind::None:
        break;
    }
}

void applyStyleBack(StyleKind kind, const QString& colour)
{
    const std::optional<std::uint32_t> bgr = bgrOf(colour);
    if (!bgr)
        return;
    switch (kind) {
    case StyleKind::Comment:
        setBackColor(&forms().get<FormComment>(), *bgr);
        if (FormPastComment* stamp = forms().ifLoaded<FormPastComment>())
            setBackColor(stamp, *bgr);
        break;
    case StyleKind::Text:
        if (FormMain* main = forms().ifLoaded<FormMain>())
            setBackColor(main->Text1, *bgr);
        break;
    case StyleKind::EditText:
        for (QWidget* control : editorViewControls())
            setBackColor(control, *bgr);
        break;
    case StyleKind::PictBack:
        if (FormMain* main = forms().ifLoaded<FormMain>())
            setBackColor(main->Picture1, *bgr);
        break;
    case StyleKind::None:
        break;
    }
}

void applyStyleFore(StyleKind kind, const QString& colour)
{
    const std::optional<std::uint32_t> bgr = bgrOf(colour);
    if (!bgr)
        return;
    switch (kind) {
    case StyleKind::Comment:
        setForeColor(forms().get<FormComment>().Label1, *bgr);
        if (FormMain* main = forms().ifLoaded<FormMain>())
            setForeColor(main->LabelComment, *bgr);
        if (FormPastComment* stamp = forms().ifLoaded<FormPastComment>())
            setForeColor(stamp->Text1, *bgr);
        break;
    case StyleKind::Text:
        if (FormMain* main = forms().ifLoaded<FormMain>())
            setForeColor(main->Text1, *bgr);
        break;
    case StyleKind::EditText:
        for (QWidget* control : editorViewControls())
            setForeColor(control, *bgr);
        break;
    case StyleKind::PictBack:
    case StyleKind::None:
        break;
    }
}

void applyProgressWindowFont()
{
    setProgressTextFont(TrimFixStr(DirecData().EditTextFontName));
}

} // namespace vt
