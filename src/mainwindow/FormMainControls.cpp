// The main window's controls in its three frames: where each stands inside its frame
// (twips), its caption and colour, and which handler each event reaches.
#include "mainwindow/FormMain.h"

#include <algorithm>

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>

#include "core/ListModel.h"
#include "core/ListParse.h"
#include "engine/MediaDisplay.h"
#include "platform/ControlFactory.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"
#include "platform/Services.h"

namespace vt {
namespace {

using controls::button;
using controls::label;
using controls::LabelClick;

// A lamp: a filled rectangle that a clickable label stands on.
QFrame* shape(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::Box);
    setBackColor(f, kGrey);
    return f;
}

QFrame* innerFrame(QWidget* parent, const char* name)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(QFrame::Panel);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}

// The counter boxes are as narrow as the layout makes them (510 twips): their font
// is made just small enough that the largest count a list can hold shows whole,
// instead of the box scrolling its first digits out of sight.
void fitCounterFont(QLineEdit* box)
{
    const int digits = static_cast<int>(QString::number(kListRefusalCount - 1).size());
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->rect();
    option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
    option.state |= QStyle::State_Sunken;
    const QMargins margins = box->textMargins();
    // The box keeps two pixels free on either side of its text.
    const int room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width()
                     - margins.left() - margins.right() - 2 * 2;
    QFont font = box->font();
    int pixels = QFontInfo(font).pixelSize();
    auto widest = [&] {
        const QFontMetrics metrics(font);
        int width = 0;
        for (char digit = '0'; digit <= '9'; ++digit)
            width = std::max(width, metrics.horizontalAdvance(QString(digits, QLatin1Char(digit))));
        return width;
    };
    constexpr int kSmallestPixels = 6;
    const int largest = pixels;
    font.setPixelSize(pixels);
    const int width = widest();
    if (width > room && largest > kSmallestPixels) {
        // Each size tried loads a font of its own. Widths grow about in proportion
        // to the size: the size that fits is worked out from the width at the first
        // one, then moved to the largest that fits.
        pixels = std::clamp(pixels * room / std::max(width, 1), kSmallestPixels, largest - 1);
        font.setPixelSize(pixels);
        while (pixels > kSmallestPixels && widest() > room)
            font.setPixelSize(--pixels);
        while (pixels + 1 < largest) {
            font.setPixelSize(pixels + 1);
            if (widest() > room)
                break;
            ++pixels;
        }
        font.setPixelSize(pixels);
    }
    box->setFont(font);
}

} // namespace

// Files dragged over the open button and dropped on it. The drag-over feedback is
// handed to the window at every move; the drop hands the host paths of the files.
class FormMain::OpenButtonDrop : public QObject {
public:
    explicit OpenButtonDrop(FormMain* main) : QObject(main->CommandOpenFileList), main_(main)
    {
        main->CommandOpenFileList->setAcceptDrops(true);
        main->CommandOpenFileList->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (!drag->mimeData()->hasUrls())
                return false;
            drag->acceptProposedAction();
            main_->CommandOpenFileList_OLEDragOver();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            QStringList paths;
            for (const QUrl& url : drop->mimeData()->urls()) {
                if (url.isLocalFile())
                    paths << url.toLocalFile();
            }
            drop->acceptProposedAction();
            main_->CommandOpenFileList_OLEDragDrop(paths);
            return true;
        }
        default:
            return false;
        }
    }

private:
    FormMain* main_;
};

// A window that was hidden or minimised while it changed size is laid out when it
// comes back.
class FormMain::RelayoutOnShow : public QObject {
public:
    explicit RelayoutOnShow(FormMain* main) : QObject(main), main_(main) { main->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowStateChange)
            QTimer::singleShot(0, main_, [main = main_] { main->Form_Resize(); });
        return false;
    }

private:
    FormMain* main_;
};

