/*
 * Drives the style window for one style kind at a time. showStyleWindow shows it and calls
 * prepareFor, which stores the kind word in program state; every later button reads the kind back
 * through presetKind and styleKindOf, so the window keeps no kind of its own. The font, colour and
 * reset handlers change the settings record in memory and push the change to the kind's windows
 * through the applyStyle helpers. Save-as writes one preset line to a named file, and exit writes
 * the whole record before unloading.
 */
#include "apps/FormSetFontAndColor.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "apps/FormEdit2.h"
#include "apps/StyleTargets.h"
#include "core/CommandVocabulary.h"
#include "core/PathText.h"
#include "core/SettingsFiles.h"
#include "core/SettingsRecord.h"
#include "core/TextFiles.h"
#include "engine/FormCommandConbo.h"
#include "platform/ControlFactory.h"
#include "platform/Controls.h"
#include "platform/ProgramStates.h"
#include "platform/Services.h"
#include "platform/Values.h"
#include "ports/MainWindowPort.h"
#include "ports/Ports.h"
#include "ports/StyledWindows.h"

namespace vt {
namespace {

// Layout in twips.
constexpr int kMargin = 120;
constexpr int kLabelWidth = 1200;
constexpr int kButtonWidth = 1800;
constexpr int kRowHeight = 405;
constexpr int kRowStep = 525;
// Three margins (left, the gap between label and button, and right) plus both widths: 360 + 1200 +
// 1800 = 3360 twips.
constexpr int kWindowWidth = kMargin * 3 + kLabelWidth + kButtonWidth;

// The face shown on the font button after a reset, whatever the kind's built-in values are.
const QString kBuiltInFont = QStringLiteral("MS UI Gothic");
const QString kBuiltInSize = QStringLiteral("9");

StyleKind currentKind()
{
    return styleKindOf(presetKind());
}

void showFace(QPushButton* button, const QString& colour)
{
    // A colour text that does not parse leaves the button face as it was.
    const QColor c = colourFromText(colour);
    if (c.isValid())
        setBackColor(button, colourToBgr(c));
}

// Empty tag type that keys the kind word in the program-state store, so the word lives outside any
// window instance.
struct PresetKindKey {};

QString& kindInForce()
{
    return programStates().get<PresetKindKey, QString>();
}

} // namespace

QString presetKind()
{
    return kindInForce();
}

void setPresetKind(const QString& kind)
{
    kindInForce() = kind;
}

FormSetFontAndColor::FormSetFontAndColor() : Form(QString::fromLatin1(kFormName))
{
    setWindowFlag(Qt::Tool);
    setWindowTitle(QStringLiteral("ﾌｫﾝﾄと色の指定"));

    Label3 = controls::label(this, "Label3", QStringLiteral("ﾌｫﾝﾄ"));
    CommandFont = controls::button(this, "CommandFont", QStringLiteral("ﾌｫﾝﾄ"));
    Label2 = controls::label(this, "Label2", QStringLiteral("背景色"));
    CommandBackColor = controls::button(this, "CommandBackColor", QString());
    Label1 = controls::label(this, "Label1", QStringLiteral("文字の色"));
    CommandForeColor = controls::button(this, "CommandForeColor", QString());
    CommandReset = controls::button(this, "CommandReset", QStringLiteral("設定ｸﾘｱ"));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    CommandSaveAs = controls::button(this, "CommandSaveAs", QStringLiteral("名前を付けて記憶"));
    CommandExit = controls::button(this, "CommandExit", QStringLiteral("終了"));

    // Buttons start after the left margin, the label column and the gap: 120 * 2 + 1200 = 1440
    // twips.
    const int buttonLeft = kMargin * 2 + kLabelWidth;
    int top = kMargin;
    // The three label and button rows move down by kRowStep, which leaves 120 twips between rows
    // 405 twips high.
    for (auto [label, button] : {std::pair<QLabel*, QPushButton*>{Label3, CommandFont}, {Label2, CommandBackColor},
                                 {Label1, CommandForeColor}}) {
        moveTwips(label, kMargin, top, kLabelWidth, kRowHeight);
        moveTwips(button, buttonLeft, top, kButtonWidth, kRowHeight);
        top += kRowStep;
    }
    moveTwips(CommandReset, buttonLeft, top, kButtonWidth, kRowHeight);
    top += kRowStep;
    moveTwips(Combo1, kMargin, top, kLabelWidth + kMargin + kButtonWidth, kRowHeight);
    top += kRowStep;
    moveTwips(CommandSaveAs, buttonLeft, top, kButtonWidth, kRowHeight);
    top += kRowStep;
    moveTwips(CommandExit, buttonLeft, top, kButtonWidth, kRowHeight);
    top += kRowStep;
    // top has already moved one step past the exit button, so the height ends with that gap plus
    // one margin.
    setFixedSize(twipsToPixels(kWindowWidth), twipsToPixels(top + kMargin));

    connect(CommandFont, &QPushButton::clicked, this, [this] { CommandFont_Click(); });
    connect(CommandBackColor, &QPushButton::clicked, this, [this] { CommandBackColor_Click(); });
    connect(CommandForeColor, &QPushButton::clicked, this, [this] { CommandForeColor_Click(); });
    connect(CommandReset, &QPushButton::clicked, this, [this] { CommandReset_Click(); });
    connect(CommandSaveAs, &QPushButton::clicked, this, [this] { CommandSaveAs_Click(); });
    connect(CommandExit, &QPushButton::clicked, this, [this] { CommandExit_Click(); });
}

void FormSetFontAndColor::Form_Load()
{
    // Stored fields are fixed-width and padded, so the name is trimmed first; an empty name leaves
    // the list's font alone.
    const QString name = TrimFixStr(DirecData().CommentFontName);
    if (!name.isEmpty())
        applyFontTexts(Combo1, name, QString());
}

void FormSetFontAndColor::prepareFor(StyleKind kind)
{
    // Only the picture background lacks a font and a text colour, so its font row and text-colour
    // row are hidden; the back colour row always stays.
    const bool hasFont = kind != StyleKind::PictBack;
    for (QWidget* control : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label3),
                             static_cast<QWidget*>(CommandFont), static_cast<QWidget*>(CommandForeColor)})
        control->setVisible(hasFont);

    const StyleValues values = recordStyle(DirecData(), kind);
    if (hasFont)
        applyFontTexts(CommandFont, values.fontName, values.fontSize);
    showFace(CommandBackColor, values.backColour);
    if (hasFont)
        showFace(CommandForeColor, values.foreColour);

    // The kind word is stored here, before any handler runs, and the handlers read it back through
    // currentKind.
    setPresetKind(styleKindWord(kind));

    // A kind without a first preset slot gets no name list and no saving. Otherwise the list holds
    // the command words of five consecutive slots: with a first slot of 10, slots 10 to 14.
    const std::optional<int> firstSlot = firstPresetSlot(kind);
    Combo1->setVisible(firstSlot.has_value());
    CommandSaveAs->setEnabled(firstSlot.has_value());
    if (firstSlot) {
        Combo1->clear();
        for (int slot = *firstSlot; slot < *firstSlot + 5; ++slot)
            Combo1->addItem(commandWord(slot));
        Combo1->setCurrentIndex(0);
    }

    // For the comment, the window is raised and the command combo also takes the comment font.
    if (kind == StyleKind::Comment) {
        raise();
        applyFontTexts(forms().get<FormCommandConbo>().ComboCommandList, values.fontName, QString());
    }
}

