#pragma once

#include <QDeadlineTimer>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QFileDialog;

namespace vt::test {

// Answers the real file dialogs as a user does, while each runs its own event loop:
// types the next of `names` (host paths) into the name box and accepts once the
// dialog has really selected that file, since accepting anything else makes the
// dialog say "File not found" in a box of its own. Any message box met instead is
// closed and kept, so that nothing waits for a click. A dialog met when no name is
// left is rejected, and so is one still unanswered after the hang limit: the test's
// checks then fail instead of the test hanging.
class DialogAnswers {
public:
    explicit DialogAnswers(QStringList names);
    DialogAnswers(const DialogAnswers&) = delete;
    DialogAnswers& operator=(const DialogAnswers&) = delete;

    int dialogsAnswered = 0;
    QStringList offered;     // the name filters of the last dialog met
    QStringList otherBoxes;  // the texts of the message boxes closed

private:
    void answer();

    QStringList names_;
    QTimer timer_;
    QPointer<QFileDialog> met_;       // the dialog being answered
    QDeadlineTimer metDeadline_;
    QPointer<QFileDialog> answered_;  // the dialog accepted last, until it closes
};

} // namespace vt::test
