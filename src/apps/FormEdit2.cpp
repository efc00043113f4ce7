#include "apps/FormEdit2.h"

#include "apps/FormSetFontAndColor.h"
#include "core/FileOps.h"
#include "core/PathText.h"
#include "core/Shared.h"
#include "mainwindow/FormMain.h"
#include "platform/Services.h"
#include "platform/Values.h"

namespace vt {

FormEdit2::FormEdit2() : PlaceholderWindow(kFormName, QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝ")) {}

const QStringList& FormEdit2::settingsFileNames()
{
    static const QStringList names = {
        QStringLiteral("DirecData.ran"),     QStringLiteral("CommandList.txt"),
        QStringLiteral("ExtType.dat"),       QStringLiteral("SendToList.txt"),
        QStringLiteral("AccessLockDir.dat"), QStringLiteral("AccessPass.dat"),
        QStringLiteral("PictureSizeAllowVal.dat"),
    };
    return names;
}

void FormEdit2::CommandClear_Click()
{
    const QString question = QStringLiteral("すべてのｱﾌﾟﾘｹｰｼｮﾝとﾌｫﾝﾄなどの情報を持つﾌｧｲﾙを消去します。\r\n"
                                            "(これを実行しても重大な問題は起きません)\r\n"
                                            "継続しますか？ ");
    if (!messages().askYesNo(question))
        return;

    // Exactly the named files of the data folder go, one by one: no pattern, and
    // nothing at all when the data folder is unknown (the names would otherwise land
    // at the root of a drive).
    const QString& dataDir = shared().DataDir;
    if (!dataDir.trimmed().isEmpty() && FileExists(dataDir + QStringLiteral("\\DirecData.ran")) == True) {
        for (const QString& name : settingsFileNames())
            KillFileChecked(dataDir + u'\\' + name);
    }

    messages().message(QStringLiteral("一度プログラムを終了します。\r\n再度プログラムを実行してください。"));
    // The program ends here without unloading a window or writing the settings
    // record, so that the next start finds no record and sets everything up anew.
    EndProgram(0);
}

void FormEdit2::CommandSetComentFont_Click()
{
    FormSetFontAndColor& style = forms().get<FormSetFontAndColor>();
    style.showOwned(forms().ifLoaded<FormMain>());
}

} // namespace vt
