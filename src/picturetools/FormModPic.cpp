/*
 * Runs the drawing palette window that sits beside the main picture: it arms one action at a time
 * (drawing with the chosen tool, flood filling, or picking a line or fill colour) by turning that
 * action's button green and resetting the faces of the others. The current line colour, fill
 * colour and palette squares exist only as the back colours of labels, so every read and write of
 * a colour goes through the BGR back colour of a control. Form_Load reads the saved settings into
 * the controls and switches the drawing picture to pixels. Form_Unload writes the settings back
 * and restores the picture's colours and twips unit. Committing a drawing is left to
 * FormSaveImage::SaveKariPic.
 */
#include "picturetools/FormModPic.h"

#include <cmath>

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "core/PathText.h"
#include "core/PictureStore.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "picturetools/FormSaveImage.h"
#include "platform/ControlFactory.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"
#include "platform/Services.h"
#include "platform/Values.h"
#include "ports/MainPicturePort.h"
#include "ports/Ports.h"

namespace vt {
namespace {


// Nine BGR values used for both rows of palette squares, chosen with index % 9.
constexpr std::uint32_t kDefaultSwatches[9] = {0xFF, 0x80FF, 0xFFFF, 0xFF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0, 0xFFFFFF};

// Double clicks on a palette square; its click comes from the release before.
class SquareDoubleClick : public QObject {
public:
    // The filter is parented to the label, so it is deleted with the label and needs no owner of
    // its own.
    SquareDoubleClick(QLabel* target, std::function<void()> onDoubleClick)
        : QObject(target), onDoubleClick_(std::move(onDoubleClick))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            onDoubleClick_();
        // Returning false lets the label still receive the event after the callback runs.
        return false;
    }

private:
    std::function<void()> onDoubleClick_;
};

QRadioButton* option(QWidget* parent, const char* name, const QString& caption, int left, int top, int width)
{
    // 285 is the fixed height in twips shared by every option button on the palette.
    return placedControl<QRadioButton>(parent, name, caption, left, top, width, 285);
}

QPushButton* paletteButton(QWidget* parent, const char* name, const QString& caption, int left, int top, int width)
{
    QPushButton* b = controls::button(parent, name, caption);
    moveTwips(b, left, top, width, 330);
    setBackColor(b, kButtonFace);
    return b;
}

// The square holds its colour only as its back colour, which colourOf reads back later.
QLabel* colourSquare(QWidget* parent, const char* name, std::uint32_t colour, int left, int top, int size)
{
    QLabel* l = controls::label(parent, name, QString());
    l->setFrameShape(QFrame::Box);
    moveTwips(l, left, top, size, size);
    setBackColor(l, colour);
    return l;
}

QComboBox* numberCombo(QWidget* parent, const char* name, int last, const QString& initial, bool editable)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    // Items run from "1" to last. When editable is false, setCurrentText only takes effect if the
    // text matches one of these items.
    for (int n = 1; n <= last; ++n)
        c->addItem(QString::number(n));
    c->setCurrentText(initial);
    return c;
}

QColor colourOf(const QWidget* control)
{
    return colourFromBgr(backColor(control));
}

// A stored colour text, trimmed in its field too; invalid when it is no number.
QColor storedColour(QString& field)
{
    field = TrimFixStr(field);
    bool isNumber = false;
    const qlonglong value = field.toLongLong(&isNumber);
    if (!isNumber || value < 0 || value > 0xFFFFFF)
        return {};
    return colourFromBgr(static_cast<std::uint32_t>(value));
}

// Writes the colour as a decimal BGR number, the same form that storedColour parses, so a saved
// colour loads back unchanged.
QString decimalText(const QColor& colour)
{
    return QString::number(colourToBgr(colour));
}

PictureBox& mainPicture()
{
    return port<MainPicturePort>().drawingPicture();
}

} // namespace

QColor defaultSwatch(int index)
{
    // The index wraps over the nine entries, so index 12 gives entry 3. The index must not be
    // negative.
    return colourFromBgr(kDefaultSwatches[index % 9]);
}