void FormSetFontAndColor::CommandFont_Click()
{
    const StyleKind kind = currentKind();
    const StyleFields fields = styleFields(DirecData(), kind);
    QString name;
    QString size;
    // A kind with no font field skips the dialog, and the font button then receives empty name and
    // size texts.
    if (fields.fontName) {
        QFont initial = CommandFont->font();
        const QString storedName = TrimFixStr(*fields.fontName);
        if (!storedName.isEmpty())
            initial.setFamily(installedFontFamily(storedName));
        // A stored size of zero or less keeps the button's own point size as the dialog's start.
        const double storedSize = Val(TrimFixStr(*fields.fontSize));
        if (storedSize > 0)
            initial.setPointSizeF(storedSize);
        const std::optional<QFont> chosen = dialogs().chooseFont(this, initial);
        if (!chosen)
            return;
        name = chosen->family().trimmed();
        size = fontSizeText(chosen->pointSizeF());
        // The whole style is read back and stored again, so only the font name and size change.
        StyleValues values = recordStyle(DirecData(), kind);
        values.fontName = name;
        values.fontSize = size;
        storeStyle(DirecData(), kind, values);
        applyStyleFont(kind, name, size);
        if (kind == StyleKind::Comment)
            applyFontTexts(Combo1, name, QString());
    }
    applyFontTexts(CommandFont, name, size);
    applyProgressWindowFont();
}

