/*
 * Keeps a numbered store of temporary pictures for the main picture box and moves pictures in and
 * out of it. Blank pictures, opened files and finished drawings all pass through SaveKariPic,
 * which puts the main picture in as entry 0 and then reloads that entry, so what is shown always
 * comes from the store. The scroll bar and the typed number pick an entry to show; TextMax sets
 * the store size, which CommandSetMax_Click applies to the bar before each push. The save buttons
 * write the shown picture to a file of the user's choice, and only while the main window shows it
 * at its own size.
 */
#include "picturetools/FormSaveImage.h"

#include <cmath>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "core/FileOps.h"
#include "core/ListModel.h"
#include "core/PathText.h"
#include "core/PictureCodecs.h"
#include "core/SettingsFiles.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "engine/CleareDisp.h"
#include "engine/PictureDisplay.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"
#include "platform/Services.h"
#include "platform/Values.h"
#include "ports/MainPicturePort.h"
#include "ports/Ports.h"

namespace vt {

const QString kOverwriteNeedsFile = QStringLiteral("ここの保存機能は、画面下にﾌｧｲﾙ名が表示されていないと使えません。");

namespace {


QPushButton* storeButton(QWidget* parent, const char* name, const QString& caption, int left, int top, int width)
{
    return placedControl<QPushButton>(parent, name, caption, left, top, width, 330);
}

QLineEdit* storeText(QWidget* parent, const char* name, const QString& text, int left, int top, int width)
{
    return placedControl<QLineEdit>(parent, name, text, left, top, width, 330);
}

void storeLabel(QWidget* parent, const QString& caption, int left, int top, int width)
{
    placedControl<QLabel>(parent, "", caption, left, top, width, 300);
}

// Every method here reads from, draws into or saves from this one picture box of the main picture
// window.
PictureBox& mainPicture()
{
    return port<MainPicturePort>().drawingPicture();
}

// The current entry's main file, or nothing when no entry is shown.
std::optional<QString> currentEntryPath()
{
    // An index of 0 counts as no entry shown, as does a missing entry; the entry's first field is
    // its main file.
    if (listModel().currentIndex() <= 0)
        return std::nullopt;
    const ListEntry* entry = listModel().currentEntry();
    if (!entry)
        return std::nullopt;
    return (*entry)[0];
}

} // namespace

FormSaveImage::FormSaveImage() : Form(QString::fromLatin1(kFormName))
{
    setWindowTitle(QStringLiteral("画像の表示/読込/保存"));
    setWindowFlag(Qt::Tool);
    CommandMakeBlank = storeButton(this, "CommandMakeBlank", QStringLiteral("空画像作成"), 60, 60, 1200);
    storeLabel(this, QStringLiteral("作成画像サイズ"), 1320, 90, 1200);
    TextBX = storeText(this, "TextBX", QStringLiteral("400"), 2520, 60, 600);
    storeLabel(this, QStringLiteral("*"), 3150, 90, 150);
    TextBy = storeText(this, "TextBy", QStringLiteral("300"), 3300, 60, 600);

    CommandDisp = storeButton(this, "CommandDisp", QStringLiteral("←表示"), 60, 480, 900);
    storeLabel(this, QStringLiteral("表示仮画像番号"), 1020, 510, 1300);
    TextKariPicN = storeText(this, "TextKariPicN", QStringLiteral("0"), 2400, 480, 600);
    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    // Until CommandSetMax_Click runs, this range fits TextMax's default of 10: entries 0 ... 9,
    // plus the left end -1.
    HScroll1->setRange(-1, 9);
    moveTwips(HScroll1, 60, 900, 3840, 255);

    storeLabel(this, QStringLiteral("最大の保存数"), 60, 1290, 1200);
    TextMax = storeText(this, "TextMax", QStringLiteral("10"), 1320, 1260, 600);
    CommandSetMax = storeButton(this, "CommandSetMax", QStringLiteral("←変更"), 1980, 1260, 900);
    CommandDelAllKari = storeButton(this, "CommandDelAllKari", QStringLiteral("全仮画削除"), 2940, 1260, 960);

    storeLabel(this, QStringLiteral("画像の読込と保存"), 60, 1710, 1800);
    CommandOpen = storeButton(this, "CommandOpen", QStringLiteral("画像ﾌｧｲﾙ読み込み"), 60, 2040, 1860);
    CommandUwagaki = storeButton(this, "CommandUwagaki", QStringLiteral("上書き保存"), 2040, 2040, 1860);
    setBackColor(CommandUwagaki, kSalmon);
    CommandSavePicBMP = storeButton(this, "CommandSavePicBMP", QStringLiteral("BMP保存"), 60, 2460, 1200);
    CommandSavePicPNG = storeButton(this, "CommandSavePicPNG", QStringLiteral("PNG保存"), 1350, 2460, 1200);
    CommandSavePicJPG = storeButton(this, "CommandSavePicJPG", QStringLiteral("JPG保存"), 2640, 2460, 1260);
    for (QPushButton* b : {CommandSavePicBMP, CommandSavePicPNG, CommandSavePicJPG})
        setBackColor(b, kLightOrange);
    resize(twipsToPixels(3990), twipsToPixels(2910));

    connect(CommandMakeBlank, &QPushButton::clicked, this, [this] { CommandMakeBlank_Click(); });
    connect(CommandDisp, &QPushButton::clicked, this, [this] { CommandDisp_Click(); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(CommandSetMax, &QPushButton::clicked, this, [this] { CommandSetMax_Click(); });
    connect(CommandDelAllKari, &QPushButton::clicked, this, [this] { CommandDelAllKari_Click(); });
    connect(CommandOpen, &QPushButton::clicked, this, [this] { CommandOpen_Click(); });
    connect(CommandUwagaki, &QPushButton::clicked, this, [this] { CommandUwagaki_Click(); });
    connect(CommandSavePicBMP, &QPushButton::clicked, this, [this] { CommandSavePicBMP_Click(); });
    connect(CommandSavePicPNG, &QPushButton::clicked, this, [this] { CommandSavePicPNG_Click(); });
    connect(CommandSavePicJPG, &QPushButton::clicked, this, [this] { CommandSavePicJPG_Click(); });
}

void FormSaveImage::Form_Load()
{
    CleareDisp(QStringLiteral("PIC"));
    SettingsRecord& record = DirecData();
    placeAtStoredPosition(*this, record.SaveImageLeft, record.SaveImageTop);
    // A zero width or height in the record falls back to the 400 * 300 default that the text boxes
    // start with.
    if (record.BlankWidth == 0)
        record.BlankWidth = 400;
    if (record.BlankHeight == 0)
        record.BlankHeight = 300;
    TextBX->setText(QString::number(record.BlankWidth));
    TextBy->setText(QString::number(record.BlankHeight));
}

void FormSaveImage::Form_Unload(int& cancel)
{
    // The window always closes; the unload only stores its state.
    Q_UNUSED(cancel);
    SettingsRecord& record = DirecData();
    // Position and typed sizes go back to the record in twips and as 16-bit numbers, for
    // placeAtStoredPosition and Form_Load to read next time.
    assignInt16(record.SaveImageLeft, pixelsToTwips(x()));
    assignInt16(record.SaveImageTop, pixelsToTwips(y()));
    assignInt16(record.BlankWidth, Val(TextBX->text()));
    assignInt16(record.BlankHeight, Val(TextBy->text()));
    assignInt16(record.TempPicMax, Val(TextMax->text()));
    if (MainPicturePort* main = portIfLoaded<MainPicturePort>()) {
        main->setPictureToolColour(PictureTool::SaveImage, kGrey);
        // A picture still shown is pushed into the store on closing, so what was drawn on it is
        // kept as entry 0.
        if (!main->drawingPicture().isHidden())
            SaveKariPic();
    }
}

void placeAtStoredPosition(QWidget& window, std::int16_t& left, std::int16_t& top)
{
    const QSize screen = services().screen->sizeTwips();
    // The corrected values are written back through the references, so the record keeps them as
    // well.
    left = static_cast<std::int16_t>(storedWindowPosition(left, screen.width()));
    top = static_cast<std::int16_t>(storedWindowPosition(top, screen.height()));
    window.move(twipsToPixels(left), twipsToPixels(top));
}

void FormSaveImage::prepareToolPicture()
{
    CommandSetMax_Click();
    if (mainPicture().isHidden() || FileExists(storeEntryPath(0)) != True)
        CommandMakeBlank_Click();
}

void FormSaveImage::SaveKariPic()
{
    // The bar's maximum must hold the current store size before it is used as the last entry to
    // keep.
    CommandSetMax_Click();
    const int last = HScroll1->maximum();
    // Makes room at entry 0, up to the last index.
    rotateStore(last);
    EnsureDataFolder();
    PictureBox& picture = mainPicture();
    // When the PNG cannot be written, the shown picture and the typed number stay as they were.
    if (!SavePicturePng(picture.imageForDrawing(), storeEntryPath(0)))
        return;
    // Showing entry 0 reloads the file just written, so the lines drawn over the picture become
    // part of the picture.
    TextKariPicN->setText(QStringLiteral("0"));
    CommandDisp_Click();
}

void FormSaveImage::showPicture(const QImage& picture)
{
    PictureBox& box = mainPicture();
    box.setPicture(picture);
    box.resize(picture.size());
    PrepareShow();
}

void FormSaveImage::CommandDisp_Click()
{
    bool isNumber = false;
    const int k = TextKariPicN->text().trimmed().toInt(&isNumber);
    // Text that is not a whole number, such as an empty box, changes nothing.
    if (!isNumber)
        return;
    const QString path = storeEntryPath(k);
    if (FileExists(path) != True)
        return;
    QImage picture;
    // A file that cannot be read also leaves the shown picture in place.
    if (LoadPictureFile(path, picture))
        showPicture(picture);
}

void FormSaveImage::HScroll1_Change()
{
    if (HScroll1->value() < 0) {
        // Setting the value runs this handler again with 0.
        HScroll1->setValue(0);
        return;
    }
    // For example, moving the bar to 3 puts "3" in the number box and shows entry 3.
    TextKariPicN->setText(QString::number(HScroll1->value()));
    CommandDisp_Click();
}

void FormSaveImage::CommandSetMax_Click()
{
    const int last = storeLastIndex(TextMax->text());
    // The bar's left end stays at -1, which shows entry 0.
    HScroll1->setMaximum(std::max(last, -1));
}

void FormSaveImage::CommandDelAllKari_Click()
{
    // The picture is cleared before the store is emptied, and the blank made afterwards becomes
    // the new entry 0.
    mainPicture().setPicture(QImage());
    emptyStore(storeLastIndex(TextMax->text()));
    CommandMakeBlank_Click();
}

void FormSaveImage::CommandMakeBlank_Click()
{
    CleareDisp(QStringLiteral("PIC"));
    PictureBox& box = mainPicture();
    box.canvas().scaleUnit = ScaleUnit::Pixels;
    // Blank.bmp is deleted before a new one is written, and the picture shown afterwards is the
    // file read back from disk.
    box.setPicture(QImage());
    const QString blankPath = dataFilePath(u"Blank.bmp");
    if (FileExists(blankPath) == True)
        DeleteFileFso(blankPath);
    box.show();

    QImage blank(blankPictureSize(TextBX->text(), TextBy->text()), QImage::Format_RGB32);
    // QImage is null for a zero or negative width or height, for example "0" in TextBX.
    if (blank.isNull()) {
        messages().message(QStringLiteral("空画像を作成できませんでした。"));
        return;
    }
    blank.fill(Qt::white);
    box.setBackColor(Qt::white);
    EnsureDataFolder();
    if (!SavePictureBmp(blank, blankPath))
        return;
    WaitTime(100);
    QImage loaded;
    if (!LoadPictureFile(blankPath, loaded))
        return;
    showPicture(loaded);
    box.show();
    // The blank goes into the store like any other picture, so the tools then draw on entry 0.
    SaveKariPic();
}

void FormSaveImage::CommandOpen_Click()
{
    PictureBox& box = mainPicture();
    box.canvas().scaleUnit = ScaleUnit::Pixels;
    const QString path = dialogs().openFile(this, QString(), QString(),
                                            QStringLiteral("(*.png;*.bmp;*.jpg) (*.png *.bmp *.jpg);;(*.*) (*)"));
    // A cancelled dialog returns an empty path and leaves the display untouched, since clearing
    // only happens after this check.
    if (path.isEmpty())
        return;
    CleareDisp(QStringLiteral("PIC"));
    QImage picture;
    // The reader says why a file cannot be read; the picture shown stays.
    if (!LoadPictureFile(path, picture))
        return;
    showPicture(picture);
    box.show();
    // The opened picture is pushed into the store, and later drawing goes to the store rather than
    // to the opened file.
    SaveKariPic();
}

void FormSaveImage::CommandUwagaki_Click()
{
    const std::optional<QString> path = currentEntryPath();
    // The current entry's file must have an extension of a known picture format; a path of any
    // other kind gets the same message as having no entry.
    const std::optional<PictureFormat> format = path ? pictureFormatOfPath(*path) : std::nullopt;
    if (!format) {
        messages().message(kOverwriteNeedsFile);
        return;
    }
    if (!messages().askYesNo(*path + QStringLiteral(" に今の画像を上書き保存します。よろしいですか？")))
        return;
    // The button turns green for the write and the following 300 ms wait, then takes its usual
    // colour again.
    setBackColor(CommandUwagaki, kGreen);
    savePicture(mainPicture().imageForDrawing(), *path, pictureFormatInfo(*format).qtFormat);
    WaitTime(300);
    setBackColor(CommandUwagaki, kSalmon);
}

void FormSaveImage::CommandSavePicBMP_Click()
{
    savePictureAs(PictureFormat::Bmp, CommandSavePicBMP);
}

void FormSaveImage::CommandSavePicPNG_Click()
{
    savePictureAs(PictureFormat::Png, CommandSavePicPNG);
}

void FormSaveImage::CommandSavePicJPG_Click()
{
    savePictureAs(PictureFormat::Jpg, CommandSavePicJPG);
}

void FormSaveImage::savePictureAs(PictureFormat format, QPushButton* button)
{
    setBackColor(button, kGreen);
    // Every exit below passes through finish, so the button always gets its light orange back.
    const auto finish = [&] {
        WaitTime(300);
        setBackColor(button, kLightOrange);
    };
    MainPicturePort& main = port<MainPicturePort>();
    // Only Checked goes on; Unchecked shows the picture at its own size and asks for another try,
    // and any other state stops without a message.
    switch (main.originalSizeState()) {
    case Qt::Checked:
        break;
    case Qt::Unchecked:
        // Only the picture at its own size is the picture to save: show it so, and
        // let the user save again.
        messages().message(QStringLiteral("画像を元サイズにして再実行してください。"));
        main.showPictureAtOwnSize();
        finish();
        return;
    default:
        finish();
        return;
    }

    const PictureFormatInfo& info = pictureFormatInfo(format);
    if (const std::optional<QString> path = currentEntryPath())
        lastSaveName_ = proposedSaveName(*path, format);
    QString chosen;
    for (;;) {
        chosen = dialogs().saveFile(this, QString(), lastSaveName_, info.filter, &lastSaveName_);
        if (chosen.isEmpty()) {
            finish();
            return;
        }
        lastSaveName_ = chosen;
        // A name whose extension does not match the button's format opens the dialog again with
        // that name offered; for example "a.png" chosen through JPG save is asked for again.
        if (pictureFormatOfPath(chosen) == format)
            break;
    }
    savePicture(mainPicture().imageForDrawing(), chosen, pictureFormatInfo(format).qtFormat);
    finish();
}

} // namespace vt
