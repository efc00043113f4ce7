#include "support/DialogAnswers.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

#include "support/Waits.h"

namespace vt::test {

DialogAnswers::DialogAnswers(QStringList names) : names_(std::move(names))
{
    QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
    timer_.start(50);
}

void DialogAnswers::answer()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        otherBoxes << box->text();
        box->reject();
        return;
    }
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog || dialog == answered_)
        return;
    if (dialog != met_) {
        met_ = dialog;
        metDeadline_.setRemainingTime(kHangLimitMs);
    }
    offered = dialog->nameFilters();
    if (names_.isEmpty() || metDeadline_.hasExpired()) {
        dialog->reject();
        return;
    }
    // Typed into the name box, as a user does: selectFile leaves the box alone while
    // it has the focus, and the box starts with the first filter's pattern.
    if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(names_.front());
    else
        dialog->selectFile(names_.front());
    const QStringList selected = dialog->selectedFiles();
    if (selected.size() != 1 || QFileInfo(selected.front()) != QFileInfo(names_.front()))
        return;
    names_.pop_front();
    ++dialogsAnswered;
    answered_ = dialog;
    // Queued, so that this answer has returned before the dialog acts: a box it
    // might open is then met by the next round of this timer. QFileDialog's own
    // accept is protected.
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
}

} // namespace vt::test