void FormSetFontAndColor::pickColour(bool back)
{
    const StyleKind kind = currentKind();
    const StyleFields fields = styleFields(DirecData(), kind);
    // The kind decides which field pointers exist; a missing field returns before any dialog
    // opens.
    QString* field = back ? fields.backColour : fields.foreColour;
    if (!field)
        return;
    // The stored text is cleaned and written back padded to the field width, even when the dialog
    // is then cancelled.
    QString stored = *field;
    TrimCrLfNull(stored);
    *field = fixedText(stored, kStyleFieldWidth);
    // A blank or unparsable stored colour opens the dialog on white.
    const QColor initial = stored.trimmed().isEmpty() ? QColor() : colourFromText(stored);
    const std::optional<QColor> chosen = dialogs().chooseColour(this, initial.isValid() ? initial : QColor(Qt::white));
    if (!chosen)
        return;
    // Colours are stored as a decimal BGR number, the same text that the windows and the button
    // face receive.
    const QString value = QString::number(colourToBgr(*chosen));
    *field = fixedText(value, kStyleFieldWidth);
    if (back)
        applyStyleBack(kind, value);
    else
        applyStyleFore(kind, value);
    showFace(back ? CommandBackColor : CommandForeColor, value);
}

void FormSetFontAndColor::CommandBackColor_Click()
{
    pickColour(true);
}

void FormSetFontAndColor::CommandForeColor_Click()
{
    pickColour(false);
}

void FormSetFontAndColor::CommandReset_Click()
{
    const StyleKind kind = currentKind();
    const StyleValues values = builtInStyle(kind);
    // StyleKind::None resets nothing, but still beeps and gives the font button the built-in face.
    if (kind != StyleKind::None) {
        storeStyle(DirecData(), kind, values);
        applyStyleFont(kind, values.fontName, values.fontSize);
        applyStyleBack(kind, values.backColour);
        applyStyleFore(kind, values.foreColour);
        if (kind == StyleKind::Comment) {
            applyFontTexts(Combo1, values.fontName, QString());
            // The sample shows yellow, as the stamping window does after a reset; the
            // comment window itself keeps the stored colour.
            setBackColor(CommandBackColor, kYellow);
            if (CommentStampStyle* stamp = portIfLoaded<CommentStampStyle>())
                stamp->restyleBack(StyleKind::Comment, kYellow);
        } else {
            showFace(CommandBackColor, values.backColour);
        }
        if (kind != StyleKind::PictBack)
            showFace(CommandForeColor, values.foreColour);
    }
    BeepLong();
    applyFontTexts(CommandFont, kBuiltInFont, kBuiltInSize);
    applyProgressWindowFont();
}

void FormSetFontAndColor::CommandSaveAs_Click()
{
    const QString name = Combo1->currentText().trimmed();
    // presetNameProblem returns the message for a name it rejects; nothing is written in that
    // case.
    if (const std::optional<QString> problem = presetNameProblem(name)) {
        messages().message(*problem);
        return;
    }
    const QString line = presetLine(DirecData(), currentKind());
    // The data folder must exist before the preset file is written. A failed write shows the .dat
    // path built from the name.
    EnsureDataFolder();
    if (!writePresetFile(name, line)) {
        messages().message(QStringLiteral("「%1」を記憶できませんでした。\r\n%2")
                               .arg(name, dataFilePath(name + QStringLiteral(".dat"))));
        return;
    }
    BeepLong();
}

void FormSetFontAndColor::CommandExit_Click()
{
    EnsureDataFolder();
    // A failed write is accepted only after the settings have been cleared; otherwise the window
    // stays open and shows the record's path.
    if (!WriteDirecData() && !settingsCleared()) {
        messages().message(QStringLiteral("設定を保存できませんでした。\r\n%1").arg(DirecDataPath()));
        return;
    }
    forms().unload<FormSetFontAndColor>();
}

FormSetFontAndColor& showStyleWindow(StyleKind kind)
{
    FormSetFontAndColor& style = forms().get<FormSetFontAndColor>();
    // A window owned by a hidden one would not come to the front: the main window
    // stands in for the panel while the panel is not shown.
    QWidget* owner = forms().ifLoaded<FormEdit2>();
    // The panel owns the window only while it is loaded and visible; otherwise the main window
    // owns it, or nothing does when the main window is not loaded.
    if (!owner || !owner->isVisible()) {
        MainWindowPort* main = portIfLoaded<MainWindowPort>();
        owner = main ? main->widget() : nullptr;
    }
    style.showOwned(owner);
    style.prepareFor(kind);
    return style;
}

} // namespace vt
