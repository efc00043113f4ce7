// The main window's side of the ports through which the core windows and the
// file windows reach it.

#include "mainwindow/FormMain.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "mainwindow/ListOpening.h"
#include "platform/ScrollValue.h"

namespace vt {

QString FormMain::shownPath() const
{
    return TextFileName->text();
}

void FormMain::setShownPath(const QString& path)
{
    TextFileName->setText(path);
}

QRect FormMain::sendToButtonOnScreen() const
{
    return QRect(CommandSendTo->mapToGlobal(QPoint(0, 0)), CommandSendTo->size());
}

void FormMain::openList(const QString& path)
{
    OpenFileList(path);
}

bool FormMain::quickWorkTicked() const
{
    return CheckQuiCkWork->isChecked();
}

void FormMain::tickThreeDView()
{
    CheckUsePrismcast->setChecked(true);
}

void FormMain::moveSliderQuietly(int row)
{
    if (HScrollPicNom->value() == row)
        return;
    // The slider's change handler would show the row; the caller shows it itself.
    SkipSliderChange = True;
    if (!setScrollValue(HScrollPicNom, row))
        SkipSliderChange = False;
}

} // namespace vt
