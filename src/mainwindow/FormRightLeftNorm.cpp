// The navigation bar of the full display: its controls, and handlers that hand
// every action to the main window.
#include "mainwindow/FormRightLeftNorm.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "corewindows/HoverHelp.h"
#include "core/ListModel.h"
#include "core/Shared.h"
#include "engine/MediaDisplay.h"
#include "engine/Navigation.h"
#include "engine/PlayState.h"
#include "engine/ShowEntry.h"
#include "mainwindow/FormMain.h"
#include "platform/ControlFactory.h"
#include "platform/Controls.h"
#include "platform/ScrollValue.h"
#include "platform/Services.h"
#include "platform/Values.h"
#include "platform/WindowHints.h"

namespace vt {
namespace {

QPushButton* barButton(QWidget* parent, const char* name, const QString& caption, int left, int width)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::NoFocus);
    moveTwips(b, left, 0, width, FormRightLeftNorm::kClientHeight);
    return b;
}

} // namespace

FormRightLeftNorm::FormRightLeftNorm() : Form(QString::fromLatin1(kFormName))
{
    // A fixed tool window with a small title bar and only a close box, kept above
    // every other window.
    setFixedWindowFlags(*this, Qt::Tool, Qt::WindowStaysOnTopHint);
    setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));
    createControls();
}

void FormRightLeftNorm::createControls()
{
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->setRange(0, 32767);
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(1);
    // The entry is shown when the thumb is let go, not at every position it passes.
    HScroll1->setTracking(false);
    moveTwips(HScroll1, 0, 0, 1095, kClientHeight);

    CommandLeft = barButton(this, "CommandLeft", QStringLiteral("◀"), 1110, 405);

    // The "Do" lamp: a transparent label over a red patch.
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    setBackColor(Shape1, kRed);
    moveTwips(Shape1, 1530, 0, 195, kClientHeight);
    LabelDo = new QLabel(this);
    LabelDo->setObjectName(QStringLiteral("LabelDo"));
    moveTwips(LabelDo, 1530, 0, 195, 345);
    LabelDo->raise();

    CommandRight = barButton(this, "CommandRight", QStringLiteral("▶"), 1710, 405);
    CommandToNormalSize = barButton(this, "CommandToNormalSize", QStringLiteral("標準"), 2130, 585);
    CommandIELeft = barButton(this, "CommandIELeft", QStringLiteral("←"), 2730, 435);
    CommandIERight = barButton(this, "CommandIERight", QStringLiteral("→"), 3180, 435);
    CommandEnd = barButton(this, "CommandEnd", QStringLiteral("×"), 3630, 345);

    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(CommandLeft, &QPushButton::clicked, this, [this] { CommandLeft_Click(); });
    connect(CommandRight, &QPushButton::clicked, this, [this] { CommandRight_Click(); });
    connect(CommandToNormalSize, &QPushButton::clicked, this, [this] { CommandToNormalSize_Click(); });
    connect(CommandIELeft, &QPushButton::clicked, this, [this] { CommandIELeft_Click(); });
    connect(CommandIERight, &QPushButton::clicked, this, [this] { CommandIERight_Click(); });
    connect(CommandEnd, &QPushButton::clicked, this, [this] { CommandEnd_Click(); });
    new controls::LabelClick(LabelDo, [this] { LabelDo_Click(); });
    new controls::MouseMoves(LabelDo, [this] { LabelDo_MouseMove(); });
    new controls::MouseMoves(CommandEnd, [this] { CommandEnd_MouseMove(); });
}

void FormRightLeftNorm::Form_Load()
{
    // Against the bottom right of the main window's client area, read as a place on
    // the screen; the full display places the bar properly when it shows it.
    if (const FormMain* main = forms().ifLoaded<FormMain>())
        move(main->width() - frameGeometry().width(), main->height() - frameGeometry().height());
}

void FormRightLeftNorm::Form_Unload(int& cancel)
{
    if (isVisible()) {
        hide();
        cancel = 1;
    }
}

void FormRightLeftNorm::HScroll1_Change()
{
    QPointer<FormMain> main = forms().ifLoaded<FormMain>();
    if (!main)
        return;
    // Showing the entry writes the counter, which moves this slider to the value it
    // already holds: no further change follows.
    setScrollValue(main->HScrollPicNom, HScroll1->value());
    setTitleFromEntrySlider();
}

void FormRightLeftNorm::copyEntrySliderValue()
{
    if (const FormMain* main = forms().ifLoaded<FormMain>())
        setScrollValue(HScroll1, main->HScrollPicNom->value());
}

void FormRightLeftNorm::CommandLeft_Click()
{
    vt::CommandLeft_Click();
    copyEntrySliderValue();
}

void FormRightLeftNorm::CommandRight_Click()
{
    vt::CommandRight_Click();
    copyEntrySliderValue();
}

void FormRightLeftNorm::LabelDo_Click()
{
    TakeMainAction(listModel().currentIndex());
}

void FormRightLeftNorm::CommandToNormalSize_Click()
{
    FORMNORMALSIZE();
}

void FormRightLeftNorm::CommandIELeft_Click()
{
    if (playState().WebShown == True)
        webBrowserBack();
}

void FormRightLeftNorm::CommandIERight_Click()
{
    if (playState().WebShown == True)
        webBrowserForward();
}

void FormRightLeftNorm::CommandEnd_Click()
{
    // No settings record, no list: the program ends as it stands.
    EndProgram(0);
}

void FormRightLeftNorm::CommandEnd_MouseMove()
{
    const QRect outer = frameGeometry();
    ShowMouseMessage(hintPosition(pixelsToTwips(outer.x())), hintPosition(pixelsToTwips(outer.y())),
                     QStringLiteral("Close"));
}

void FormRightLeftNorm::LabelDo_MouseMove()
{
    const QRect outer = frameGeometry();
    ShowMouseMessage(hintPosition(pixelsToTwips(outer.x()) + pixelsToTwips(LabelDo->x())),
                     hintPosition(pixelsToTwips(outer.y())), QStringLiteral(" Do"));
}

void FormRightLeftNorm::takeSliderSettings(const QScrollBar& entrySlider)
{
    {
        // A value clamped by the new range is no choice of an entry.
        const QSignalBlocker quiet(HScroll1);
        HScroll1->setRange(entrySlider.minimum(), entrySlider.maximum());
        HScroll1->setSingleStep(entrySlider.singleStep());
        HScroll1->setPageStep(entrySlider.pageStep());
    }
    setScrollValue(HScroll1, entrySlider.value());
}

void FormRightLeftNorm::followCounter(const QScrollBar& entrySlider, double value)
{
    std::int16_t v = 0;
    if (!assignInt16(v, value))
        return;
    if (v < HScroll1->minimum() || v > HScroll1->maximum()) {
        const QSignalBlocker quiet(HScroll1);
        HScroll1->setRange(entrySlider.minimum(), entrySlider.maximum());
    }
    setScrollValue(HScroll1, v);
}

void FormRightLeftNorm::setTitleFromEntrySlider()
{
    const FormMain* main = forms().ifLoaded<FormMain>();
    if (!main)
        return;
    setWindowTitle(QStringLiteral("メインビュウワ(") + QString::number(main->HScrollPicNom->value()) + u'/'
                   + QString::number(main->HScrollPicNom->maximum()) + u')');
}

} // namespace vt