FormModPic::FormModPic() : Form(QString::fromLatin1(kFormName))
{
    setWindowTitle(QStringLiteral("作図"));
    setWindowFlag(Qt::Tool);

    OptionSplineOpen = option(this, "OptionSplineOpen", QStringLiteral("曲線(ｵｰﾌﾟﾝ)"), 60, 60, 1500);
    OptionSplineClose = option(this, "OptionSplineClose", QStringLiteral("曲線(ｸﾛｰｽﾞ)"), 1620, 60, 1500);
    OptionCir = option(this, "OptionCir", QStringLiteral("円"), 60, 360, 700);
    OptionLine = option(this, "OptionLine", QStringLiteral("直線"), 800, 360, 800);
    OptionPen = option(this, "OptionPen", QStringLiteral("ペン"), 1620, 360, 800);
    auto* tools = new QButtonGroup(this);
    for (QRadioButton* o : {OptionSplineOpen, OptionSplineClose, OptionCir, OptionLine, OptionPen})
        tools->addButton(o);
    OptionSplineOpen->setChecked(true);

    CommandStartDrawLine = paletteButton(this, "CommandStartDrawLine", QStringLiteral("線作成開始"), 60, 700, 1200);
    CommandDoSpline = paletteButton(this, "CommandDoSpline", QStringLiteral("仮OK"), 1320, 700, 800);
    CommandStopDrawLine = paletteButton(this, "CommandStopDrawLine", QStringLiteral("OK"), 2180, 700, 800);

    moveTwips(controls::label(this, "LabelLineSize", QStringLiteral("線の太さ")), 60, 1110, 900, 285);
    ComboLineSize = numberCombo(this, "ComboLineSize", 9, QStringLiteral("1"), true);
    moveTwips(ComboLineSize, 960, 1080, 700, 330);
    moveTwips(controls::label(this, "LabelRound", QStringLiteral("曲線丸め係数")), 1740, 1110, 1200, 285);
    // The order is chosen from its list: the basis recursion costs 2^(order-1) per
    // value, and no order outside 1 to 7 draws a useful curve.
    ComboMarumeKeisuu = numberCombo(this, "ComboMarumeKeisuu", 7, QStringLiteral("3"), false);
    moveTwips(ComboMarumeKeisuu, 2940, 1080, 700, 330);

    moveTwips(controls::label(this, "LabelLineTitle", QStringLiteral("指定色")), 60, 1530, 700, 285);
    LabelLineColor = colourSquare(this, "LabelLineColor", 0, 780, 1500, 360);
    CommandPickColLine = paletteButton(this, "CommandPickColLine", QStringLiteral("抽出"), 1200, 1500, 600);
    CommandHelpBlue = paletteButton(this, "CommandHelpBlue", QStringLiteral("?"), 3300, 1500, 360);
    setBackColor(CommandHelpBlue, kLightGrey);

    OptionWakunaiChikan = option(this, "OptionWakunaiChikan", QStringLiteral("指定色で囲まれた範囲を塗る"), 60, 2340, 3600);
    OptionIroChikan = option(this, "OptionIroChikan", QStringLiteral("指定色の部分を置換する"), 60, 2640, 3600);
    auto* fills = new QButtonGroup(this);
    fills->addButton(OptionWakunaiChikan);
    fills->addButton(OptionIroChikan);
    OptionWakunaiChikan->setChecked(true);
    CommandStartPaintColor = paletteButton(this, "CommandStartPaintColor", QStringLiteral("塗りつぶし開始"), 60, 2980, 1500);
    CommandStopDrawPaint = paletteButton(this, "CommandStopDrawPaint", QStringLiteral("OK"), 1620, 2980, 800);

    moveTwips(controls::label(this, "LabelFillTitle", QStringLiteral("塗るつぶしに使う色")), 60, 3430, 1800, 285);
    LabelPastColor = colourSquare(this, "LabelPastColor", kGreen, 1860, 3400, 360);
    CommandPickColFill = paletteButton(this, "CommandPickColFill", QStringLiteral("抽出"), 2280, 3400, 600);

    // Squares 0 to 8 form the line-colour row at top 1920, and squares 9 to 17 form the fill row
    // at top 3820. The column is i % 9, so square 10 sits at left 60 + 1 * 330 = 390.
    for (int i = 0; i < kSwatches; ++i) {
        const int row = i < 9 ? 1920 : 3820;
        const QByteArray name = "LabelColSel" + QByteArray::number(i);
        LabelColSel[i] = colourSquare(this, name.constData(), kDefaultSwatches[i % 9], 60 + (i % 9) * 330, row, 300);
        new controls::LabelClick(LabelColSel[i], [this, i] { LabelColSel_Click(i); });
        new SquareDoubleClick(LabelColSel[i], [this, i] { LabelColSel_DblClick(i); });
    }
    // LabelResetCol is placed at exactly the same rectangle as Shape1 and is created after it, so
    // the label is stacked above the frame and receives its clicks.
    auto* shape = controls::frame(this, "Shape1", QFrame::Box);
    moveTwips(shape, 3060, 3820, 600, 300);
    setBackColor(shape, 0xC0FFFF);
    LabelResetCol = controls::label(this, "LabelResetCol", QStringLiteral("初期色"));
    moveTwips(LabelResetCol, 3060, 3820, 600, 300);
    resize(twipsToPixels(3780), twipsToPixels(4260));

    connect(OptionPen, &QRadioButton::clicked, this, [this] { OptionPen_Click(); });
    connect(OptionLine, &QRadioButton::clicked, this, [this] { OptionLine_Click(); });
    connect(OptionCir, &QRadioButton::clicked, this, [this] { OptionCir_Click(); });
    connect(OptionSplineOpen, &QRadioButton::clicked, this, [this] { OptionSplineOpen_Click(); });
    connect(OptionSplineClose, &QRadioButton::clicked, this, [this] { OptionSplineClose_Click(); });
    connect(CommandStartDrawLine, &QPushButton::clicked, this, [this] { CommandStartDrawLine_Click(); });
    connect(CommandDoSpline, &QPushButton::clicked, this, [this] { CommandDoSpline_Click(); });
    connect(CommandStopDrawLine, &QPushButton::clicked, this, [this] { CommandStopDrawLine_Click(); });
    connect(CommandStartPaintColor, &QPushButton::clicked, this, [this] { CommandStartPaintColor_Click(); });
    connect(CommandStopDrawPaint, &QPushButton::clicked, this, [this] { CommandStopDrawPaint_Click(); });
    connect(CommandPickColLine, &QPushButton::clicked, this, [this] { CommandPickColLine_Click(); });
    connect(CommandPickColFill, &QPushButton::clicked, this, [this] { CommandPickColFill_Click(); });
    connect(CommandHelpBlue, &QPushButton::clicked, this, [this] { CommandHelpBlue_Click(); });
    new controls::LabelClick(LabelLineColor, [this] { LabelLineColor_Click(); });
    new controls::LabelClick(LabelPastColor, [this] { LabelPastColor_Click(); });
    new controls::LabelClick(LabelResetCol, [this] { LabelResetCol_Click(); });
}

