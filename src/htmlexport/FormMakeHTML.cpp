/*
 * Builds and runs the HTML export window: a top bar of buttons and four settings panels, of which
 * only one shows at a time. The constructor draws the built-in button pictures first, because the
 * button panel shows them as previews. Form_Load fills the boxes from the keyword and settings
 * files, or from the defaults when the keyword file is missing. Form_Unload writes both files
 * back. CommandMakeHTML_Click reads the boxes into an ExportSettings and takes a copy of the list,
 * checks them, and hands them to runExport. While an export runs, running_ blocks a second run and
 * the folder buttons, and a close request waits until the run ends.
 */
#include "htmlexport/FormMakeHTML.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>

#include "core/FileOps.h"
#include "core/ListModel.h"
#include "core/PathText.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "engine/CleareDisp.h"
#include "engine/MainView.h"
#include "htmlexport/ExportSettingsFiles.h"
#include "htmlexport/FormRichText.h"
#include "htmlexport/Mp3Encoder.h"
#include "platform/Controls.h"
#include "platform/Drives.h"
#include "platform/PictureBox.h"
#include "platform/ProgramStates.h"
#include "platform/Services.h"
#include "platform/Values.h"
#include "ports/CommentWindowPort.h"

namespace vt {
namespace {

// Size of the top button bar in twips; every panel is placed 10 twips below its height.
constexpr int kBarWidth = 7245;
constexpr int kBarHeight = 585;

// Keyword boxes top to bottom, by keyword row.
constexpr std::array<int, kKeywordCount> kKeywordBoxOrder = {3, 4, 5, 6, 7, 8, 9, 10, 19, 20, 21, 11,
                                                             12, 13, 14, 22, 15, 16, 17, 23, 18, 0, 1, 2};

const char16_t* const kKeywordLabels[kKeywordCount] = {
    u"ページ番号のフォント名", u"ページ番号のフォントサイズ", u"ページ番号の文字色", u"全体の背景色",
    u"コメントのフォント名", u"コメントのフォントサイズ", u"コメントの文字色", u"コメント",
    u"前ページ名", u"現在のページ名", u"次ページ名", u"前ページ用画像名", u"次ページ用画像名",
    u"先頭ページ用画像名", u"最終ページ用画像名", u"総ページ数", u"今のページ番号",
    u"メイン表示画像ファイル名", u"声のファイル名", u"先頭のページ名", u"最終のページ名", u"親ページ名",
    u"親ページ用画像名", u"メインがテキストファイル",
};

// Box colours of the keyword panel by group.
std::uint32_t keywordBoxColour(int k)
{
    if (k == kwBackColor)
        return 0xFFFFC0;                        // light cyan
    if (k >= kwCommentFontName && k <= kwComment)
        return 0xC0FFFF;                        // light yellow
    if ((k >= kwPrevPicture && k <= kwTailPicture) || k == kwParentPicture)
        return 0xFFC0FF;                        // pink
    return 0xFFC0E0;                            // lavender
}

// The built-in navigation pictures: arrows on coloured ground, and a zigzag band.
QImage drawButtonPicture(int row)
{
    const bool blank = row == btnBlank;
    // The band picture is 32 by 16 pixels and every other picture is 32 by 20, while the preview
    // boxes are sized for 32 by 20.
    QImage image(32, blank ? 16 : 20, QImage::Format_RGB32);
    const QColor ground = row == btnHead || row == btnTail ? QColor(0, 160, 0)
        : row == btnOya                                    ? QColor(0, 0, 200)
        : blank                                            ? QColor(192, 192, 192)
                                                           : QColor(200, 0, 0);
    image.fill(ground);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // Draws a triangle whose tip is at (tip, 10) and whose base lies 12 pixels behind it, from y 3
    // to 17. For example, the head picture's left arrow with tip 11 has its base at x 23, just
    // right of its bar at x 7..10.
    auto arrow = [&p](bool left, int tip) {
        const QPolygonF shape = left ? QPolygonF({QPointF(tip, 10), QPointF(tip + 12, 3), QPointF(tip + 12, 17)})
                                     : QPolygonF({QPointF(tip, 10), QPointF(tip - 12, 3), QPointF(tip - 12, 17)});
        p.drawPolygon(shape);
    };
    switch (row) {
    case btnHead: p.drawRect(7, 3, 3, 14); arrow(true, 11); break;
    case btnTail: p.drawRect(22, 3, 3, 14); arrow(false, 21); break;
    case btnLeft: arrow(true, 8); p.drawRect(19, 8, 6, 4); break;
    case btnRight: arrow(false, 24); p.drawRect(7, 8, 6, 4); break;
    case btnOya: {
        QPainterPath path(QPointF(24, 16));
        path.lineTo(24, 8);
        path.arcTo(14, 3, 10, 10, 0, 180);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::white, 2));
        p.drawPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygonF({QPointF(9, 14), QPointF(14, 6), QPointF(19, 14)}));
        break;
    }
    default: {
        // Draws eight small triangles at x 0, 4, ... 28, with the colour cycling every four. For
        // example, x 16 gives index 4 % 4 = 0, which is red.
        const QColor colours[4] = {Qt::red, Qt::yellow, Qt::green, Qt::blue};
        for (int x = 0; x < 32; x += 4) {
            p.setBrush(colours[(x / 4) % 4]);
            p.drawPolygon(QPolygonF({QPointF(x, 12), QPointF(x + 2, 4), QPointF(x + 4, 12)}));
        }
    }
    }
    return image;
}

