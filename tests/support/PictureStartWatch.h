#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "support/TestWatchdog.h"

namespace vt::test {

// Writes the main thread's stack the moment Qt's video renderer gives up waiting
// for the main thread to start the picture (writeMainThreadStackOnRendererGaveUp),
// from a message handler put in front of the one before it, which still prints
// every message as before. Call once in main, after installHangWatchdog and before
// the program starts threads of its own.
//
// Inline here: the mains of both test kits install it, and the watchdog's library,
// which every kit links, has no Qt.
inline void installPictureStartWatch()
{
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& message) {
        if (previous)
            previous(type, context, message);
        // The renderer warns from its streaming thread; the handler runs there.
        if (type == QtWarningMsg)
            writeMainThreadStackOnRendererGaveUp(message.toUtf8().constData());
    });
}

} // namespace vt::test