void FormModPic::Form_Load()
{
    PictureBox& picture = mainPicture();
    // These colours are saved before any tool can change them, so Form_Unload can give them back.
    savedPictBackColor_ = picture.backColor();
    savedPictForeColor_ = picture.canvas().foreColor;

    SettingsRecord& record = DirecData();
    placeAtStoredPosition(*this, record.ModPicLeft, record.ModPicTop);
    // A stored 0 for the curve order or the line width means the value is unset or unreadable, and
    // is replaced by the default that the combo shows.
    if (record.ModPicCurveRound == 0)
        record.ModPicCurveRound = 3;
    if (record.ModPicLineWidth == 0)
        record.ModPicLineWidth = 1;
    // An invalid stored colour leaves the constructor's colour in place: 0 for the line and kGreen
    // for the fill.
    if (const QColor c = storedColour(record.ModPicLineColor); c.isValid())
        setLineColour(c);
    if (const QColor c = storedColour(record.ModPicFillColor); c.isValid())
        setFillColour(c);
    // ComboMarumeKeisuu is not editable, so a stored order outside 1 to 7 does not match an item
    // and does not become its text.
    ComboMarumeKeisuu->setCurrentText(QString::number(record.ModPicCurveRound));
    ComboLineSize->setCurrentText(QString::number(record.ModPicLineWidth));

    picture.canvas().scaleUnit = ScaleUnit::Pixels;
    LoadPalette();
    forms().get<FormSaveImage>().prepareToolPicture();
}