QLineEdit* makeBox(QWidget* parent, const char* name, const QString& text)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, std::uint32_t colour = kLightGrey)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    setBackColor(button, colour);
    return button;
}

QLabel* makeLabel(QWidget* parent, const QString& text, int left, int top, int width, int height = 255)
{
    auto* label = new QLabel(text, parent);
    moveTwips(label, left, top, width, height);
    return label;
}

// Every panel starts just below the bar at the left edge; HideSetFrames centres the one it shows.
QFrame* makePanel(QWidget* parent, const char* name, int width, int height)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::Box);
    frame->setAutoFillBackground(true);
    setBackColor(frame, kSoftBlue);
    moveTwips(frame, 0, kBarHeight + 10, width, height);
    return frame;
}

// The key of a value kept in the program states.
struct HtmlKeywordsKey {};

} // namespace

// A single keyword table kept in the program states. The boxes edit a separate copy, which is
// written into this table only by the set and default buttons and by Form_Load.
KeywordTable& htmlKeywords()
{
    return programStates().get<HtmlKeywordsKey, KeywordTable>();
}

FormMakeHTML::FormMakeHTML() : Form(QString::fromLatin1(kFormName))
{
    setWindowTitle(QStringLiteral("HTML作成"));
    setAutoFillBackground(true);
    setBackColor(this, kSoftBlue);
    // This must come before buildButtonPanel, which hands these pictures to the previews.
    for (int row = 0; row < kButtonCount; ++row)
        PictureKeep[static_cast<size_t>(row)] = drawButtonPicture(row);
    buildTopBar();
    buildFolderPanel();
    buildFontPanel();
    buildButtonPanel();
    buildKeywordPanel();
}

void FormMakeHTML::buildTopBar()
{
    FrameMain = new QFrame(this);
    FrameMain->setObjectName(QStringLiteral("FrameMain"));
    FrameMain->setAutoFillBackground(true);
    setBackColor(FrameMain, 0);
    moveTwips(FrameMain, 0, 0, kBarWidth, kBarHeight);
    CommandShowFolderSet = makeButton(FrameMain, "CommandShowFolderSet", QStringLiteral("フォルダー"));
    moveTwips(CommandShowFolderSet, 60, 60, 915, 465);
    CommandSetFont = makeButton(FrameMain, "CommandSetFont", QStringLiteral("フォント"));
    moveTwips(CommandSetFont, 990, 60, 765, 465);
    CommandShowSetButton = makeButton(FrameMain, "CommandShowSetButton", QStringLiteral("表示ボタン"));
    moveTwips(CommandShowSetButton, 1770, 60, 975, 465);
    CommandShowSetDaisuu = makeButton(FrameMain, "CommandShowSetDaisuu", QStringLiteral("代数設定"));
    moveTwips(CommandShowSetDaisuu, 2760, 60, 975, 465);
    CommandShowSampleHtml = makeButton(FrameMain, "CommandShowSampleHtml", QStringLiteral("SampleHtml"));
    moveTwips(CommandShowSampleHtml, 3750, 60, 1155, 465);
    auto* arrow = makeLabel(FrameMain, QStringLiteral("⇒"), 4950, 120, 210, 345);
    arrow->setStyleSheet(QStringLiteral("color: yellow;"));
    CommandMakeHTML = makeButton(FrameMain, "CommandMakeHTML", QStringLiteral("HTML作成"), kLightOrange);
    moveTwips(CommandMakeHTML, 5160, 60, 1035, 465);
    CommandDispConfirm = makeButton(FrameMain, "CommandDispConfirm", QStringLiteral("表示確認"));
    moveTwips(CommandDispConfirm, 6210, 60, 945, 465);
    connect(CommandShowFolderSet, &QPushButton::clicked, this, [this] { CommandShowFolderSet_Click(); });
    connect(CommandSetFont, &QPushButton::clicked, this, [this] { CommandSetFont_Click(); });
    connect(CommandShowSetButton, &QPushButton::clicked, this, [this] { CommandShowSetButton_Click(); });
    connect(CommandShowSetDaisuu, &QPushButton::clicked, this, [this] { CommandShowSetDaisuu_Click(); });
    connect(CommandShowSampleHtml, &QPushButton::clicked, this, [this] { CommandShowSampleHtml_Click(); });
    connect(CommandMakeHTML, &QPushButton::clicked, this, [this] { CommandMakeHTML_Click(); });
    connect(CommandDispConfirm, &QPushButton::clicked, this, [this] { CommandDispConfirm_Click(); });
}

