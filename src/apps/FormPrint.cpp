/*
 * Builds the printing hint as a tool window: a wrapped advice label above an exit button, both
 * placed in twips, and the exit button unloads the window through the form registry.
 */
#include "apps/FormPrint.h"

#include <QLabel>
#include <QPushButton>

#include "platform/Controls.h"

namespace vt {

FormPrint::FormPrint() : Form(QString::fromLatin1(kFormName))
{
    setWindowFlag(Qt::Tool);
    Label1 = new QLabel(QStringLiteral("もしｱﾌﾟﾘｹｰｼｮﾝで、画像の印刷がうまく行かない場合は、JPG,BMPに変換してから、"
                                       "このアプリケーションをテストしてみてください。"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    CommandExit = new QPushButton(QStringLiteral("Exit"), this);
    CommandExit->setObjectName(QStringLiteral("CommandExit"));
    moveTwips(Label1, 120, 120, 3600, 1200);
    moveTwips(CommandExit, 2640, 1440, 1080, 375);
    // Sized from the button's pixel geometry, so the window keeps an 8-pixel margin right of and
    // below the button.
    resize(CommandExit->geometry().right() + 8, CommandExit->geometry().bottom() + 8);
    connect(CommandExit, &QPushButton::clicked, this, [this] { CommandExit_Click(); });
}

void FormPrint::CommandExit_Click()
{
    forms().unload<FormPrint>();
}

} // namespace vt
