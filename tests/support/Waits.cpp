#include "support/Waits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

namespace vt::test {

bool waitFor(const std::function<bool()>& done, int limitMs)
{
    const QDeadlineTimer deadline(limitMs);
    for (;;) {
        // The events already waiting first, and the windows unloaded meanwhile go, as
        // in the program's event loop.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (done())
            return true;
        if (deadline.hasExpired())
            return false;
        QTimer wake;
        wake.setSingleShot(true);
        wake.start(10);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

} // namespace vt::test