void FormMakeHTML::buildFolderPanel()
{
    QFrame* f = FrameSetDir = makePanel(this, "FrameSetDir", 7065, 4245);
    makeLabel(f, QStringLiteral("* 保存場所等の設定 *"), 120, 60, 3000);
    makeLabel(f, QStringLiteral("保存メインディレクトリー"), 120, 360, 3000);
    TextPosKeepHTML = makeBox(f, "TextPosKeepHTML", QStringLiteral("C:\\Data"));
    moveTwips(TextPosKeepHTML, 120, 600, 6240, 315);
    CommandSelectFolder = makeButton(f, "CommandSelectFolder", QStringLiteral("…"));
    moveTwips(CommandSelectFolder, 6420, 600, 480, 315);
    makeLabel(f, QStringLiteral("親ページ名 (http://で始まるｱﾄﾞﾚｽ指定可。小文字変換しません)"), 120, 960, 6800);
    TextOyaFileName = makeBox(f, "TextOyaFileName", QStringLiteral("../../index_mivo.html"));
    moveTwips(TextOyaFileName, 120, 1200, 6780, 315);
    const struct {
        const char16_t* label;
        QLineEdit** box;
        const char* name;
        const char16_t* text;
    } rows[] = {{u"HTML保存ｻﾌﾞﾃﾞｨﾚｸﾄﾘｰ", &TextPosHTML, "TextPosHTML", u"htm"},
                {u"ﾒﾃﾞｨｱ保存ｻﾌﾞﾃﾞｨﾚｸﾄﾘｰ", &TextPosMedia, "TextPosMedia", u"medi"},
                {u"ｱｲｺﾝ等保存ｻﾌﾞﾃﾞｨﾚｸﾄﾘｰ", &TextPosButton, "TextPosButton", u"Button"}};
    // The three sub-folder rows are stacked 400 twips apart, each label set 30 twips below its box
    // so the text lines up.
    int top = 1600;
    for (const auto& row : rows) {
        makeLabel(f, QString::fromUtf16(row.label), 120, top + 30, 2400);
        *row.box = makeBox(f, row.name, QString::fromUtf16(row.text));
        moveTwips(*row.box, 2600, top, 2400, 315);
        top += 400;
    }
    CommandDelFolder = makeButton(f, "CommandDelFolder", QStringLiteral("ﾌｫﾙﾀﾞ削除"), kButtonFace);
    moveTwips(CommandDelFolder, 5400, 1600, 1500, 345);
    CommandMakeFolder = makeButton(f, "CommandMakeFolder", QStringLiteral("ﾌｫﾙﾀﾞ作成"), kButtonFace);
    moveTwips(CommandMakeFolder, 5400, 2000, 1500, 345);
    CommandInitialSet = makeButton(f, "CommandInitialSet", QStringLiteral("初期設定"), kButtonFace);
    moveTwips(CommandInitialSet, 5400, 2400, 1500, 345);
    auto* star = makeLabel(f, QStringLiteral("☆"), 120, 2830, 240);
    star->setStyleSheet(QStringLiteral("color: red;"));
    makeLabel(f, QStringLiteral("HTMLページ名 →"), 360, 2830, 2200);
    TextHTMLPageName = makeBox(f, "TextHTMLPageName", QStringLiteral("page"));
    moveTwips(TextHTMLPageName, 2600, 2800, 2400, 315);
    CheckDelHTMLFolder = new QCheckBox(QStringLiteral("[HTML作成]で、ﾃﾞｨﾚｸﾄﾘｰを全部消して作り直す"), f);
    CheckConvertSmallChara = new QCheckBox(QStringLiteral("メデャイアファイル名、ディレクトリー名等を小文字にする"), f);
    CheckWAVConvert = new QCheckBox(QStringLiteral("WAVファイルをMP3に変換して保存する。"), f);
    int checkTop = 3180;
    // All three start checked; Form_Load then sets the delete box from DirecData.
    for (QCheckBox* box : {CheckDelHTMLFolder, CheckConvertSmallChara, CheckWAVConvert}) {
        box->setChecked(true);
        moveTwips(box, 120, checkTop, 4800, 255);
        checkTop += 270;
    }
    makeLabel(f, QStringLiteral("（圧縮率の初期設定は20%）"), 4800, 3180, 2250);
    makeLabel(f, QStringLiteral("WAVファイル容量の約"), 5000, 3480, 2000);
    HScrollMP3CompR = new QScrollBar(Qt::Horizontal, f);
    HScrollMP3CompR->setObjectName(QStringLiteral("HScrollMP3CompR"));
    // The range 0..100 matches the range setRatioFromText accepts. Moving the bar rewrites the
    // percent box through HScrollMP3CompR_Change.
    HScrollMP3CompR->setRange(0, 100);
    HScrollMP3CompR->setSingleStep(1);
    HScrollMP3CompR->setPageStep(10);
    HScrollMP3CompR->setValue(20);
    moveTwips(HScrollMP3CompR, 5000, 3760, 1300, 255);
    TextMP3CompR = makeBox(f, "TextMP3CompR", QStringLiteral("20"));
    moveTwips(TextMP3CompR, 6360, 3730, 540, 315);
    // A double click in the percent box hands its text back to the bar, through eventFilter.
    TextMP3CompR->installEventFilter(this);
    makeLabel(f, QStringLiteral("% のMP3ファイルに変換する"), 4800, 4000, 2250);
    connect(CommandSelectFolder, &QPushButton::clicked, this, [this] { CommandSelectFolder_Click(); });
    connect(CommandDelFolder, &QPushButton::clicked, this, [this] { CommandDelFolder_Click(); });
    connect(CommandMakeFolder, &QPushButton::clicked, this, [this] { CommandMakeFolder_Click(); });
    connect(CommandInitialSet, &QPushButton::clicked, this, [this] { CommandInitialSet_Click(); });
    connect(CheckDelHTMLFolder, &QCheckBox::clicked, this, [this] { CheckDelHTMLFolder_Click(); });
    connect(HScrollMP3CompR, &QScrollBar::valueChanged, this, [this] { HScrollMP3CompR_Change(); });
}