void FormModPic::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
    MainPicturePort* main = portIfLoaded<MainPicturePort>();
    if (main) {
        // The picture work is done only while the main picture window is loaded. Each of its steps
        // is skipped during application shutdown.
        main->setPictureToolColour(PictureTool::ModPic, kGrey);
        // A drawing still on the visible picture is committed before the unit and colours are
        // reset.
        if (!main->drawingPicture().isHidden())
            forms().get<FormSaveImage>().SaveKariPic();
        main->drawingPicture().canvas().scaleUnit = ScaleUnit::Twips;
    }
    SettingsRecord& record = DirecData();
    // Positions are kept in twips as 16-bit fields and go through assignInt16.
    assignInt16(record.ModPicLeft, pixelsToTwips(x()));
    assignInt16(record.ModPicTop, pixelsToTwips(y()));
    record.ModPicLineColor = decimalText(lineColour());
    record.ModPicFillColor = decimalText(fillColour());
    // A text that is no number is kept as 0, which the next load turns into the default.
    std::int16_t order = 0;
    if (!assignInt16(order, Val(ComboMarumeKeisuu->currentText())))
        order = 0;
    record.ModPicCurveRound = order;
    std::int16_t width = 0;
    if (!assignInt16(width, Val(ComboLineSize->currentText())))
        width = 0;
    record.ModPicLineWidth = width;
    for (int i = 0; i < kSwatches; ++i)
        record.SwatchColor[i] = decimalText(colourOf(LabelColSel[i]));
    if (main) {
        // The line and circle tools change both colours while they draw.
        main->drawingPicture().canvas().foreColor = savedPictForeColor_;
        main->drawingPicture().setBackColor(savedPictBackColor_);
    }
}

// Each square whose stored text is a valid colour takes that colour; any other square keeps the
// colour it already has.
void FormModPic::LoadPalette()
{
    SettingsRecord& record = DirecData();
    for (int i = 0; i < kSwatches; ++i) {
        if (const QColor c = storedColour(record.SwatchColor[i]); c.isValid())
            setBackColor(LabelColSel[i], colourToBgr(c));
    }
    // If both the first and the last square read 0xFFFFFF, which is how a palette with nothing
    // usable stored can look, the whole palette returns to the defaults.
    if (backColor(LabelColSel[0]) == 0xFFFFFF && backColor(LabelColSel[kSwatches - 1]) == 0xFFFFFF)
        resetPalette();
}

void FormModPic::resetPalette()
{
    for (int i = 0; i < kSwatches; ++i)
        setBackColor(LabelColSel[i], kDefaultSwatches[i % 9]);
}

void FormModPic::idleOthers(QPushButton* keep)
{
    // This list covers the four arming buttons and the two OK buttons, but not CommandDoSpline.
    // Whichever button is kept decides the single armed action.
    for (QPushButton* b : {CommandStartDrawLine, CommandStopDrawLine, CommandStartPaintColor, CommandStopDrawPaint,
                           CommandPickColLine, CommandPickColFill}) {
        if (b != keep)
            setBackColor(b, kButtonFace);
    }
}

// Arms drawing by turning the button green, which is the only thing drawingArmed checks. The
// yellow face is a 300 ms flash shown before arming.
void FormModPic::CommandStartDrawLine_Click()
{
    PictureCanvas& canvas = mainPicture().canvas();
    canvas.scaleUnit = ScaleUnit::Pixels;
    // fillStyle 1 is used while drawing, and CommandStartPaintColor_Click sets it to 0 for
    // filling.
    canvas.drawMode = DrawMode::CopyPen;
    canvas.fillStyle = 1;
    setBackColor(CommandStartDrawLine, kYellow);
    WaitTime(300);
    setBackColor(CommandStartDrawLine, kGreen);
    idleOthers(CommandStartDrawLine);
    // Both buttons are disabled first. A pen, line or circle enables OK at once. A curve keeps
    // both disabled while MakeNewLine starts a fresh point list.
    CommandStopDrawLine->setEnabled(false);
    CommandDoSpline->setEnabled(false);
    if (curveTool())
        port<MainPicturePort>().MakeNewLine();
    else
        CommandStopDrawLine->setEnabled(true);
}