void FormMain::createLayoutControls()
{
    setWindowTitle(QStringLiteral("Vellumtrove"));

    // Tool strip across the top, in screen order.
    CommandModPic = button(Frame2, "CommandModPic", QStringLiteral("線の作図"));
    CommandSaveImage = button(Frame2, "CommandSaveImage", QStringLiteral("仮画像表示/保存"));
    CommandMakeHTML = button(Frame2, "CommandMakeHTML", QStringLiteral("HTML変換"));
    CommandScrollSizeAllowValue = button(Frame2, "CommandScrollSizeAllowValue", QString());
    CommandFull = button(Frame2, "CommandFull", QStringLiteral("FILL表示"));
    CommandOption->setParent(Frame2);
    CommandEdit = button(Frame2, "CommandEdit", QStringLiteral("ｴﾃﾞｨﾀｰ"));
    moveTwips(CommandWriteCommentOnPic, 60, 15, 1800, 285);
    moveTwips(CommandModPic, 1890, 15, 1005, 285);
    moveTwips(CommandSaveImage, 2925, 15, 1560, 285);
    moveTwips(CommandMakeHTML, 4515, 15, 1050, 285);
    moveTwips(CheckOriginalSize, 5625, 15, 1050, 285);
    moveTwips(CommandScrollSizeAllowValue, 6705, 15, 315, 285);
    moveTwips(CommandFull, 7080, 15, 1050, 285);
    moveTwips(CommandOption, 8160, 15, 1050, 285);
    moveTwips(CommandEdit, 9240, 15, 1050, 285);
    moveTwips(Frame2, 90, 0, 10125, 315);

    // List and navigation column at the right.
    CommandOpenFileList = button(Frame1, "CommandOpenFileList", QStringLiteral("ﾘｽﾄを開く"));
    setBackColor(CommandOpenFileList, kGrey);
    CommandMakeList = button(Frame1, "CommandMakeList", QStringLiteral("ﾘｽﾄ編集"));
    LabelOf = label(Frame1, "LabelOf", QStringLiteral("of"));
    LabelOf->setAlignment(Qt::AlignCenter);
    Shape1 = shape(Frame1, "Shape1");
    Shape2 = shape(Frame1, "Shape2");
    ShapeFilter = shape(Frame1, "ShapeFilter");
    LabelDo = label(Frame1, "LabelDo", QStringLiteral("Do"));
    LabelCommand = label(Frame1, "LabelCommand", QStringLiteral("ｺﾏﾝﾄﾞ"));
    LabelFilter = label(Frame1, "LabelFilter", QStringLiteral("ﾜｰﾄﾞ検出"));
    for (QLabel* l : {LabelDo, LabelCommand, LabelFilter})
        l->setAlignment(Qt::AlignCenter);
    HScrollPicNom->setParent(Frame1);
    Frameoption = innerFrame(Frame1, "Frameoption");
    CheckQuiCkWork->setParent(Frameoption);
    CheckQuiCkWork->setText(QStringLiteral("Quick"));
    Shape3 = shape(Frameoption, "Shape3");
    LabelReset = label(Frameoption, "LabelReset", QStringLiteral("Reset"));
    LabelReset->setAlignment(Qt::AlignCenter);
    CommandFileOption = button(Frameoption, "CommandFileOption", QStringLiteral("ﾌｧｲﾙｵﾌﾟｼｮﾝ"));
    CommandHatenaSettei = button(Frameoption, "CommandHatenaSettei", QStringLiteral("ﾄﾞﾗｲﾌﾞ設定"));
    CommandSpare1 = button(Frameoption, "CommandSpare1", QStringLiteral("予備"));
    CommandSpare2 = button(Frameoption, "CommandSpare2", QStringLiteral("予備"));
    CommandExit = button(Frame1, "CommandExit", QStringLiteral("終了"));

    moveTwips(CommandOpenFileList, 60, 150, 1275, 450);
    moveTwips(CommandMakeList, 60, 660, 1275, 450);
    moveTwips(TextCount, 60, 1230, 510, 300);
    moveTwips(LabelOf, 570, 1260, 255, 240);
    moveTwips(TextTotal, 825, 1230, 510, 300);
    fitCounterFont(TextCount);
    // The total box is made and placed as the count box is: the same font fits it.
    TextTotal->setFont(TextCount->font());
    moveTwips(Shape1, 60, 1680, 1275, 300);
    moveTwips(LabelDo, 60, 1680, 1275, 300);
    moveTwips(Shape2, 60, 2040, 1275, 300);
    moveTwips(LabelCommand, 60, 2040, 1275, 300);
    moveTwips(ShapeFilter, 60, 2400, 1275, 300);
    moveTwips(LabelFilter, 60, 2400, 1275, 300);
    moveTwips(CommandIELeft, 60, 2880, 615, 360);
    moveTwips(CommandIERight, 720, 2880, 615, 360);
    moveTwips(HScrollPicNom, 60, 3420, 1275, 255);
    moveTwips(LabelSmall, 60, 3810, 195, 195);
    moveTwips(LabelMax, 1140, 3810, 195, 195);
    moveTwips(CommandLeft, 60, 4050, 615, 600);
    moveTwips(CommandRight, 720, 4050, 615, 600);
    moveTwips(Frameoption, 30, 4860, 1335, 2490);
    moveTwips(CheckQuiCkWork, 60, 120, 1215, 285);
    moveTwips(Shape3, 60, 480, 1215, 285);
    moveTwips(LabelReset, 60, 480, 1215, 285);
    moveTwips(CommandFileOption, 60, 870, 1215, 375);
    moveTwips(CommandHatenaSettei, 60, 1320, 1215, 375);
    moveTwips(CommandSpare1, 60, 1770, 1215, 300);
    moveTwips(CommandSpare2, 60, 2130, 1215, 300);
    moveTwips(CommandExit, 60, 7500, 1275, 525);
    moveTwips(Frame1, 10500, 0, 1395, 8175);

    // The entry slider: values 1 to 500 until a list sets its maximum. Its change
    // event comes when the thumb is let go; dragging gives the scroll events.
    HScrollPicNom->setRange(1, 500);
    HScrollPicNom->setSingleStep(1);
    HScrollPicNom->setPageStep(2);
    HScrollPicNom->setValue(1);
    HScrollPicNom->setTracking(false);

    // File strip at the bottom.
    Label5 = label(Frame3, "Label5", QStringLiteral("ｺﾋﾟｰ先は\"C:\\Vellumtroves\\"));
    Label6 = label(Frame3, "Label6", QStringLiteral("_"));
    Label7 = label(Frame3, "Label7", QStringLiteral(".* \""));
    CommandCopy = button(Frame3, "CommandCopy", QStringLiteral("ｺﾋﾟｰ"));
    CommandDeleate = button(Frame3, "CommandDeleate", QStringLiteral("削除"));
    CommandRecov = button(Frame3, "CommandRecov", QStringLiteral("復元"));
    FrameTextHide = innerFrame(Frame3, "FrameTextHide");
    for (QCheckBox* box : {CheckTextHide, CheckCommentHide, CheckWaveHide})
        box->setParent(FrameTextHide);
    CheckUsePrismcast->setParent(Frame3);

    // First row: the path with the Send button and the 3D box; second row: the copy
    // name and its buttons; the three hide boxes stacked at the right.
    moveTwips(TextFileName, 60, 60, 5940, 315);
    moveTwips(CommandSendTo, 6060, 60, 1000, 315);
    moveTwips(CheckUsePrismcast, 7120, 60, 1100, 315);
    moveTwips(Label5, 60, 510, 2580, 225);
    moveTwips(TextHeadName, 2670, 465, 1300, 315);
    moveTwips(Label6, 4000, 510, 150, 225);
    moveTwips(TextNum, 4180, 465, 600, 315);
    moveTwips(Label7, 4810, 510, 450, 225);
    moveTwips(CommandCopy, 5310, 450, 900, 345);
    moveTwips(CommandDeleate, 6260, 450, 900, 345);
    moveTwips(CommandRecov, 7210, 450, 900, 345);
    moveTwips(FrameTextHide, 8280, 15, 2010, 870);
    moveTwips(CheckTextHide, 60, 15, 1890, 270);
    moveTwips(CheckCommentHide, 60, 300, 1890, 270);
    moveTwips(CheckWaveHide, 60, 585, 1890, 270);
    moveTwips(Frame3, 60, 7290, 10305, 915);

    // The text view and the start button stand in the picture area.
    Text1->setParent(Picture1);
    CommandNoText->setParent(Picture1);
    moveTwips(Picture1, 90, 330, 10095, 6675);
    moveTwips(HScroll1, 150, 7080, 10095, 225);
    moveTwips(VScroll1, 10200, 300, 255, 6825);

    DragOverTimer = clock().makeTimer([this] { setBackColor(CommandOpenFileList, kGrey); });
    new OpenButtonDrop(this);
    new RelayoutOnShow(this);

    connect(CheckOriginalSize, &QCheckBox::toggled, this, [this] { CheckOriginalSize_Click(); });
    connect(CommandOpenFileList, &QPushButton::clicked, this, [this] { CommandOpenFileList_Click(); });
    connect(HScrollPicNom, &QScrollBar::valueChanged, this, [this] { HScrollPicNom_Change(); });
    connect(HScrollPicNom, &QScrollBar::sliderMoved, this, [this] { HScrollPicNom_Scroll(); });
    connect(TextCount, &QLineEdit::textChanged, this, [this] { TextCount_Change(); });
    connect(TextTotal, &QLineEdit::textChanged, this, [this] { TextTotal_Change(); });
    // The counters follow the loaded list; their change handlers move the entry
    // slider and the navigation bar's slider.
    connect(&listModel(), &ListModel::currentIndexChanged, this,
            [this](std::int32_t index) { TextCount->setText(QString::number(index)); });
    connect(&listModel(), &ListModel::itemCountChanged, this,
            [this](std::int32_t count) { TextTotal->setText(QString::number(count)); });
    connect(CommandScrollSizeAllowValue, &QPushButton::clicked, this, [this] { CommandScrollSizeAllowValue_Click(); });
    connect(CommandFull, &QPushButton::clicked, this, [this] { CommandFull_Click(); });
    new LabelClick(LabelDo, [this] { LabelDo_Click(); });
    new LabelClick(LabelFilter, [this] { LabelFilter_Click(); });
    new LabelClick(LabelCommand, [this] { LabelCommand_Click(); });
    connect(CommandExit, &QPushButton::clicked, this, [this] { CommandExit_Click(); });
    new LabelClick(LabelReset, [this] { LabelReset_Click(); });
    createCommentMarker();
    connect(CommandEdit, &QPushButton::clicked, this, [this] { CommandEdit_Click(); });
    connect(CommandMakeHTML, &QPushButton::clicked, this, [this] { CommandMakeHTML_Click(); });
    connect(CommandMakeList, &QPushButton::clicked, this, [this] { CommandMakeList_Click(); });
    connect(CommandFileOption, &QPushButton::clicked, this, [this] { CommandFileOption_Click(); });
    connect(CommandHatenaSettei, &QPushButton::clicked, this, [this] { CommandHatenaSettei_Click(); });
    connect(CheckUsePrismcast, &QCheckBox::toggled, this, [this] { CheckUsePrismcast_Click(); });
    installHoverHints();
}

} // namespace vt