void FormMakeHTML::buildFontPanel()
{
    QFrame* f = FrameSetFont = makePanel(this, "FrameSetFont", 4455, 2415);
    makeLabel(f, QStringLiteral("* 表示文字等の設定 *"), 120, 60, 3000);
    const struct {
        const char16_t* title;
        int left;
        QLineEdit** name;
        QLineEdit** size;
        QLineEdit** colour;
        const char* names[3];
        const char16_t* texts[3];
    } groups[] = {
        {u"コメント用フォント", 120, &TextCommentFontName, &TextCommentFontSize, &TextCommentFontColor,
         {"TextCommentFontName", "TextCommentFontSize", "TextCommentFontColor"}, {u"SHIFT_JIS", u"4", u"#000000"}},
        {u"実行番号用フォント", 2280, &TextNumFontName, &TextNumFontSize, &TextNumFontColor,
         {"TextNumFontName", "TextNumFontSize", "TextNumFontColor"}, {u"SHIFT_JIS", u"5", u"#FF0000"}},
    };
    for (const auto& g : groups) {
        auto* frame = new QFrame(f);
        frame->setFrameShape(QFrame::Box);
        moveTwips(frame, g.left, 360, 2055, 1455);
        makeLabel(frame, QString::fromUtf16(g.title), 60, 30, 1900);
        QLineEdit** boxes[3] = {g.name, g.size, g.colour};
        const char16_t* captions[3] = {u"タイプ", u"サイズ", u"表示色"};
        // The three rows of each font group are 360 twips apart.
        for (int i = 0; i < 3; ++i) {
            makeLabel(frame, QString::fromUtf16(captions[i]), 60, 330 + i * 360, 700);
            *boxes[i] = makeBox(frame, g.names[i], QString::fromUtf16(g.texts[i]));
            moveTwips(*boxes[i], 780, 300 + i * 360, 1200, 315);
        }
    }
    makeLabel(f, QStringLiteral("ページの背景色"), 120, 1950, 1500);
    TextBackCol = makeBox(f, "TextBackCol", QStringLiteral("#808080"));
    moveTwips(TextBackCol, 1680, 1920, 1200, 315);
}

void FormMakeHTML::buildButtonPanel()
{
    QFrame* f = FrameSetButton = makePanel(this, "FrameSetButton", 6945, 3465);
    makeLabel(f, QStringLiteral("* ボタンの設定（ﾌｧｲﾙ名の指定がない時は表示画像を使用） *"), 120, 60, 6700);
    // Rows top to bottom, by ButtonRow.
    const struct {
        int row;
        const char16_t* label;
        const char* box;
        const char* picker;
        void (FormMakeHTML::*click)();
    } rows[] = {
        {btnHead, u"先頭ページ用", "TextButtonHead", "CommandSelectHeadIcon", &FormMakeHTML::CommandSelectHeadIcon_Click},
        {btnTail, u"最終ページ用", "TextButtonTail", "CommandSelectTailIcon", &FormMakeHTML::CommandSelectTailIcon_Click},
        {btnLeft, u"左送り用", "TextButtonLeft", "CommandFinedLeftIcon", &FormMakeHTML::CommandFinedLeftIcon_Click},
        {btnRight, u"右送り用", "TextButtonRight", "CommandFinedRightIcon", &FormMakeHTML::CommandFinedRightIcon_Click},
        {btnOya, u"親ページ用", "TextButtonOya", "CommandFinedOyaIcon", &FormMakeHTML::CommandFinedOyaIcon_Click},
        {btnBlank, u"空白画像用", "TextButtonBlankPic", "CommandFinedBlankPicIcon",
         &FormMakeHTML::CommandFinedBlankPicIcon_Click}};
    int top = 420;
    // Rows are laid out head, tail, left, right, parent, band from the top, but each one is stored
    // at its ButtonRow index, so TextButton[btnLeft] is the third row.
    for (const auto& r : rows) {
        const size_t i = static_cast<size_t>(r.row);
        makeLabel(f, QString::fromUtf16(r.label), 120, top + 30, 1200);
        TextButton[i] = makeBox(f, r.box, QString());
        moveTwips(TextButton[i], 1380, top, 4000, 315);
        CommandPickIcon[i] = makeButton(f, r.picker, QStringLiteral("…"));
        moveTwips(CommandPickIcon[i], 5440, top, 360, 315);
        PictureButton[i] = new PictureBox(f);
        PictureButton[i]->setPicture(PictureKeep[i]);
        moveTwips(PictureButton[i], 5880, top, 32 * kTwipsPerPixel, 20 * kTwipsPerPixel);
        // The member-function pointer is connected directly, so each picker calls its own row's
        // click handler.
        connect(CommandPickIcon[i], &QPushButton::clicked, this, r.click);
        top += 480;
    }
}

