// Every caption of a label, button or check box of every window reads in full in
// the font the window gives it: no caption is wider than its control.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "apps/FormEdit.h"
#include "apps/FormEdit2.h"
#include "apps/FormPrint.h"
#include "apps/FormRClick.h"
#include "apps/FormSetFontAndColor.h"
#include "apps/FormViewerDir.h"
#include "apps/FormViewerSelect.h"
#include "corewindows/FormHatenaDrive.h"
#include "corewindows/FormMessage.h"
#include "corewindows/FormSendApliSet.h"
#include "corewindows/FormSendTo.h"
#include "corewindows/FormSetAccessDirectry.h"
#include "corewindows/FormSetCommand.h"
#include "corewindows/FormStop.h"
#include "engine/FormCDMusic.h"
#include "engine/FormCommandConbo.h"
#include "engine/FormOption.h"
#include "fileselect/FormFileOption.h"
#include "fileselect/FormRClick2.h"
#include "fileselect/FormRClick3.h"
#include "fileselect/FormRClick4.h"
#include "fileselect/FormRClick6.h"
#include "fileselect/FormReplaceEdit.h"
#include "fileselect/FormSelectFile.h"
#include "fileselect/FormWordSet.h"
#include "htmlexport/FormMakeHTML.h"
#include "htmlexport/FormRichText.h"
#include "listeditor/FormEditText.h"
#include "mainwindow/FormComment.h"
#include "mainwindow/FormGiveFilter.h"
#include "mainwindow/FormGleamorExit.h"
#include "mainwindow/FormOmake.h"
#include "mainwindow/FormPictureScrollSet.h"
#include "mainwindow/FormRClick5.h"
#include "mainwindow/FormRightLeftNorm.h"
#include "picturetools/FormModPic.h"
#include "picturetools/FormPastComment.h"
#include "picturetools/FormSaveImage.h"
#include "support/ShowingWorld.h"

namespace vt {
namespace {

// The width a caption needs inside its control: the text, and for a check box or
// an option button the box before it.
int neededWidth(const QWidget& control, const QString& text)
{
    // The ampersand marks a mnemonic and is not drawn, so it must not count towards the width.
    const QString shown = QString(text).remove(u'&');
    int width = control.fontMetrics().horizontalAdvance(shown);
    // A check box or option button also needs room for its indicator and the spacing after it,
    // both taken from the control's own style.
    if (qobject_cast<const QCheckBox*>(&control) || qobject_cast<const QRadioButton*>(&control)) {
        QStyleOptionButton option;
        option.initFrom(&control);
        const bool check = qobject_cast<const QCheckBox*>(&control) != nullptr;
        // Check boxes and option buttons use different metrics for the indicator and for the
        // spacing.
        width += control.style()->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth,
                                              &option, &control)
                 + control.style()->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing
                                                      : QStyle::PM_RadioButtonLabelSpacing,
                                                &option, &control);
    }
    return width;
}

QStringList captionsCutOff(const Form& window)
{
    QStringList cut;
    // Each descendant widget of the window is checked, nested ones included.
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        QString text;
        // Labels that show a pixmap have no caption to fit; word-wrapped labels give an empty text
        // and are skipped, since they can break their lines.
        if (const auto* label = qobject_cast<const QLabel*>(control); label && label->pixmap().isNull())
            text = label->wordWrap() ? QString() : label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            text = button->text();
        // Multi-line captions and captions starting with '<', which may be rich text, are skipped
        // because one line's advance is not their width.
        if (text.isEmpty() || text.contains(u'\n') || text.startsWith(u'<'))
            continue;
        const int needed = neededWidth(*control, text);
        // Each failing caption is reported with its window, control, text and both widths, e.g.
        // needs 130 of 120 px.
        if (needed > control->width())
            cut << QStringLiteral("%1.%2 \"%3\" needs %4 of %5 px")
                       .arg(window.formName(), control->objectName(), text)
                       .arg(needed)
                       .arg(control->width());
    }
    return cut;
}

template <typename F>
QStringList check()
{
    // forms().get loads the window of type F before its captions are measured.
    return captionsCutOff(forms().get<F>());
}

TEST(CaptionsFit, InEveryWindow)
{
    // ShowingWorld is set up before any window is loaded, so every window below is measured in its
    // fonts.
    test::ShowingWorld world;
    QStringList cut;
    cut << check<FormMain>() << check<FormRightLeftNorm>() << check<FormPictureScrollSet>()
        << check<FormGleamorExit>() << check<FormGiveFilter>() << check<FormComment>() << check<FormOmake>()
        << check<FormPrint>() << check<FormRClick5>() << check<FormCommandConbo>() << check<FormOption>()
        << check<FormCDMusic>() << check<FormSendTo>() << check<FormSendApliSet>() << check<FormHatenaDrive>()
        << check<FormSetCommand>() << check<FormStop>() << check<FormMessage>() << check<FormSetAccessDirectry>()
        << check<FormSelectFile>() << check<FormFileOption>() << check<FormEditText>() << check<FormMakeHTML>()
        << check<FormEdit>() << check<FormEdit2>() << check<FormSetFontAndColor>() << check<FormRClick>()
        << check<FormViewerDir>() << check<FormViewerSelect>() << check<FormRClick2>() << check<FormRClick3>()
        << check<FormRClick4>() << check<FormRClick6>() << check<FormReplaceEdit>() << check<FormWordSet>()
        << check<FormModPic>() << check<FormPastComment>() << check<FormSaveImage>() << check<FormRichText>();
    // Every cut-off caption from every window is listed on one line each, so a single run names
    // all of them.
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

} // namespace
} // namespace vt
