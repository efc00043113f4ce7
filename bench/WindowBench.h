#pragma once

#include <QString>

#include "BenchSupport.h"
#include "CountingMessages.h"
#include "core/Shared.h"
#include "mainwindow/ProgramStart.h"
#include "platform/RealServices.h"
#include "platform/Services.h"

namespace vt::bench {

// What a benchmark of the windows needs, made after the application: drive C: in a
// temporary folder with the program's folders, the real services with a clock that
// skips the program's waits and message boxes that are counted (and the given
// dialogs, if any), and the hooks that the program installs at its start.
struct WindowBench {
    explicit WindowBench(DialogService* dialogs = nullptr)
    {
        Services services = realServices();
        services.clock = &clock;
        services.messages = &messageBox;
        if (dialogs)
            services.dialogs = dialogs;
        setServices(services);
        shared().BaseDir = QStringLiteral("C:\\Vellumtroves");
        shared().DataDir = QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX");
        installWindowHooks();
    }

    TemporaryDrive drive;
    SkippingClock clock;
    CountingMessages messageBox;
};

} // namespace vt::bench