void FormMakeHTML::buildKeywordPanel()
{
    QFrame* f = FrameSetDaisuu = makePanel(this, "FrameSetDaisuu", 5805, 7365);
    CommandDaeisuuInitialSet = makeButton(f, "CommandDaeisuuInitialSet", QStringLiteral("初期設定"), kButtonFace);
    moveTwips(CommandDaeisuuInitialSet, 3480, 60, 1080, 315);
    CommandSetDaisuu = makeButton(f, "CommandSetDaisuu", QStringLiteral("設定"), kLightOrange);
    moveTwips(CommandSetDaisuu, 4620, 60, 1080, 315);
    int top = 420;
    // The box name carries the keyword row, not the box's position; for example, the top box is
    // named "ExchageWord(3)".
    for (int k : kKeywordBoxOrder) {
        const size_t i = static_cast<size_t>(k);
        LabelReplaceWord[i] = makeLabel(f, QString::fromUtf16(kKeywordLabels[k]), 120, top + 20, 2500);
        ExchageWord[i] = makeBox(f, "", defaultKeywords()[i]);
        ExchageWord[i]->setObjectName(QStringLiteral("ExchageWord(%1)").arg(k));
        ExchageWord[i]->setAutoFillBackground(true);
        setBackColor(ExchageWord[i], keywordBoxColour(k));
        moveTwips(ExchageWord[i], 2700, top, 2985, 270);
        top += 285;
    }
    connect(CommandDaeisuuInitialSet, &QPushButton::clicked, this, [this] { CommandDaeisuuInitialSet_Click(); });
    connect(CommandSetDaisuu, &QPushButton::clicked, this, [this] { CommandSetDaisuu_Click(); });
}

void FormMakeHTML::Form_Load()
{
    // Only the delete box is restored from DirecData; the other two keep the state they were built
    // with.
    CheckDelHTMLFolder->setChecked(DirecData().DelHTMLFolderChecked != False);
    if (const std::optional<QStringList> words = readKeywordFile()) {
        // Only as many rows as the file holds are filled. If it holds fewer than 24, the remaining
        // boxes keep their built defaults while the shared table keeps its earlier words.
        for (int k = 0; k < words->size(); ++k) {
            htmlKeywords()[static_cast<size_t>(k)] = words->at(k);
            ExchageWord[static_cast<size_t>(k)]->setText(words->at(k));
        }
    } else {
        // Missing file: defaults for both keywords and settings. The keyword default button also
        // writes the keyword file through CommandSetDaisuu_Click.
        CommandDaeisuuInitialSet_Click();
        CommandInitialSet_Click();
    }
    loadSettingsFile();
    for (QFrame* panel : {FrameSetDaisuu, FrameSetButton, FrameSetDir, FrameSetFont})
        panel->hide();
    move(0, 0);
    // The window first shrinks to the bar alone; showing the folder panel then grows its height to
    // fit that panel.
    resize(twipsToPixels(kBarWidth), twipsToPixels(kBarHeight));
    CommandShowFolderSet_Click();
}

void FormMakeHTML::loadSettingsFile()
{
    const std::optional<QStringList> lines = readExportSettingsFile();
    if (!lines)
        return;
    // The file's first 14 lines map onto these boxes in order; the order must match
    // settingsValues, or values would load into the wrong boxes.
    QLineEdit* const textLines[14] = {TextPosKeepHTML, TextPosHTML, TextPosMedia, TextPosButton,
                                      TextButton[btnOya], TextOyaFileName, TextHTMLPageName, TextNumFontName,
                                      TextNumFontSize, TextNumFontColor, TextBackCol, TextCommentFontName,
                                      TextCommentFontSize, TextCommentFontColor};
    const int pictureLines[5] = {btnHead, btnTail, btnLeft, btnRight, btnBlank};
    // Extra lines past the twentieth are ignored, and a short file fills only the boxes it
    // reaches.
    for (int n = 1; n <= lines->size() && n <= kExportSettingsLines; ++n) {
        const QString& line = lines->at(n - 1);
        if (n <= 14) {
            textLines[n - 1]->setText(line);
            // The fifth line is the parent button's picture file, so its preview is reloaded with
            // it.
            if (n == 5)
                loadButtonPreview(btnOya);
        } else if (n <= 19) {
            const int row = pictureLines[n - 15];
            TextButton[static_cast<size_t>(row)]->setText(line);
            loadButtonPreview(row);
        } else {
            // The twentieth line is the MP3 ratio, and an invalid value leaves the bar unchanged.
            setRatioFromText(line);
        }
    }
}

QStringList FormMakeHTML::settingsValues() const
{
    return {TextPosKeepHTML->text(), TextPosHTML->text(), TextPosMedia->text(), TextPosButton->text(),
            TextButton[btnOya]->text(), TextOyaFileName->text(), TextHTMLPageName->text(), TextNumFontName->text(),
            TextNumFontSize->text(), TextNumFontColor->text(), TextBackCol->text(), TextCommentFontName->text(),
            TextCommentFontSize->text(), TextCommentFontColor->text(), TextButton[btnHead]->text(),
            TextButton[btnTail]->text(), TextButton[btnLeft]->text(), TextButton[btnRight]->text(),
            TextButton[btnBlank]->text(), TextMP3CompR->text()};
}

