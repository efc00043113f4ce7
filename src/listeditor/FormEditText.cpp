// The list editor's controls, its start and its three ways out, the conversions
// between the list text and the table, and the language of the command words.

#include "listeditor/FormEditText.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/CommandVocabulary.h"
#include "core/FileOps.h"
#include "core/PathText.h"
#include "core/SettingsFiles.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/StopToken.h"
#include "core/TextFiles.h"
#include "corewindows/FormSetCommand.h"
#include "corewindows/HoverHelp.h"
#include "listeditor/EditorStandardText.h"
#include "platform/Controls.h"
#include "platform/PictureBox.h"
#include "platform/Values.h"
#include "ports/Ports.h"
#include "ports/SelectionListTextPort.h"

namespace vt {
namespace {

// The ASCII code of Esc, passed as the key code when the comment box hears the Escape key.
constexpr int kEsc = 27;

// The field lines from the top: presence box, caption, target option and the box.
constexpr int kLineTops[6] = {600, 990, 1380, 1770, 2160, 2550};
// From the second line down, each option button sits 30 twips below its line's top.
constexpr int kOptionTops[6] = {600, 1020, 1410, 1800, 2190, 2580};

// Creates a control owned by `parent`, gives it an object name, and places it in twips.
template <typename Control>
Control* box(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* control = new Control(parent);
    control->setObjectName(QString::fromLatin1(name));
    moveTwips(control, left, top, width, height);
    return control;
}

// A box outline that ignores the mouse, so clicks pass through it to the controls it surrounds.
QFrame* outline(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* frame = box<QFrame>(parent, name, left, top, width, height);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(2);
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    return frame;
}

} // namespace

// The controls are created before connectHandlers, which needs their pointers; the highlight timer
// ends the highlight when it fires.
FormEditText::FormEditText() : Form(QString::fromLatin1(kFormName))
{
    setWindowTitle(QStringLiteral(
        "( コメントに最後にあったものは[Ｅｓｃ]で呼び出せます。先にコメントのテキストをクリックしてください )"));
    moveTwips(this, 0, 0, 9720, 5640);
    Frame1 = box<QFrame>(this, "Frame1", 0, 0, 9720, 5640);
    setBackColor(Frame1, kGrey);
    createFieldLines();
    createButtons();
    connectHandlers();
    highlightTimer_ = clock().makeTimer([this] { endHighlight(); });
    // While the list text shows the view, whatever takes it as a list takes the
    // table's standard text.
    setEditorListTextSource([]() -> std::optional<QString> {
        const QString text = listEditor().standardText(blockWordsInForce());
        // An empty table is reported as no text rather than as an empty list.
        if (text.isEmpty())
            return std::nullopt;
        return text;
    });
}

void FormEditText::createFieldLines()
{
    QWidget* f = Frame1;
    placedControl<QLabel>(f, "LabelHave", QStringLiteral("有る項目"), 150, 300, 1000, 270);
    placedControl<QLabel>(f, "LabelChoose", QStringLiteral("選択"), 2520, 300, 600, 270);
    LabelYourPos = placedControl<QLabel>(f, "LabelYourPos", QStringLiteral("0"), 1150, 300, 500, 270);
    LabelYourPos->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label4 = placedControl<QLabel>(f, "Label4", QStringLiteral("/"), 1680, 300, 150, 270);
    LabelNom = placedControl<QLabel>(f, "LabelNom", QStringLiteral("0"), 1850, 300, 600, 270);

    const char* checkNames[6] = {"CheckMain", "CheckWith", "CheckComment", "CheckTextComment", "CheckDelay",
                                 "CheckOption"};
    const char* optionNames[6] = {"OptionSelectMain", "OptionSelectWith", "OptionSelectComment",
                                  "OptionSelectTextComment", "OptionSelectDelay", "OptionSelectOption"};
    const QString captions[6] = {QStringLiteral("主ﾌｧｲﾙ"), QStringLiteral("従ﾌｧｲﾙ"), QStringLiteral("ｺﾒﾝﾄ"),
                                 QStringLiteral("ﾌｧｲﾙｺﾒﾝﾄ"), QStringLiteral("待ち時間"),
                                 QStringLiteral("ｵﾌﾟｼｮﾝｺﾏﾝﾄﾞ")};
    std::array<QCheckBox*, 6> checks{};
    std::array<QRadioButton*, 6> options{};
    // Each of the six lines gets a presence box, a caption, an item label and a target option, all
    // at the same top from kLineTops; the arrays are then copied into the named members in that
    // line order.
    for (int i = 0; i < 6; ++i) {
        const auto at = static_cast<std::size_t>(i);
        checks[at] = placedControl<QCheckBox>(f, checkNames[i], QString(), 150, kLineTops[i], 300, 300);
        placedControl<QLabel>(f, "LabelField", captions[i], 500, kLineTops[i], 1800, 300);
        LabelItem[at] = placedControl<QLabel>(f, "LabelItem", QString(), 2370, kLineTops[i] - 60, 705, 345);
        setBackColor(LabelItem[at], kDarkYellow);
        // The colour is set on the palette, but with auto-fill off the label paints no background.
        LabelItem[at]->setAutoFillBackground(false);
        options[at] = placedControl<QRadioButton>(f, optionNames[i], QString(), 2640, kOptionTops[i], 300, 300);
        setBackColor(options[at], kGrey);
    }
    CheckMain = checks[0];
    CheckWith = checks[1];
    CheckComment = checks[2];
    CheckTextComment = checks[3];
    CheckDelay = checks[4];
    CheckOption = checks[5];
    OptionSelectMain = options[0];
    OptionSelectWith = options[1];
    OptionSelectComment = options[2];
    OptionSelectTextComment = options[3];
    OptionSelectDelay = options[4];
    OptionSelectOption = options[5];
    // Radio buttons with the same parent are exclusive, so checking this hidden one clears all six
    // visible target options.
    OptionNone = placedControl<QRadioButton>(f, "OptionNone", QString(), 0, 0, 10, 10);
    OptionNone->hide();

    TextFileName = box<QLineEdit>(f, "TextFileName", 3180, kLineTops[0], 5800, 330);
    TextSubFileName = box<QLineEdit>(f, "TextSubFileName", 3180, kLineTops[1], 5800, 330);
    TextText = box<QPlainTextEdit>(f, "TextText", 3180, kLineTops[2], 5800, 330);
    // Unlike the single-line boxes, the comment box can hold line breaks; it does not wrap and
    // shows no vertical bar in its one-line height.
    TextText->setLineWrapMode(QPlainTextEdit::NoWrap);
    TextText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TextCommentFileName = box<QLineEdit>(f, "TextCommentFileName", 3180, kLineTops[3], 5800, 330);
    TextWaitTime = box<QLineEdit>(f, "TextWaitTime", 3180, kLineTops[4], 2850, 330);
    ComboCommandList = box<QComboBox>(f, "ComboCommandList", 3180, kLineTops[5], 2850, 330);
    ComboCommandList->setEditable(true);
    // The command list is editable, but typed words are never added to its items.
    ComboCommandList->setInsertPolicy(QComboBox::NoInsert);
    CommandMainFileOpen = placedControl<QPushButton>(f, "CommandMainFileOpen", QStringLiteral("…"), 9050, kLineTops[0], 450, 330);
    CommandSab = placedControl<QPushButton>(f, "CommandSab", QStringLiteral("…"), 9050, kLineTops[1], 450, 330);
    CommandFileComment = placedControl<QPushButton>(f, "CommandFileComment", QStringLiteral("…"), 9050, kLineTops[3], 450, 330);

    Shape1[0] = outline(f, "Shape1", 3120, 510, 6465, 1575);
    Shape1[1] = outline(f, "Shape1", 3090, 2070, 2955, 855);
    for (QFrame* shape : Shape1) {
        setForeColor(shape, kDarkYellow);
        // Both outlines start hidden.
        shape->hide();
    }

    Picture1 = new PictureBox(f);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->hide();
    Picture2 = new PictureBox(f);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setBackColor(colourFromBgr(0xC0C0C0));
    moveTwips(Picture2, 150, 3000, 2685, 1965);
    TextBigger = box<QPlainTextEdit>(f, "TextBigger", 3000, 3000, 6500, 1965);
}

void FormEditText::createButtons()
{
    QWidget* f = Frame1;
    CommandCut = placedControl<QPushButton>(f, "CommandCut", QStringLiteral("ｶｯﾄ"), 3180, 180, 700, 330);
    CommandCopy = placedControl<QPushButton>(f, "CommandCopy", QStringLiteral("ｺﾋﾟｰ"), 3930, 180, 700, 330);
    CommandPast = placedControl<QPushButton>(f, "CommandPast", QStringLiteral("ﾍﾟｰｽﾄ"), 4680, 180, 700, 330);
    CommandAdd = placedControl<QPushButton>(f, "CommandAdd", QStringLiteral(" 追加 変更"), 5430, 180, 1000, 330);
    CommandInsertLine = placedControl<QPushButton>(f, "CommandInsertLine", QStringLiteral("行挿入"), 6480, 180, 800, 330);
    CommandRecover = placedControl<QPushButton>(f, "CommandRecover", QStringLiteral("復元"), 7330, 180, 700, 330);
    CommandUp = placedControl<QPushButton>(f, "CommandUp", QStringLiteral("▲"), 8130, 180, 420, 330);
    CommandDoun = placedControl<QPushButton>(f, "CommandDoun", QStringLiteral("▼"), 8580, 180, 420, 330);
    // Mouse tracking lets move events arrive without a pressed button, which eventFilter needs to
    // call these buttons' _MouseMove handlers.
    for (QPushButton* b : {CommandCut, CommandCopy, CommandPast, CommandAdd})
        b->setMouseTracking(true);

    CommandUpdate = placedControl<QPushButton>(f, "CommandUpdate", QStringLiteral("ｱｯﾌﾟﾃﾞｰﾄ"), 6180, 2160, 1300, 360);
    setBackColor(CommandUpdate, kDarkGreen);
    ShapeAllwaysUpdate = outline(f, "ShapeAllwaysUpdate", 7560, 2160, 1950, 360);
    CheckAllwaysUpdate =
        placedControl<QCheckBox>(f, "CheckAllwaysUpdate", QStringLiteral("常にｱｯﾌﾟﾃﾞｰﾄ"), 7590, 2190, 1890, 300);
    // It is checked before connectHandlers runs, so this first change does not call
    // CheckAllwaysUpdate_Click.
    CheckAllwaysUpdate->setChecked(true);
    setBackColor(CheckAllwaysUpdate, kDarkYellow);
    setForeColor(ShapeAllwaysUpdate, kDarkYellow);
    CheckEnglishCommand = placedControl<QCheckBox>(f, "CheckEnglishCommand", QStringLiteral("英語ｺﾏﾝﾄﾞ"), 6180, 2610, 1300, 300);
    CheckEnglishCommand->setMouseTracking(true);
    CommandSetCommand = placedControl<QPushButton>(f, "CommandSetCommand", QStringLiteral(" ｺﾏﾝﾄﾞ 設定"), 7560, 2580, 1300, 360);

    CommandStanderdText =
        placedControl<QPushButton>(f, "CommandStanderdText", QStringLiteral("標準ﾃｷｽﾄ変換"), 3000, 5100, 1700, 390);
    CommandEditOff = placedControl<QPushButton>(f, "CommandEditOff", QStringLiteral("ｴﾃﾞｨﾀｰｵﾌ"), 4800, 5100, 1400, 390);
    Command1 = placedControl<QPushButton>(f, "Command1", QStringLiteral("終了"), 8200, 5100, 1300, 390);
}

void FormEditText::connectHandlers()
{
    connect(CommandAdd, &QPushButton::clicked, this, [this] { CommandAdd_Click(); });
    connect(CommandCut, &QPushButton::clicked, this, [this] { CommandCut_Click(); });
    connect(CommandCopy, &QPushButton::clicked, this, [this] { CommandCopy_Click(); });
    connect(CommandPast, &QPushButton::clicked, this, [this] { CommandPast_Click(); });
    connect(CommandInsertLine, &QPushButton::clicked, this, [this] { CommandInsertLine_Click(); });
    connect(CommandRecover, &QPushButton::clicked, this, [this] { CommandRecover_Click(); });
    connect(CommandUp, &QPushButton::clicked, this, [this] { CommandUp_Click(); });
    connect(CommandDoun, &QPushButton::clicked, this, [this] { CommandDoun_Click(); });
    connect(CommandUpdate, &QPushButton::clicked, this, [this] { CommandUpdate_Click(); });
    connect(CheckAllwaysUpdate, &QCheckBox::toggled, this, [this] { CheckAllwaysUpdate_Click(); });
    connect(CommandMainFileOpen, &QPushButton::clicked, this, [this] { CommandMainFileOpen_Click(); });
    connect(CommandSab, &QPushButton::clicked, this, [this] { CommandSab_Click(); });
    connect(CommandFileComment, &QPushButton::clicked, this, [this] { CommandFileComment_Click(); });
    connect(TextText, &QPlainTextEdit::textChanged, this, [this] { TextText_Change(); });
    connect(TextBigger, &QPlainTextEdit::textChanged, this, [this] { TextBigger_Change(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(CommandEditOff, &QPushButton::clicked, this, [this] { CommandEditOff_Click(); });
    connect(CommandStanderdText, &QPushButton::clicked, this, [this] { CommandStanderdText_Click(); });
    connect(CheckEnglishCommand, &QCheckBox::toggled, this, [this] { CheckEnglishCommand_Click(); });
    connect(CommandSetCommand, &QPushButton::clicked, this, [this] { CommandSetCommand_Click(); });

    // Clicks in the field boxes choose their target; the comment box also hears Esc.
    for (QWidget* w : {static_cast<QWidget*>(TextFileName), static_cast<QWidget*>(TextSubFileName),
                       static_cast<QWidget*>(TextText->viewport()), static_cast<QWidget*>(TextCommentFileName),
                       static_cast<QWidget*>(TextWaitTime), static_cast<QWidget*>(ComboCommandList),
                       static_cast<QWidget*>(TextText), static_cast<QWidget*>(CheckEnglishCommand),
                       static_cast<QWidget*>(CommandCut), static_cast<QWidget*>(CommandCopy),
                       static_cast<QWidget*>(CommandPast), static_cast<QWidget*>(CommandAdd)})
        w->installEventFilter(this);
    // The editable combo box has its own line edit, which is what takes the focus, so it needs the
    // filter as well.
    if (QLineEdit* edit = ComboCommandList->lineEdit())
        edit->installEventFilter(this);
}

bool FormEditText::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A QPlainTextEdit takes mouse presses on its viewport, which is why the viewport, not the
    // box, selects the comment target.
    if (type == QEvent::MouseButtonPress) {
        if (watched == TextFileName)
            OptionSelectMain->setChecked(true);
        else if (watched == TextSubFileName)
            OptionSelectWith->setChecked(true);
        else if (watched == TextText->viewport())
            OptionSelectComment->setChecked(true);
        else if (watched == TextCommentFileName)
            OptionSelectTextComment->setChecked(true);
        else if (watched == TextWaitTime)
            OptionSelectDelay->setChecked(true);
    } else if (type == QEvent::FocusIn
               && (watched == ComboCommandList || watched == ComboCommandList->lineEdit())) {
        OptionSelectOption->setChecked(true);
    } else if (type == QEvent::KeyPress && watched == TextText) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            TextText_KeyDown(kEsc);
    } else if (type == QEvent::MouseMove) {
        if (watched == CheckEnglishCommand)
            CheckEnglishCommand_MouseMove();
        else if (watched == CommandCut)
            CommandCut_MouseMove();
        else if (watched == CommandCopy)
            CommandCopy_MouseMove();
        else if (watched == CommandPast)
            CommandPast_MouseMove();
        else if (watched == CommandAdd)
            CommandAdd_MouseMove();
    }
    // The event is always passed on, so the watched controls still get their clicks, focus and
    // keys.
    return Form::eventFilter(watched, event);
}

SelectionListTextPort& FormEditText::selectWindow()
{
    return port<SelectionListTextPort>();
}

// ---- start and the ways out -------------------------------------------------------------

void FormEditText::Form_Load()
{
    // Removes any scratch file left behind, so a later parse cannot read an old list.
    if (FileExists(editorScratchPath()) == True)
        KillFileChecked(editorScratchPath());
    SettingsRecord& record = DirecData();
    // The trimmed font and colour texts are stored back into the settings record, not just used
    // here.
    record.EditTextFontName = TrimFixStr(record.EditTextFontName);
    record.EditTextFontSize = TrimFixStr(record.EditTextFontSize);
    record.EditTextBackColor = TrimFixStr(record.EditTextBackColor);
    record.EditTextForeColor = TrimFixStr(record.EditTextForeColor);
    for (QWidget* w : {static_cast<QWidget*>(TextText), static_cast<QWidget*>(TextFileName),
                       static_cast<QWidget*>(TextSubFileName), static_cast<QWidget*>(TextCommentFileName),
                       static_cast<QWidget*>(TextWaitTime), static_cast<QWidget*>(ComboCommandList),
                       static_cast<QWidget*>(TextBigger)}) {
        applyFontTexts(w, record.EditTextFontName, record.EditTextFontSize);
        // A colour text that does not read as a number leaves the colour as it is.
        if (!record.EditTextBackColor.isEmpty())
            setBackColor(w, colourToBgr(colourFromText(record.EditTextBackColor)));
        if (!record.EditTextForeColor.isEmpty())
            setForeColor(w, colourToBgr(colourFromText(record.EditTextForeColor)));
    }
    fillCommandList();
    // After filling, no command is selected and the edit text is empty.
    ComboCommandList->setCurrentIndex(-1);
    ComboCommandList->setEditText(QString());
}

void FormEditText::Form_Unload(int& cancel)
{
    // `cancel` is never set, so the unload always goes ahead.
    Q_UNUSED(cancel);
    SharedState& s = shared();
    // The list text is put back as standard text only while the view is shown and the selection
    // window is loaded.
    if (s.EditorTextMode && portIfLoaded<SelectionListTextPort>())
        ArrayToStanderdText();
    s.EditorTextMode = false;
}

void FormEditText::fillCommandList()
{
    ComboCommandList->clear();
    // The words come in the language set by SetCommandWords, so the list is refilled after every
    // language change.
    for (int slot : optionWordSlots())
        ComboCommandList->addItem(commandWord(slot));
}

void FormEditText::showLeavingHint()
{
    SelectionListTextPort& select = selectWindow();
    const QRect outer = outerTwips(*select.widget());
    const QRect box = select.listTextGeometry();
    // The hint goes 2500 twips left of the list box's right edge. Example: if kTwipsPerPixel is
    // 15, with the window at left 1000 and the box at x 10 px and 200 px wide, the position is
    // 1000 + 150 + 3000 - 2500 = 1650.
    const double left = outer.left() + box.x() * double(kTwipsPerPixel) + box.width() * double(kTwipsPerPixel) - 2500;
    ShowMessageBalloon(hintPosition(static_cast<int>(std::lround(left))), hintPosition(outer.top() + 100),
                       QStringLiteral(" ﾀﾞﾌﾞﾙクリックで大きさが変わります "));
}

void FormEditText::Command1_Click()
{
    if (FileExists(editorScratchPath()) == True)
        KillFileChecked(editorScratchPath());
    const bool convert = messages().askYesNo(
        QStringLiteral("有効にするためには、標準テキストに変換する必要があります。変換しますか？"), QString(), true);
    selectWindow().widget()->activateWindow();
    // The yes path converts and unloads through CommandStanderdText_Click. The no path clears
    // EditorTextMode before unloading, so Form_Unload does not convert either.
    if (convert) {
        CommandStanderdText_Click();
    } else {
        shared().EditorTextMode = false;
        forms().unload<FormEditText>();
    }
    showLeavingHint();
}

void FormEditText::CommandEditOff_Click()
{
    SharedState& s = shared();
    Beep();
    if (s.EditorTextMode) {
        if (messages().askYesNo(
                QStringLiteral(" この後利用するには、標準テキストに変換する必要があります。変換しますか？"), QString(),
                true))
            ArrayToStanderdText();
        // The mode is cleared before the unload below; otherwise Form_Unload would convert the
        // text a second time.
        s.EditorTextMode = false;
    }
    forms().unload<FormEditText>();
    selectWindow().widget()->show();
}

void FormEditText::CommandStanderdText_Click(const std::optional<QString>& madeText)
{
    Beep();
    // `madeText`, when given, is put in the box in place of the table's own standard text.
    ArrayToStanderdText(madeText);
    // Cleared after the conversion, because ArrayToStanderdText sets the mode again, and before
    // the unload, so Form_Unload does not convert again.
    shared().EditorTextMode = false;
    SelectionListTextPort& select = selectWindow();
    select.selectListText(select.listCaret(), 1);
    forms().unload<FormEditText>();
    WaitTime(100);
    select.widget()->activateWindow();
    showLeavingHint();
}

void FormEditText::CheckEnglishCommand_Click()
{
    SetCommandWords(CheckEnglishCommand->isChecked() ? QStringLiteral("EG") : QStringLiteral("JP"));
    fillCommandList();
    // Selects the first word of the refilled list before the update runs.
    ComboCommandList->setCurrentIndex(0);
    BeepLong();
    CommandUpdate_Click();
}

void FormEditText::CommandSetCommand_Click()
{
    forms().get<FormSetCommand>().showOwned(this);
}

void FormEditText::bringToFront()
{
    show();
    raise();
    activateWindow();
}

// ---- the list text and the table ----------------------------------------------------------

void FormEditText::TextConvertToEditorText()
{
    SharedState& s = shared();
    SelectionListTextPort& select = selectWindow();
    // A second call while the view is shown renders the table again instead of reading the box.
    if (s.EditorTextMode) {
        // The box already shows the view: parsing it as list text would break its
        // multi-line comments and turn comment files into comments.
        ArrayToEditorText();
    } else {
        // The list text goes through the scratch file; one that cannot be written
        // would leave an older list there to be parsed.
        if (!WriteTextFile(select.listText(), editorScratchPath(), WriteDurability::Scratch)) {
            reportWriteFailed(editorScratchPath());
            return;
        }
        // The mode is set before the parse and cleared again if the parse stops.
        s.EditorTextMode = true;
        WaitTime(100);
        // A stopped parse leaves the list text as it was, without an editor.
        if (!PutDataFromFileToArray()) {
            s.EditorTextMode = false;
            return;
        }
        // Undo history from an earlier table does not carry over to the newly parsed one.
        listEditor().forgetUndo();
        // The view holds the list's lines widened: only their new ends go into the box.
        select.setListText(listEditor().renderView(blockWordsInForce()));
    }
    showOwned(select.widget());
    // Shows the editor owned by the selection window, puts the caret at the start of the list
    // text, and runs the list text's click handler.
    select.selectListText(1, 0);
    select.Text1_Click();
}

bool FormEditText::PutDataFromFileToArray()
{
    // No result means the user stopped the parse; the table is then left untouched.
    std::optional<EditorParse> parse = readEditorScratchFile(blockWordsInForce(), userStop());
    if (!parse)
        return false;
    // At most two notices about missing end words are shown, and an empty one is skipped.
    for (const QString& missing : {parse->missingEndWords.firstMessage(), parse->missingEndWords.furtherMessage()}) {
        if (!missing.isEmpty())
            messages().message(missing, QString(), true);
    }
    listEditor().takeRows(std::move(parse->rows), parse->maxLineLen);
    // The count label shows how many items the table has just taken.
    LabelNom->setText(QString::number(listEditor().EditItemCount()));
    return true;
}

void FormEditText::ArrayToEditorText()
{
    // The mode is set before the view replaces the list text, and the caret goes to its end.
    shared().EditorTextMode = true;
    SelectionListTextPort& select = selectWindow();
    select.setListText(listEditor().renderView(blockWordsInForce()));
    select.moveListCaretToEnd();
}

void FormEditText::ArrayToStanderdText(const std::optional<QString>& madeText)
{
    // The mode is left set; callers that leave the editor clear it afterwards.
    shared().EditorTextMode = true;
    const QString text = madeText ? *madeText : listEditor().standardText(blockWordsInForce());
    // An empty table leaves the box as it is.
    if (text.isEmpty())
        return;
    SelectionListTextPort& select = selectWindow();
    select.setListText(text);
    select.moveListCaretToEnd();
}

bool FormEditText::ArrayToStanderdFile()
{
    // The file text is written with the alias command words, in English words when the English box
    // is checked; false means the scratch file could not be written, which has already been
    // reported.
    const CommandWordTable aliases = aliasCommandWordTable();
    if (WriteTextFile(listEditor().fileText(blockWordsInForce(), aliases, CheckEnglishCommand->isChecked()),
                      editorScratchPath(), WriteDurability::Scratch))
        return true;
    reportWriteFailed(editorScratchPath());
    return false;
}

} // namespace vt
