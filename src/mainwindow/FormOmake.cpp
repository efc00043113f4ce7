#include "mainwindow/FormOmake.h"

#include <QRadioButton>

#include "apps/FormEdit2.h"
#include "apps/FormSetFontAndColor.h"
#include "mainwindow/FormComment.h"
#include "platform/Controls.h"
#include "platform/Values.h"

namespace vt {
namespace {

constexpr int kEntryLeft = 60;
constexpr int kEntryWidth = 1800;
constexpr int kEntryHeight = 285;
constexpr int kEntryStep = 300;

QRadioButton* entry(QWidget* parent, const char* name, const QString& caption, int row)
{
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(QString::fromLatin1(name));
    moveTwips(option, kEntryLeft, kEntryLeft + row * kEntryStep, kEntryWidth, kEntryHeight);
    return option;
}

// An option button of an exclusive group refuses to be cleared while it is the
// checked one; clearing it is done with the exclusivity lifted for a moment.
void clearOption(QRadioButton* option)
{
    const bool exclusive = option->autoExclusive();
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(exclusive);
}

} // namespace

FormOmake::FormOmake() : Form(QString::fromLatin1(kFormName))
{
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QString());
    Option1 = entry(this, "Option1", QStringLiteral("コメント消去"), 0);
    Option2 = entry(this, "Option2", QStringLiteral("文字、背景色変更"), 1);
    Option3 = entry(this, "Option3", QString(), 2);
    setFixedSize(twipsToPixels(2 * kEntryLeft + kEntryWidth), twipsToPixels(2 * kEntryLeft + 2 * kEntryStep + kEntryHeight));

    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
}

void FormOmake::Form_Load()
{
    clearOption(Option1);
    clearOption(Option2);
}

void FormOmake::Option1_Click()
{
    // Each unload only hides its window and deletes it later, so this menu lives on
    // until the handler has returned; nothing of it is touched after its own unload.
    forms().unload<FormComment>();
    forms().unload<FormSetFontAndColor>();
    forms().unload<FormOmake>();
}

void FormOmake::Option2_Click()
{
    FormSetFontAndColor& style = forms().get<FormSetFontAndColor>();
    style.move(frameGeometry().topLeft());
    forms().get<FormEdit2>().CommandSetComentFont_Click();
    clearOption(Option2);
}

} // namespace vt
