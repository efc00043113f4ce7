/*
 * Builds the main window's controls and handles a few of its events. The constructor resets the
 * shared showing state and then lets createControls make the three frames, the picture boxes with
 * their hidden scroll bars, the text view, and the media and browser places. It also sets the
 * design texts and connects buttons, check boxes and bars to their handlers. Further controls, the
 * drawing tools and the picture display hooks follow through the other create and install calls.
 * CommandNoText_Click ends the list preview, and the picture scroll handlers place Picture2 by the
 * bars' values.
 */
#include "mainwindow/FormMain.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextEdit>

#include "core/ListModel.h"
#include "core/Shared.h"
#include "engine/MediaDisplay.h"
#include "engine/Navigation.h"
#include "engine/PictureDisplay.h"
#include "engine/PlayState.h"
#include "engine/ShowEntry.h"
#include "engine/ShowingState.h"
#include "platform/ControlFactory.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"

namespace vt {
namespace {

using controls::button;
using controls::checkBox;
using controls::frame;
using controls::textBox;

} // namespace

FormMain::FormMain() : Form(QString::fromLatin1(kFormName))
{
    setWindowTitle(QString());
    resize(960, 720);
    // A new main window starts with nothing shown, as a fresh showing.
    showingState() = ShowingState{};
    createControls();
}

void FormMain::createControls()
{
    // Each frame is made before its children; no sizes or places are set here, so the controls
    // stand wherever the layout code puts them.
    Frame2 = frame(this, "Frame2");
    CheckOriginalSize = checkBox(Frame2, "CheckOriginalSize", QStringLiteral("元ｻｲｽﾞ"));
    CheckUsePrismcast = checkBox(Frame2, "CheckUsePrismcast", QStringLiteral("3DView"));
    CheckQuiCkWork = checkBox(Frame2, "CheckQuiCkWork", QStringLiteral("ｸｲｯｸ"));
    CheckTextHide = checkBox(Frame2, "CheckTextHide", QStringLiteral("隠テキスト"));
    CheckCommentHide = checkBox(Frame2, "CheckCommentHide", QStringLiteral("隠コメント"));
    CheckWaveHide = checkBox(Frame2, "CheckWaveHide", QStringLiteral("隠サウンド"));
    CommandWriteCommentOnPic = button(Frame2, "CommandWriteCommentOnPic", QStringLiteral("画像にｺﾒﾝﾄ貼付け"));
    setBackColor(CommandWriteCommentOnPic, kGrey);

    Frame1 = frame(this, "Frame1");
    CommandLeft = button(Frame1, "CommandLeft", QStringLiteral("◀"));
    CommandRight = button(Frame1, "CommandRight", QStringLiteral("▶"));
    CommandIELeft = button(Frame1, "CommandIELeft", QStringLiteral("IE◀"));
    CommandIERight = button(Frame1, "CommandIERight", QStringLiteral("IE▶"));
    LabelSmall = new QLabel(Frame1);
    LabelSmall->setObjectName(QStringLiteral("LabelSmall"));
    LabelMax = new QLabel(Frame1);
    LabelMax->setObjectName(QStringLiteral("LabelMax"));
    // The two labels get no caption here, only a grey back colour.
    setBackColor(LabelSmall, kGrey);
    setBackColor(LabelMax, kGrey);
    // FormGiveFilter reads these two boxes with Val as the shown row and the list's total, so they
    // must hold numeric text.
    TextCount = textBox(Frame1, "TextCount");
    TextTotal = textBox(Frame1, "TextTotal");
    CommandOption = button(Frame1, "CommandOption", QStringLiteral("自動ﾍﾟｰｼﾞ"));
    setBackColor(CommandOption, kGrey);

    Frame3 = frame(this, "Frame3");
    TextFileName = textBox(Frame3, "TextFileName");
    TextHeadName = textBox(Frame3, "TextHeadName");
    TextNum = textBox(Frame3, "TextNum");
    // The design texts, until a list is opened (set before their change handlers
    // are connected, as a window's own design values raise no change).
    TextCount->setText(QStringLiteral("0"));
    TextTotal->setText(QStringLiteral("0"));
    TextFileName->setText(QStringLiteral("File Nam"));
    CommandSendTo = button(Frame3, "CommandSendTo", QStringLiteral("SendTo"));
    HScrollPicNom = new QScrollBar(Qt::Horizontal, Frame3);
    HScrollPicNom->setObjectName(QStringLiteral("HScrollPicNom"));

    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    // Picture2 and Picture3 are children of Picture1, so Picture1 clips them and they move with
    // it; the scroll bars shift Picture2 inside it.
    Picture2 = new PictureBox(Picture1);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture3 = new PictureBox(Picture1);
    Picture3->setObjectName(QStringLiteral("Picture3"));
    Picture3->hide();
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    HScroll1->hide();
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->hide();

    Text1 = new QTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    MediaPlayer1 = new QWidget(this);
    MediaPlayer1->setObjectName(QStringLiteral("MediaPlayer1"));
    MediaPlayer2 = new QWidget(this);
    MediaPlayer2->setObjectName(QStringLiteral("MediaPlayer2"));
    WebBrowser1 = new QWidget(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->hide();
    CommandNoText = button(this, "CommandNoText", QStringLiteral("start"));
    CommandNoText->hide();
    connect(CommandNoText, &QPushButton::clicked, this, [this] { CommandNoText_Click(); });
    connect(CommandSendTo, &QPushButton::clicked, this, [this] { CommandSendTo_Click(); });
    // These four handlers are called without the window, so their lambdas capture nothing.
    connect(CommandLeft, &QPushButton::clicked, this, [] { CommandLeft_Click(); });
    connect(CommandRight, &QPushButton::clicked, this, [] { CommandRight_Click(); });
    connect(CommandIELeft, &QPushButton::clicked, this, [] { CommandIELeft_Click(); });
    connect(CommandIERight, &QPushButton::clicked, this, [] { CommandIERight_Click(); });
    // valueChanged comes for clicks, keys and set values, and sliderMoved while the box is
    // dragged; both paths end in movePictureWithScrollBar for the bar's axis.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    connect(HScroll1, &QScrollBar::sliderMoved, this, [this] { HScroll1_Scroll(); });
    connect(VScroll1, &QScrollBar::sliderMoved, this, [this] { VScroll1_Scroll(); });
    // The hide boxes are read again whenever the shown entry is displayed anew (a
    // resize, the original-size box), not only when an entry is first shown.
    for (QCheckBox* box : {CheckTextHide, CheckCommentHide, CheckWaveHide})
        connect(box, &QCheckBox::toggled, this, [this] { takeHideFlagsFromCheckBoxes(*this); });
    // These run after the frames and pictures above exist; installDrawing hands Picture2's mouse
    // events to the drawing handlers, so Picture2 must be made first.
    createLayoutControls();
    createFileControls();
    installDrawing();
    connect(CommandOption, &QPushButton::clicked, this, [this] { CommandOption_Click(); });
    installPictureDisplayHooks();
}

bool FormMain::entryShown() const
{
    // A drive path such as "C:\a.jpg" or an address holds a colon, while the design text "File
    // Nam" has none, so the window counts as showing nothing until a path is set.
    return TextFileName->text().contains(u':');
}

void FormMain::resizeEvent(QResizeEvent* event)
{
    // Form_Resize reads the window's width and height, which already hold the new size when this
    // event arrives.
    Form::resizeEvent(event);
    Form_Resize();
}

// Form_Resize and the two layouts are in FormMainLayout.cpp; the buttons that open
// other windows, and the hover hints, in FormMainButtons.cpp.

void FormMain::CommandNoText_Click()
{
    ListTextWait = 0;
    const std::int32_t count = listModel().itemCount();
    // A tenth of the list per page, at least one: 5 entries give 1, 11 give 11 / 10 = 1, and 250
    // give 25.
    HScrollPicNom->setPageStep(count < 11 ? 1 : count / 10);
    HScrollPicNom->setSingleStep(1);
    Text1->hide();
    // The list counts as loaded only once the slider has its steps and the preview text is hidden.
    setListLoaded(true);
}

void FormMain::HScroll1_Change()
{
    movePictureWithScrollBar(*this, Qt::Horizontal);
}

void FormMain::VScroll1_Change()
{
    movePictureWithScrollBar(*this, Qt::Vertical);
}

void FormMain::HScroll1_Scroll()
{
    HScroll1_Change();
}

void FormMain::VScroll1_Scroll()
{
    VScroll1_Change();
}

} // namespace vt