// The preview shows the named picture when it can be read, the built-in one otherwise.
void FormMakeHTML::loadButtonPreview(int row)
{
    const size_t i = static_cast<size_t>(row);
    const QString file = TextButton[i]->text().trimmed();
    QImage image;
    // A missing file, or one QImage cannot read, leaves the image null, so the built-in picture
    // shows.
    if (!file.isEmpty() && FileExists(file) == True)
        image.load(toHostPath(file));
    PictureButton[i]->setPicture(image.isNull() ? PictureKeep[i] : image);
}

void FormMakeHTML::Form_Unload(int& cancel)
{
    // CommandMakeHTML_Click sees closePending_ after runExport returns and unloads the window
    // then.
    if (running_) {
        // The export finishes first; the window closes when it ends.
        closePending_ = true;
        cancel = 1;
        return;
    }
    // An empty box would shift every later keyword at the next load: it keeps the
    // keyword in use instead.
    KeywordTable words;
    for (int k = 0; k < kKeywordCount; ++k) {
        const QString typed = ExchageWord[static_cast<size_t>(k)]->text();
        words[static_cast<size_t>(k)] = typed.trimmed().isEmpty() ? htmlKeywords()[static_cast<size_t>(k)] : typed;
    }
    writeKeywordFile(words);
    // The settings are written untrimmed here; writeExportSettingsFile trims each one.
    writeExportSettingsFile(settingsValues());
}

void FormMakeHTML::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

void FormMakeHTML::Form_Resize()
{
    // placing_ is set while HideSetFrames resizes the window itself; without this check, that
    // resize would call HideSetFrames again without end.
    if (placing_ || isMinimized())
        return;
    for (QFrame* panel : {FrameSetDaisuu, FrameSetButton, FrameSetDir, FrameSetFont}) {
        // After a resize by the user, the panel that is showing is centred again and the height is
        // set back to fit it.
        if (panel->isVisibleTo(this)) {
            HideSetFrames(panel);
            return;
        }
    }
}

bool FormMakeHTML::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TextMP3CompR && event->type() == QEvent::MouseButtonDblClick)
        TextMP3CompR_DblClick();
    return Form::eventFilter(watched, event);
}

void FormMakeHTML::HideSetFrames(QFrame* shown)
{
    placing_ = true;
    for (QFrame* panel : {FrameSetDaisuu, FrameSetButton, FrameSetDir, FrameSetFont})
        panel->setVisible(panel == shown);
    const int clientTwips = pixelsToTwips(width());
    const QRect now = QRect(shown->x(), shown->y(), shown->width(), shown->height());
    // Centres the panel in twips. For example, a 7245-twip window and the 4455-twip font panel
    // give (7245 - 4455) / 2 = 1395.
    const int left = (clientTwips - pixelsToTwips(now.width())) / 2;
    shown->move(twipsToPixels(left), twipsToPixels(kBarHeight + 10));
    // Only the height is set: the bar plus the 10-twip gap plus the panel. The width stays as it
    // is.
    resize(width(), twipsToPixels(kBarHeight + 10) + shown->height());
    placing_ = false;
    // An empty main folder box when the folder panel opens resets every setting box to the
    // defaults.
    if (shown == FrameSetDir && TextPosKeepHTML->text().trimmed().isEmpty())
        CommandInitialSet_Click();
}

void FormMakeHTML::CommandShowFolderSet_Click() { HideSetFrames(FrameSetDir); }
void FormMakeHTML::CommandSetFont_Click() { HideSetFrames(FrameSetFont); }
void FormMakeHTML::CommandShowSetButton_Click() { HideSetFrames(FrameSetButton); }
void FormMakeHTML::CommandShowSetDaisuu_Click() { HideSetFrames(FrameSetDaisuu); }

void FormMakeHTML::CommandInitialSet_Click()
{
    setBackColor(CommandInitialSet, kGreen);
    // A default-built ExportSettings supplies the reset values, so these match the struct's
    // defaults.
    const ExportSettings d;
    TextPosKeepHTML->setText(d.mainDir);
    TextOyaFileName->setText(d.parentPage);
    TextPosHTML->setText(d.htmlDir);
    TextPosMedia->setText(d.mediaDir);
    TextPosButton->setText(d.buttonDir);
    TextHTMLPageName->setText(d.pageName);
    TextCommentFontName->setText(d.commentFontName);
    TextCommentFontSize->setText(d.commentFontSize);
    TextCommentFontColor->setText(d.commentFontColor);
    TextNumFontName->setText(d.numFontName);
    TextNumFontSize->setText(d.numFontSize);
    TextNumFontColor->setText(d.numFontColor);
    TextBackCol->setText(d.backColor);
    for (int row : {btnHead, btnTail, btnLeft, btnRight, btnOya}) {
        PictureButton[static_cast<size_t>(row)]->setPicture(PictureKeep[static_cast<size_t>(row)]);
        TextButton[static_cast<size_t>(row)]->clear();
    }
    HScrollMP3CompR->setValue(20);
    TextMP3CompR->setText(QStringLiteral("20"));
    // The button stays green for 300 ms as a sign that the click was taken.
    WaitTime(300);
    setBackColor(CommandInitialSet, kButtonFace);
}

