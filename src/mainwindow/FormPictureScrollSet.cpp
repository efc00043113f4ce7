/*
 * A fixed tool window for the picture size threshold. The slider picks a value, and the label
 * beside it echoes that value. The set button makes the value current and rewrites the stored file
 * when that file exists. The end button unloads the window. Form_Load seeds the slider from the
 * current value, and paintEvent draws the lines that join the two captions to the slider's ends.
 */
#include "mainwindow/FormPictureScrollSet.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

#include "core/PathText.h"
#include "core/PictureSizeAllow.h"
#include "core/TextFiles.h"
#include "mainwindow/FormMainLayout.h"
#include "platform/Controls.h"
#include "platform/ScrollValue.h"
#include "platform/Services.h"
#include "platform/Values.h"
#include "platform/WindowHints.h"

namespace vt {

FormPictureScrollSet::FormPictureScrollSet() : Form(QString::fromLatin1(kFormName))
{
    // A fixed tool window.
    setFixedWindowFlags(*this, Qt::Tool);
    setFont(QFont(QStringLiteral("MS UI Gothic"), 9));
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    // Range 0 to 100, with 50 as the design value. The label's "20" is replaced in Form_Load.
    HScroll1->setRange(0, 100);
    HScroll1->setSingleStep(5);
    HScroll1->setPageStep(20);
    HScroll1->setValue(50);
    LabelVal = new QLabel(QStringLiteral("20"), this);
    LabelVal->setObjectName(QStringLiteral("LabelVal"));
    CommandWordSet = new QPushButton(QStringLiteral("設定"), this);
    CommandWordSet->setObjectName(QStringLiteral("CommandWordSet"));
    setBackColor(CommandWordSet, kGrey);
    CommandEnd = new QPushButton(QStringLiteral("終了"), this);
    CommandEnd->setObjectName(QStringLiteral("CommandEnd"));
    Label4 = new QLabel(QStringLiteral("画面より大きい画像はすぐ縮小"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label1 = new QLabel(QStringLiteral("かなり大きい画像のみ縮小"), this);
    Label1->setObjectName(QStringLiteral("Label1"));

    placeTwipsRect(HScroll1, QRect(60, 690, 3435, 255));
    placeTwipsRect(LabelVal, QRect(3720, 810, 465, 225));
    placeTwipsRect(CommandWordSet, QRect(3690, 30, 615, 345));
    placeTwipsRect(CommandEnd, QRect(3690, 420, 615, 345));
    placeTwipsRect(Label4, QRect(600, 90, 2400, 195));
    placeTwipsRect(Label1, QRect(720, 330, 2085, 195));
    // The window size is given in twips, like the control rectangles above, and converted to
    // pixels.
    setFixedSize(twipsToPixels(4365), twipsToPixels(1110));

    // valueChanged also fires on the setScrollValue in Form_Load, but only when the value actually
    // changes.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(CommandWordSet, &QPushButton::clicked, this, [this] { CommandWordSet_Click(); });
    connect(CommandEnd, &QPushButton::clicked, this, [this] { CommandEnd_Click(); });
}

void FormPictureScrollSet::Form_Load()
{
    // A stored value outside the slider's range leaves it at its design value.
    setScrollValue(HScroll1, pictureSizeAllowVal());
    // Needed when the stored value equals the slider's current value, because then no change
    // signal fires and the label would keep its design text.
    LabelVal->setText(QString::number(HScroll1->value()));
}

void FormPictureScrollSet::HScroll1_Change()
{
    LabelVal->setText(QString::number(HScroll1->value()));
}

void FormPictureScrollSet::CommandWordSet_Click()
{
    setBackColor(CommandWordSet, kYellow);
    BeepLong();
    // The threshold takes effect at once, whatever happens to the file below.
    setPictureSizeAllowVal(static_cast<std::int16_t>(HScroll1->value()));
    const QString path = pictureSizeAllowValPath();
    // Only an existing file is rewritten; without it the value holds for this run.
    // The file is replaced whole once the new one is written, so a failed write
    // leaves the stored value as it was and the chosen one stays in force.
    if (FileExists(path) == True) {
        const QString caption = LabelVal->text().trimmed();
        if (WriteTextFile(caption, path)) {
            // The written caption is read back with Val. If assignInt16 refuses it, the value set
            // above stays in force.
            std::int16_t written = pictureSizeAllowVal();
            if (assignInt16(written, Val(caption)))
                setPictureSizeAllowVal(written);
        } else {
            messages().message(QStringLiteral("PictureSizeAllowVal.dat に書き込めませんでした。値はこの実行の間だけ有効です。"),
                               {}, true);
        }
    }
    // Keeps the yellow visible for 300 ms before the button turns grey again.
    WaitTime(300);
    setBackColor(CommandWordSet, kGrey);
}

void FormPictureScrollSet::CommandEnd_Click()
{
    forms().unload<FormPictureScrollSet>();
}

void FormPictureScrollSet::paintEvent(QPaintEvent* event)
{
    // The base class paints first, so the lines are drawn over the background.
    Form::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect bar = HScroll1->geometry();
    const QRect small = Label4->geometry();
    const QRect large = Label1->geometry();
    // Each caption is joined by two lines: a level line from the caption's outer edge at its mid
    // height to 4 pixels inside the slider's end, then a drop to the slider's top. Label4 is
    // joined on the left and Label1 on the right.
    painter.drawLine(small.left(), small.center().y(), bar.left() + 4, small.center().y());
    painter.drawLine(bar.left() + 4, small.center().y(), bar.left() + 4, bar.top());
    painter.drawLine(large.right(), large.center().y(), bar.right() - 4, large.center().y());
    painter.drawLine(bar.right() - 4, large.center().y(), bar.right() - 4, bar.top());
}

} // namespace vt
