#pragma once

#include <QDir>
#include <QPlainTextEdit>

#include "core/ExtTypeTable.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "fileselect/FormSelectFile.h"
#include "platform/Controls.h"
#include "platform/Drives.h"
#include "platform/FormRegistry.h"
#include "platform/TextCodec.h"
#include "support/ShowingWorld.h"
#include "support/TestText.h"

namespace vt::test {

// The selection window open on C:\pics beside a hidden main window, with a second
// drive D: in the test's temporary folder, for the tests of the selection window's
// menus and small windows.
class SelectWindowWorld {
public:
    static inline const QString kData = QStringLiteral("C:\\Vellumtroves\\ForProgramRun_ZQX");

    SelectWindowWorld()
    {
        setDrives(DriveTable({{u'C', world.env.root()}, {u'D', world.env.root() + QStringLiteral("_d")},
                              {u'Z', QStringLiteral("/")}}));
        QDir().mkpath(world.env.root() + QStringLiteral("_d"));
        selectFileState() = SelectFileState{};
        QDir().mkpath(world.env.host(kData));
        WriteTextFile(defaultExtTypeText(), extTypePath());
        world.put("C:\\pics\\a.jpg", "a");
        WriteTextFile(QStringLiteral("C:\\pics"), kData + QStringLiteral("\\AccessPass.dat"));
        select = &forms().get<FormSelectFile>();
        world.env.beeper.beeps = 0;
    }
    ~SelectWindowWorld() { forms().unload<FormSelectFile>(); }

    QString listText() const { return crLfText(select->Text1); }
    QString fileText(const QString& path) const { return textcodec::decodeFile(world.env.readBytes(path)); }
    void put(const QString& path, const QByteArray& bytes) const { world.env.writeBytes(path, bytes); }
    bool exists(const QString& path) const { return world.env.exists(path); }
    TestEnvironment& env() { return world.env; }

    ShowingWorld world;
    FormSelectFile* select = nullptr;
};

} // namespace vt::test