void FormMakeHTML::CommandDaeisuuInitialSet_Click()
{
    setBackColor(CommandDaeisuuInitialSet, kGreen);
    // Resets the shared table and the boxes together, then stores and writes them through
    // CommandSetDaisuu_Click.
    for (int k = 0; k < kKeywordCount; ++k) {
        htmlKeywords()[static_cast<size_t>(k)] = defaultKeywords()[static_cast<size_t>(k)];
        ExchageWord[static_cast<size_t>(k)]->setText(defaultKeywords()[static_cast<size_t>(k)]);
    }
    WaitTime(300);
    setBackColor(CommandDaeisuuInitialSet, kButtonFace);
    CommandSetDaisuu_Click();
}

void FormMakeHTML::CommandSetDaisuu_Click()
{
    KeywordTable words;
    for (int k = 0; k < kKeywordCount; ++k) {
        words[static_cast<size_t>(k)] = ExchageWord[static_cast<size_t>(k)]->text();
        // Any empty box refuses the whole set and names that keyword's label; nothing is stored or
        // written then.
        if (words[static_cast<size_t>(k)].trimmed().isEmpty()) {
            messages().message(QStringLiteral("空のキーワードは設定できません: ") + QString::fromUtf16(kKeywordLabels[k]));
            return;
        }
    }
    setBackColor(CommandSetDaisuu, kGreen);
    htmlKeywords() = words;
    writeKeywordFile(words);
    // Waits until the keyword file exists before the button colour returns.
    WaitFileMade(htmlKeywordFilePath());
    setBackColor(CommandSetDaisuu, kLightOrange);
}

void FormMakeHTML::CommandSelectFolder_Click()
{
    const QString chosen = BrowseFolder(QStringLiteral("HTML保存ディレクトリーを選択してください"));
    if (!chosen.isEmpty())
        TextPosKeepHTML->setText(chosen);
}

bool FormMakeHTML::deleteBookFolder()
{
    const QString main = CutTailYen(TextPosKeepHTML->text().trimmed());
    // A folder that does not exist counts as deleted, so the make button goes on to create it.
    if (FolderExists(main) != True)
        return true;
    // These guards and the yes/no question both come before anything is deleted; a refusal or a No
    // returns false, and nothing is made then.
    const QString refused = checkFolderForDelete(main);
    if (!refused.isEmpty()) {
        messages().message(refused);
        return false;
    }
    if (!messages().askYesNo(main + QStringLiteral(" を中身ごと削除します。よろしいですか？")))
        return false;
    DeleteFolder(main);
    WaitFolderDeleted(main);
    return true;
}

void FormMakeHTML::CommandMakeFolder_Click()
{
    if (running_)
        return;
    setBackColor(CommandMakeFolder, kGreen);
    ExportSettings s = currentSettings();
    // With no list, a count of 0 and deleting false, only the shape of the paths is checked;
    // deleteBookFolder applies the deletion guards itself.
    const QString refused = checkExportFolders(s, {}, 0, false);
    if (!refused.isEmpty())
        messages().message(refused);
    else if (deleteBookFolder()) {
        const QString main = CutTailYen(s.mainDir);
        // The main folder and its three sub-folders, each made as a whole tree.
        for (const QString& f : {main, main + u'\\' + s.htmlDir, main + u'\\' + s.mediaDir, main + u'\\' + s.buttonDir})
            MakeFolderTree(f);
    }
    WaitTime(300);
    setBackColor(CommandMakeFolder, kButtonFace);
}

void FormMakeHTML::CommandDelFolder_Click()
{
    if (running_)
        return;
    setBackColor(CommandDelFolder, kGreen);
    deleteBookFolder();
    WaitTime(300);
    setBackColor(CommandDelFolder, kButtonFace);
}

void FormMakeHTML::pickButtonPicture(int row)
{
    const QString chosen = dialogs().openFile(this, QString(), QString(),
                                              QStringLiteral("(*.ico)|*.ico|(*.bmp)|*.bmp|(*.*)|*.*"));
    if (chosen.isEmpty())
        return;
    QImage image;
    // The file name is kept even when it cannot be read as a picture; the preview then keeps the
    // picture it showed before.
    if (image.load(toHostPath(chosen)))
        PictureButton[static_cast<size_t>(row)]->setPicture(image);
    TextButton[static_cast<size_t>(row)]->setText(chosen);
}

void FormMakeHTML::CommandDispConfirm_Click()
{
    const QString path = firstPagePath(TextPosKeepHTML->text(), TextPosHTML->text(), TextHTMLPageName->text());
    // Does nothing until page 1 of the book exists.
    if (FileExists(path) != True)
        return;
    if (!services().launcher->start(QStringLiteral("xdg-open"), {toHostPath(path)}))
        setWindowTitle(QStringLiteral("このファイルは、Windowsの関連付けで開けませんでした。"));
}

void FormMakeHTML::CommandShowSampleHtml_Click()
{
    FormRichText& editor = forms().get<FormRichText>();
    editor.showOwned(this);
    setBackColor(CommandShowSampleHtml, kGreen);
    // An existing template is loaded into the editor and checked at once; otherwise the editor
    // shows only a line naming the missing path.
    if (FileExists(templatePath()) == True) {
        editor.setEditorText(ReadTextFile(templatePath()));
        editor.CommandCheck_Click();
    } else {
        editor.setEditorText(templatePath() + QStringLiteral(" は存在しません。"));
    }
}

void FormMakeHTML::CheckDelHTMLFolder_Click()
{
    DirecData().DelHTMLFolderChecked = truth(CheckDelHTMLFolder->isChecked());
}