void FormModPic::OptionPen_Click()
{
    OptionCir_Click();
}

void FormModPic::OptionLine_Click()
{
    OptionCir_Click();
}

void FormModPic::OptionCir_Click()
{
    // These settings are replaced by CommandStartDrawLine_Click, which decides both buttons' final
    // state from the tool that is now checked.
    CommandStopDrawLine->setEnabled(true);
    CommandDoSpline->setEnabled(false);
    CommandStartDrawLine_Click();
}

void FormModPic::OptionSplineOpen_Click()
{
    CommandStopDrawLine->setEnabled(false);
    CommandDoSpline->setEnabled(false);
    CommandStartDrawLine_Click();
}

void FormModPic::OptionSplineClose_Click()
{
    OptionSplineOpen_Click();
}

// For curves this draws the preview in "ALL" mode and then enables OK. OK is enabled even when the
// tool is not a curve.
void FormModPic::CommandDoSpline_Click()
{
    if (curveTool()) {
        drawCurve(QStringLiteral("ALL"));
    }
    CommandStopDrawLine->setEnabled(true);
}

void FormModPic::drawCurve(const QString& mode)
{
    MainPicturePort& main = port<MainPicturePort>();
    // The earlier preview is cleared first, so that only the curve drawn now stays over the
    // picture.
    main.drawingPicture().canvas().clearDrawings();
    if (OptionSplineClose->isChecked())
        main.WriteCurve2(mode);
    else
        main.WriteCurve(mode);
}

// For a curve, this redraws it in "LINEONLY" mode, then saves the picture through SaveKariPic,
// then re-arms. Re-arming a curve tool starts a new line, so the next points begin a separate
// curve.
void FormModPic::CommandStopDrawLine_Click()
{
    if (curveTool()) {
        drawCurve(QStringLiteral("LINEONLY"));
    }
    forms().get<FormSaveImage>().SaveKariPic();
    CommandStartDrawLine_Click();
    WaitTime(100);
}

void FormModPic::CommandStartPaintColor_Click()
{
    PictureCanvas& canvas = mainPicture().canvas();
    canvas.scaleUnit = ScaleUnit::Pixels;
    // The fill colour is copied into the canvas when filling is armed. A later change to the fill
    // colour reaches the canvas only through this method again, which is why the fill-colour
    // handlers call it.
    canvas.fillColor = fillColour();
    // fillStyle 0 is used for filling, where drawing uses 1.
    canvas.fillStyle = 0;
    setBackColor(CommandStartPaintColor, kGreen);
    idleOthers(CommandStartPaintColor);
}

// Commits the filled picture and keeps filling armed, using the same fill colour.
void FormModPic::CommandStopDrawPaint_Click()
{
    forms().get<FormSaveImage>().SaveKariPic();
    CommandStartPaintColor_Click();
}

void FormModPic::CommandPickColLine_Click()
{
    setBackColor(CommandPickColLine, kGreen);
    idleOthers(CommandPickColLine);
}

void FormModPic::CommandPickColFill_Click()
{
    setBackColor(CommandPickColFill, kGreen);
    idleOthers(CommandPickColFill);
}

// Squares 0 to 8 set the line colour and squares 9 to 17 set the fill colour. For example, index 4
// sets the line colour and index 12 sets the fill colour and re-arms filling. The chosen pick
// button's face turns light grey. Any index outside 0 to 17 is ignored.
void FormModPic::LabelColSel_Click(int index)
{
    if (index < 0 || index >= kSwatches)
        return;
    const QColor colour = colourOf(LabelColSel[index]);
    if (index < 9) {
        setLineColour(colour);
        setBackColor(CommandPickColLine, kLightGrey);
    } else {
        setFillColour(colour);
        setBackColor(CommandPickColFill, kLightGrey);
        CommandStartPaintColor_Click();
    }
    // Writes the square's own colour back to its settings entry.
    DirecData().SwatchColor[index] = decimalText(colour);
}

