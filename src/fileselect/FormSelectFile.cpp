#include "fileselect/FormSelectFile.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include "apps/FormEdit2.h"
#include "apps/FormSetFontAndColor.h"
#include "core/Shared.h"
#include "fileselect/FolderWalk.h"
#include "mainwindow/FormMain.h"
#include "platform/FileListControls.h"

namespace vt {

FormSelectFile::FormSelectFile() : Form(QString::fromLatin1(kFormName))
{
    setWindowTitle(QStringLiteral("ファイル選択"));
    resize(640, 480);
    CheckDirectryLock = new QCheckBox(QStringLiteral("ﾛｯｸ"), this);
    CheckDirectryLock->setObjectName(QStringLiteral("CheckDirectryLock"));
    CheckDirectryLock->setGeometry(8, 8, 120, 24);

    Dir1 = new DirListBox(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setGeometry(8, 40, 200, 200);
    File1 = new FileListBox(this);
    File1->setObjectName(QStringLiteral("File1"));
    File1->setGeometry(8, 248, 200, 200);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(216, 40, 416, 408);
    CommandStop = new QPushButton(QStringLiteral("停止"), this);
    CommandStop->setObjectName(QStringLiteral("CommandStop"));
    CommandStop->setGeometry(136, 8, 72, 24);
    CheckAddToList = new QCheckBox(QStringLiteral("追加"), this);
    CheckAddToList->setObjectName(QStringLiteral("CheckAddToList"));
    CheckAddToList->setGeometry(216, 8, 120, 24);
    CommandEditor = new QPushButton(QStringLiteral("ｴﾃﾞｨﾀｰ"), this);
    CommandEditor->setObjectName(QStringLiteral("CommandEditor"));
    CommandEditor->setGeometry(344, 8, 96, 24);
    connect(CommandEditor, &QPushButton::clicked, this, [this] { CommandEditor_Click(); });
    connect(CommandStop, &QPushButton::clicked, this, [] { shared().StopFlag = True; });
}

void FormSelectFile::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    if (FormMain* main = forms().ifLoaded<FormMain>())
        main->show();
}

void FormSelectFile::CommandEditor_Click()
{
    // The panel stands right of this window.
    FormEdit2& panel = forms().get<FormEdit2>();
    const QRect outer = frameGeometry();
    panel.showOwned(nullptr);
    panel.move(outer.right() + 1, outer.top());
}

void FormSelectFile::CommandSetEditTextFont_Click()
{
    showStyleWindow(StyleKind::EditText);
}

QString FormSelectFile::FileSelectQuick(const QString& word, const QString& choice, const QString& scope)
{
    ListTextProgress progress(Text1, CommandStop);
    FolderWalkControls controls;
    controls.Dir1 = Dir1;
    controls.File1 = File1;
    controls.progress = &progress;
    controls.addToList = [this] { return CheckAddToList->isChecked(); };
    return vt::FileSelectQuick(controls, word, choice, scope);
}

} // namespace vt