void FormMakeHTML::HScrollMP3CompR_Change()
{
    TextMP3CompR->setText(QString::number(HScrollMP3CompR->value()));
}

void FormMakeHTML::setRatioFromText(const QString& text)
{
    std::int16_t value = 0;
    // Text that does not fit assignInt16, or falls outside 0..100, leaves both the bar and the box
    // as they are.
    if (!assignInt16(value, Val(text)) || value < 0 || value > 100)
        return;
    // setValue sends no change signal when the value is the same, so the box is rewritten here
    // instead. For example, a typed "020" with the bar already at 20 turns the box back into "20".
    if (HScrollMP3CompR->value() == value)
        HScrollMP3CompR_Change();
    HScrollMP3CompR->setValue(value);
}

void FormMakeHTML::TextMP3CompR_DblClick()
{
    setRatioFromText(TextMP3CompR->text());
}

ExportSettings FormMakeHTML::currentSettings() const
{
    ExportSettings s;
    s.mainDir = TextPosKeepHTML->text().trimmed();
    s.htmlDir = TextPosHTML->text().trimmed();
    s.mediaDir = TextPosMedia->text().trimmed();
    s.buttonDir = TextPosButton->text().trimmed();
    s.pageName = TextHTMLPageName->text().trimmed();
    s.parentPage = TextOyaFileName->text().trimmed();
    s.backColor = TextBackCol->text().trimmed();
    s.numFontName = TextNumFontName->text().trimmed();
    s.numFontSize = TextNumFontSize->text().trimmed();
    s.numFontColor = TextNumFontColor->text().trimmed();
    s.commentFontName = TextCommentFontName->text().trimmed();
    s.commentFontSize = TextCommentFontSize->text().trimmed();
    s.commentFontColor = TextCommentFontColor->text().trimmed();
    for (size_t i = 0; i < kButtonCount; ++i) {
        // Every row is copied, band included; buttonImages holds the preview pictures, which are
        // built-in or loaded ones.
        s.buttonFiles[i] = TextButton[i]->text().trimmed();
        s.buttonImages[i] = PictureButton[i]->image();
    }
    s.lowerCase = CheckConvertSmallChara->isChecked();
    s.deleteFolder = CheckDelHTMLFolder->isChecked();
    s.convertWav = CheckWAVConvert->isChecked();
    // Unlike the other fields, the ratio is copied untrimmed.
    s.mp3Ratio = TextMP3CompR->text();
    s.keywords = htmlKeywords();
    return s;
}

void FormMakeHTML::setActionsEnabled(bool enabled)
{
    // The panel buttons and the view button stay usable during a run; only actions that write or
    // delete are switched off.
    for (QPushButton* b : {CommandMakeHTML, CommandMakeFolder, CommandDelFolder, CommandInitialSet, CommandSetDaisuu,
                           CommandDaeisuuInitialSet, CommandShowSampleHtml})
        b->setEnabled(enabled);
}

void FormMakeHTML::CommandMakeHTML_Click()
{
    if (running_)
        return;
    int count = 0;
    if (MainView* main = mainView()) {
        std::int16_t total = 0;
        // If the total does not fit assignInt16, total stays 0 and no export starts.
        assignInt16(total, main->totalValue());
        count = total;
    } else {
        count = listModel().itemCount();
    }
    if (count <= 0)
        return;
    const ExportSettings s = currentSettings();
    // The list as it stands now: opening another list during the run changes nothing.
    const std::vector<ListEntry> entries = listModel().FileData;
    const QString refused = checkExportFolders(s, entries, count, s.deleteFolder);
    if (!refused.isEmpty()) {
        messages().message(refused);
        return;
    }
    // Set before any caption is shown: the caption hook pumps events, so clicks can arrive during
    // the run, and running_ turns them away.
    running_ = true;
    setActionsEnabled(false);
    setBackColor(CommandMakeHTML, kGreen);
    // The display is cleared and the comment window unloaded only when this run deletes the
    // folder; CleareDisp runs only when lower-case names are also on.
    if (s.deleteFolder) {
        if (s.lowerCase)
            CleareDisp(QString());
        forms().unload<CommentWindowPort>();
    }
    ExportHooks hooks;
    hooks.caption = [this](const QString& text) {
        setWindowTitle(text);
        // The caption shows before the step it names, however long that step takes.
        clock().pumpEventsNow();
    };
    hooks.convert = [](const QString& wav, const QString& mp3, std::int16_t ratio) {
        return ConvertWavToMP3(wav, mp3, ratio);
    };
    const ExportOutcome outcome = runExport(s, entries, count, hooks);
    // The buttons come back before the failure message, whatever the outcome.
    setBackColor(CommandMakeHTML, kLightOrange);
    setActionsEnabled(true);
    running_ = false;
    if (outcome.anyFailure()) {
        // The message gives the count for each failure kind.
        messages().message(QStringLiteral("HTML作成で失敗がありました。ファイル複製 %1 件、MP3変換 %2 件、ページ作成 %3 件")
                               .arg(outcome.failedCopies)
                               .arg(outcome.failedConversions)
                               .arg(outcome.failedPages));
    }
    // A close asked for during the run is carried out now, after the window's state has been
    // restored.
    if (closePending_) {
        closePending_ = false;
        forms().unload<FormMakeHTML>();
    }
}

} // namespace vt