std::optional<QColor> FormModPic::chooseColour(const QColor& initial)
{
    return dialogs().chooseColour(this, initial);
}

// A double click first delivers the click before it, so LabelColSel_Click has already applied the
// square's old colour by the time the chooser opens. A cancelled or invalid choice changes
// nothing.
void FormModPic::LabelColSel_DblClick(int index)
{
    if (index < 0 || index >= kSwatches)
        return;
    const std::optional<QColor> chosen = chooseColour(colourOf(LabelColSel[index]));
    if (!chosen || !chosen->isValid())
        return;
    setBackColor(LabelColSel[index], colourToBgr(*chosen));
    DirecData().SwatchColor[index] = decimalText(*chosen);
}

void FormModPic::LabelLineColor_Click()
{
    // Both colour labels store a new choice straight away, so the choice survives even if the
    // window is not closed normally.
    const std::optional<QColor> chosen = chooseColour(lineColour());
    if (!chosen || !chosen->isValid())
        return;
    setLineColour(*chosen);
    DirecData().ModPicLineColor = decimalText(*chosen);
}

void FormModPic::LabelPastColor_Click()
{
    const std::optional<QColor> chosen = chooseColour(fillColour());
    if (!chosen || !chosen->isValid())
        return;
    setFillColour(*chosen);
    DirecData().ModPicFillColor = decimalText(*chosen);
    CommandStartPaintColor_Click();
}

void FormModPic::LabelResetCol_Click()
{
    resetPalette();
}

void FormModPic::CommandHelpBlue_Click()
{
    const QString text = QStringLiteral("曲線の作図はｽﾌﾟﾗｲﾝ計算しますので、滑らかな線を書けます。\r\n"
                                        "[仮OK]をｸﾘｯｸしてから、形状を変形させることができます。\r\n"
                                        "[OK]をｸﾘｯｸすると、現在の表示画像を仮画像として記憶します。\r\n"
                                        "\r\n"
                                        "指定色は大きい四角をｸﾘｯｸするか、小さい四角をﾀﾞﾌﾞﾙｸﾘｯｸすると、新しい色を選択できます。\r\n"
                                        "また、[抽出]というｺﾏﾝﾄﾞﾎﾞﾀﾝをｸﾘｯｸして画像から色の選択ができます。\r\n"
                                        "\r\n"
                                        "注意：[OK]をｸﾘｯｸした時点で画像が保存され、後で呼び出すことができます。");
    messages().message(text);
}

// Only CommandStartDrawLine_Click gives this button its green face, and idleOthers takes it away,
// so arming any other action disarms drawing.
bool FormModPic::drawingArmed() const
{
    return backColor(CommandStartDrawLine) == kGreen;
}

bool FormModPic::curveTool() const
{
    return OptionSplineOpen->isChecked() || OptionSplineClose->isChecked();
}

QColor FormModPic::lineColour() const
{
    return colourOf(LabelLineColor);
}

QColor FormModPic::fillColour() const
{
    return colourOf(LabelPastColor);
}

void FormModPic::setLineColour(const QColor& colour)
{
    setBackColor(LabelLineColor, colourToBgr(colour));
}

void FormModPic::setFillColour(const QColor& colour)
{
    setBackColor(LabelPastColor, colourToBgr(colour));
}

// Returns nothing for text that is not a number, for a value that assignInt16 refuses, and for
// anything below 1. For example, "2" gives 2, while "0" and "abc" give nothing.
std::optional<int> FormModPic::lineWidth() const
{
    bool isNumber = false;
    const double value = ComboLineSize->currentText().trimmed().toDouble(&isNumber);
    std::int16_t width = 0;
    if (!isNumber || !assignInt16(width, value) || width < 1)
        return std::nullopt;
    return width;
}

int FormModPic::curveOrder() const
{
    // The value is rounded to the nearest integer under the current rounding mode, so under the
    // default mode 2.5 gives 2.
    return static_cast<int>(std::nearbyint(Val(ComboMarumeKeisuu->currentText())));
}

} // namespace vt
