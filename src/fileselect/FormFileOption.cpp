/*
 * Builds the file-operations window out of twips-placed widgets in three parts: the set-up panel
 * (which files, which operation, the scanner word helper and guide marks), the target frame inside
 * it (drive, folder and file lists), and the run panel (start, answer buttons, compact and full
 * mode). The constructor creates all widgets before connectHandlers() ties their signals to the
 * _Click and _Change handlers. The choice between all files and files holding a word decides
 * whether the replace option may be chosen. Compact mode stores the full-mode geometry in the
 * program-wide FileOptionState, from which CommandToBig_Click() restores it.
 */
#include "fileselect/FormFileOption.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "core/PathText.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "fileselect/FormRClick6.h"
#include "platform/Controls.h"
#include "platform/Drives.h"
#include "platform/FileListControls.h"
#include "platform/ProgramStates.h"
#include "platform/Values.h"

namespace vt {
namespace {


// Makes a named line edit with the given background colour, placed and sized in twips inside
// `parent`.
QLineEdit* textBox(QWidget* parent, const char* name, std::uint32_t back, int left, int top, int width, int height)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    setBackColor(box, back);
    moveTwips(box, left, top, width, height);
    return box;
}

// Plain-text format keeps a caption from being read as rich text.
QLabel* label(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* l = new QLabel(caption, parent);
    l->setTextFormat(Qt::PlainText);
    moveTwips(l, left, top, width, height);
    return l;
}

// A frame with no fill of its own, named and placed in twips; it serves as a container or as the
// base of shape().
QFrame* panel(QWidget* parent, const char* name, int left, int top, int width, int height)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    moveTwips(f, left, top, width, height);
    return f;
}

// A filled shape: the guide marks, the line between the panels and the rectangle
// behind the answer buttons, whose colour tells whether a run lasts.
QFrame* shape(QWidget* parent, const char* name, std::uint32_t fill, int left, int top, int width, int height,
              bool bordered = false)
{
    QFrame* f = panel(parent, name, left, top, width, height);
    // Clicks pass through to the controls beneath, so a guide mark crossing a frame or the
    // rectangle behind the answer buttons never takes them.
    f->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Without auto-fill the background colour set below would not be painted.
    f->setAutoFillBackground(true);
    if (bordered)
        f->setFrameShape(QFrame::Box);
    setBackColor(f, fill);
    return f;
}

QPushButton* pictureButton(QWidget* parent, const char* name, QStyle::StandardPixmap picture, int left, int top,
                           int width, int height)
{
    // The caption stays empty; the button shows only the current style's standard icon.
    auto* b = placedControl<QPushButton>(parent, name, QString(), left, top, width, height);
    b->setIcon(QApplication::style()->standardIcon(picture));
    return b;
}

} // namespace

FileOptionState& fileOptionState()
{
    // Returns the one instance held by programStates(), so the values outlive any one window.
    return programStates().get<FileOptionState>();
}

// Order matters: the target frame is a child of FrameCopyTo, so the set-up panel comes first, and
// the handlers are connected last because every lambda refers to widgets that must already exist.
FormFileOption::FormFileOption() : Form(QString::fromLatin1(kFormName))
{
    setWindowFlag(Qt::Tool);
    resize(twipsToPixels(7170), twipsToPixels(6135));
    setAutoFillBackground(true);
    setBackColor(this, kLightGrey);
    createSetupPanel();
    createTargetFrame();
    createRunPanel();
    connectHandlers();
}

FormFileOption::~FormFileOption()
{
    // A run still waiting ends with the window: its loop sees the window gone.
    answer = Answer::Cancel;
}

void FormFileOption::createSetupPanel()
{
    // FrameCopyTo holds the set-up panel and the target frame; compact mode hides it together with
    // Line10.
    FrameCopyTo = panel(this, "FrameCopyTo", 30, 0, 7065, 4395);
    Line10 = shape(this, "Line10", 0x000080, 30, 4440, 7065, 60);

    FrameSElect = placedControl<QGroupBox>(FrameCopyTo, "FrameSElect", QStringLiteral("処理対象"), 60, 60, 3360, 930);
    OptionAll = placedControl<QRadioButton>(FrameSElect, "OptionAll", QStringLiteral("全てのファイル"), 120, 270, 2400, 285);
    // The option has no caption of its own; the word box and the label beside it read as its
    // caption.
    OptionInclude = placedControl<QRadioButton>(FrameSElect, "OptionInclude", QString(), 120, 600, 285, 285);
    TextSelect = textBox(FrameSElect, "TextSelect", kLightGreen, 420, 570, 1380, 330);
    Label2 = label(FrameSElect, QStringLiteral("を含むファイル"), 1860, 600, 1470, 285);

    FrameItem = placedControl<QGroupBox>(FrameCopyTo, "FrameItem", QStringLiteral("処理内容"), 60, 1110, 3360, 2010);
    OptionJustCopy = placedControl<QRadioButton>(FrameItem, "OptionJustCopy", QStringLiteral("そのままコピー"), 120, 270, 2400, 285);
    OptionAutoRename = placedControl<QRadioButton>(FrameItem, "OptionAutoRename", QString(), 120, 630, 285, 285);
    TextFileName = textBox(FrameItem, "TextFileName", kLightYellow, 420, 600, 1200, 330);
    Label7 = label(FrameItem, QStringLiteral("＋"), 1650, 630, 240, 285);
    TextNom = textBox(FrameItem, "TextNom", kLightYellow, 1890, 600, 780, 330);
    // The serial numbering starts from this text; three digits unless the user changes it.
    TextNom->setText(QStringLiteral("000"));
    CommandReset = placedControl<QPushButton>(FrameItem, "CommandReset", QStringLiteral("R"), 2730, 600, 450, 330);
    Label8 = label(FrameItem, QStringLiteral("から連続番号にしてコピー"), 420, 960, 2800, 285);
    OptionReplace = placedControl<QRadioButton>(FrameItem, "OptionReplace", QString(), 120, 1320, 285, 285);
    // Replace starts disabled and is enabled only while OptionAll is not chosen (see
    // OptionAll_Click and OptionInclude_Click).
    OptionReplace->setEnabled(false);
    TextReplace = textBox(FrameItem, "TextReplace", kLightGreen, 420, 1290, 1200, 330);
    Label5 = label(FrameItem, QStringLiteral("に置き換えてコピー"), 1680, 1320, 1650, 285);
    OptionDeleate = placedControl<QRadioButton>(FrameItem, "OptionDeleate", QStringLiteral("削除"), 120, 1650, 1500, 285);

    CheckChangeChara = placedControl<QCheckBox>(FrameCopyTo, "CheckChangeChara", QStringLiteral("小文字変換"), 120, 3210, 1800, 285);
    CommandScannerWordHelp = placedControl<QPushButton>(FrameCopyTo, "CommandScannerWordHelp",
                                                 QStringLiteral("Scanner Word Help"), 120, 3630, 2100, 375);
    // Placed over the help button's area and hidden below; the help button shows it and hides
    // itself, Close reverses that.
    FrameForScanner = placedControl<QGroupBox>(FrameCopyTo, "FrameForScanner", QStringLiteral("For Scanner"), 60, 3480, 3360, 870);
    ComboWordScanner = new QComboBox(FrameForScanner);
    ComboWordScanner->setObjectName(QStringLiteral("ComboWordScanner"));
    ComboWordScanner->setEditable(true);
    moveTwips(ComboWordScanner, 60, 300, 1950, 330);
    // The split literals join into one string; splitting keeps the two question marks and the dash
    // from being read as a trigraph.
    for (const char* word : {"calib-cam", "calib-tbl-", "-obj-", "-bck-", "-c00-cam", "-c01-cam", "-c00-tbl-",
                             "-c01-tbl-", "-c00-obj-", "-c01-obj-", "-c00-bck-", "-c01-bck-", "-c00-p?" "?-",
                             "-c01-p?" "?-"})
        ComboWordScanner->addItem(QString::fromLatin1(word));
    // Set after the items, so the box opens showing this prompt rather than the first word.
    ComboWordScanner->setEditText(QStringLiteral("Word for Picture name"));
    CommandCopy = placedControl<QPushButton>(FrameForScanner, "CommandCopy", QStringLiteral("Copy word"), 2070, 240, 1200, 300);
    CommandClose = placedControl<QPushButton>(FrameForScanner, "CommandClose", QStringLiteral("Close"), 2070, 555, 1200, 270);
    FrameForScanner->hide();

    // The guide marks: from the row frame down to the operation frame, and from the
    // operation frame up to the target frame once a copy is chosen.
    Line1 = shape(FrameCopyTo, "Line1", kRed, 3300, 420, 30, 750);
    Shape3 = shape(FrameCopyTo, "Shape3", kYellow, 3240, 1110, 150, 150, true);
    Line2 = shape(FrameCopyTo, "Line2", kRed, 3360, 1380, 270, 30);
    Shape2 = shape(FrameCopyTo, "Shape2", kYellow, 3330, 1320, 150, 150, true);
    // Hidden until an operation that copies is chosen; OptionJustCopy_Click shows them.
    Line2->hide();
    Shape2->hide();
}

void FormFileOption::createTargetFrame()
{
    // A child of FrameCopyTo, so compact mode hides the target lists too.
    FrameTarget = placedControl<QGroupBox>(FrameCopyTo, "FrameTarget", QStringLiteral("コピー先"), 3540, 60, 3465, 4290);
    TextDirectry = textBox(FrameTarget, "TextDirectry", kPaleBlue, 60, 270, 3345, 330);
    Drive1 = new DriveListBox(FrameTarget);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    setBackColor(Drive1, kPaleGreen);
    moveTwips(Drive1, 60, 630, 3345, 330);
    CommandMakeDirectry = placedControl<QPushButton>(FrameTarget, "CommandMakeDirectry", QStringLiteral("新Dir作成"), 60, 990,
                                              1650, 330);
    CommandDelDir = placedControl<QPushButton>(FrameTarget, "CommandDelDir", QStringLiteral("Dir削除"), 1755, 990, 1650, 330);
    Dir1 = new DirListBox(FrameTarget);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    setBackColor(Dir1, kPaleGreen);
    moveTwips(Dir1, 60, 1350, 3345, 1470);
    File1 = new FileListBox(FrameTarget);
    File1->setObjectName(QStringLiteral("File1"));
    setBackColor(File1, kPaleGreen);
    moveTwips(File1, 60, 2850, 3345, 1380);
    // Mouse events of a list arrive at its viewport, not at the list itself, so the filter sits on
    // the viewport.
    File1->viewport()->installEventFilter(this);
}

void FormFileOption::createRunPanel()
{
    FrameDo = panel(this, "FrameDo", 30, 4530, 7035, 1575);
    CommandDo = placedControl<QPushButton>(FrameDo, "CommandDo", QStringLiteral("実行ON"), 60, 60, 1200, 480);
    setBackColor(CommandDo, 0x808080);
    OptionDoAll = placedControl<QRadioButton>(FrameDo, "OptionDoAll", QStringLiteral("一気に実行"), 60, 630, 1500, 285);
    OptionConfirm = placedControl<QRadioButton>(FrameDo, "OptionConfirm", QStringLiteral("確認しながら"), 60, 960, 1500, 285);
    // Row-by-row confirmation is the default run mode.
    OptionConfirm->setChecked(true);

    Shape1 = shape(FrameDo, "Shape1", 0x80FF80, 1350, 45, 2640, 510, true);
    CommandOK = placedControl<QPushButton>(FrameDo, "CommandOK", QStringLiteral("OK"), 1410, 105, 600, 390);
    CommandBack = pictureButton(FrameDo, "CommandBack", QStyle::SP_ArrowBack, 2040, 105, 600, 390);
    CommandSkip = placedControl<QPushButton>(FrameDo, "CommandSkip", QStringLiteral("ｽｷｯﾌﾟ"), 2670, 105, 600, 390);
    CommandCancel = placedControl<QPushButton>(FrameDo, "CommandCancel", QStringLiteral("中止"), 3300, 105, 630, 390);
    // The answer buttons stay disabled until a confirmed run waits for an answer.
    setAnswerButtonsEnabled(false);

    CommandEnd = placedControl<QPushButton>(FrameDo, "CommandEnd", QStringLiteral("終了"), 4110, 60, 1020, 480);
    CommandToSmall = pictureButton(FrameDo, "CommandToSmall", QStyle::SP_TitleBarShadeButton, 5190, 60, 870, 480);
    CommandToBig = pictureButton(FrameDo, "CommandToBig", QStyle::SP_TitleBarUnshadeButton, 6090, 60, 870, 480);
    // Full mode is the starting state; only one of the two mode buttons is enabled at a time.
    CommandToBig->setEnabled(false);

    Label9 = label(FrameDo, QStringLiteral("元のﾌｧｲﾙ名"), 1590, 660, 900, 285);
    TextOriginal = textBox(FrameDo, "TextOriginal", kPaleBlue, 2490, 630, 4470, 330);
    Label10 = label(FrameDo, QStringLiteral("新ﾌｧｲﾙ名"), 1590, 1050, 900, 285);
    TextNew = textBox(FrameDo, "TextNew", 0xFF8080, 2490, 1020, 4470, 330);
    // Puts the rectangle beneath every sibling in FrameDo, so the answer buttons drawn over it
    // stay visible.
    Shape1->lower();
}

void FormFileOption::connectHandlers()
{
    // Three independent groups of options, each with one chosen at a time.
    auto group = [this](std::initializer_list<QRadioButton*> options) {
        // Parented to the window, so the group is deleted with it; a new QButtonGroup is exclusive
        // by default.
        auto* g = new QButtonGroup(this);
        for (QRadioButton* option : options)
            g->addButton(option);
    };
    group({OptionAll, OptionInclude});
    group({OptionJustCopy, OptionAutoRename, OptionReplace, OptionDeleate});
    group({OptionDoAll, OptionConfirm});

    // These two handlers run on every toggle, on and off, because each reads its own checked
    // state; switching from OptionAll to OptionInclude fires OptionAll off, then OptionInclude on.
    connect(OptionAll, &QRadioButton::toggled, this, [this] { OptionAll_Click(); });
    connect(OptionInclude, &QRadioButton::toggled, this, [this] { OptionInclude_Click(); });
    // Only the newly chosen operation runs its handler; the toggle-off of the previous one is
    // ignored.
    connect(OptionJustCopy, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OptionJustCopy_Click();
    });
    connect(OptionAutoRename, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OptionAutoRename_Click();
    });
    connect(OptionReplace, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            OptionReplace_Click();
    });
    connect(Drive1, &DriveListBox::Change, this, [this] { Drive1_Change(); });
    connect(Dir1, &DirListBox::Change, this, [this] { Dir1_Change(); });
    connect(CommandMakeDirectry, &QPushButton::clicked, this, [this] { CommandMakeDirectry_Click(); });
    connect(CommandDelDir, &QPushButton::clicked, this, [this] { CommandDelDir_Click(); });
    connect(CommandReset, &QPushButton::clicked, this, [this] { CommandReset_Click(); });
    connect(CommandScannerWordHelp, &QPushButton::clicked, this, [this] { CommandScannerWordHelp_Click(); });
    connect(CommandClose, &QPushButton::clicked, this, [this] { CommandClose_Click(); });
    connect(CommandCopy, &QPushButton::clicked, this, [this] { CommandCopy_Click(); });

    connect(CommandDo, &QPushButton::clicked, this, [this] { CommandDo_Click(); });
    connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
    connect(CommandSkip, &QPushButton::clicked, this, [this] { CommandSkip_Click(); });
    connect(CommandCancel, &QPushButton::clicked, this, [this] { CommandCancel_Click(); });
    connect(CommandBack, &QPushButton::clicked, this, [this] { CommandBack_Click(); });
    connect(CommandEnd, &QPushButton::clicked, this, [this] { CommandEnd_Click(); });
    connect(CommandToSmall, &QPushButton::clicked, this, [this] { CommandToSmall_Click(); });
    connect(CommandToBig, &QPushButton::clicked, this, [this] { CommandToBig_Click(); });
}

bool FormFileOption::eventFilter(QObject* watched, QEvent* event)
{
    // Reacts only to a button release over the file list's viewport; every other event goes
    // straight to the base filter.
    if (watched == File1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The file under the pointer is the one the menu acts on.
        if (QListWidgetItem* item = File1->itemAt(mouse->position().toPoint()))
            File1->setCurrentItem(item);
        // Converts the Qt button into the 1/2 mask and the pixel position into twips, as
        // File1_MouseUp expects; the event is passed on, not consumed.
        File1_MouseUp(mouseButtonMask(mouse->button()), pixelsToTwips(mouse->position().toPoint().x()),
                      pixelsToTwips(mouse->position().toPoint().y()));
    }
    return Form::eventFilter(watched, event);
}

void FormFileOption::Form_Load()
{
    // The font name and size from the settings record are applied to each list and text box.
    const SettingsRecord& record = DirecData();
    const QString fontName = TrimFixStr(record.EditTextFontName);
    const QString fontSize = TrimFixStr(record.EditTextFontSize);
    for (QWidget* control : std::initializer_list<QWidget*>{Drive1, Dir1, File1, TextSelect, TextFileName, TextReplace,
                                                            TextDirectry, TextOriginal, TextNew})
        applyFontTexts(control, fontName, fontSize);
    // Leaves neither row option chosen, so the user must pick one.
    clearOption(OptionAll);
    clearOption(OptionInclude);
    setWindowTitle(QStringLiteral("必要な項目をクリックしてください。送り先はディレクトリーをダブルクリックしてください"));
    // The lists start at the current folder; the target box stays empty until the
    // user picks a folder.
    const QString start = shared().CurrentFolder;
    if (!start.isEmpty()) {
        // While the blocker lives, positioning Dir1 cannot emit Change and so cannot run
        // Dir1_Change.
        const QSignalBlocker block(Dir1);
        Drive1->setDrive(start);
        Dir1->setPath(start);
        // The file list follows the folder as Dir1 holds it, not the raw start text.
        File1->setPath(Dir1->path());
    }
}

void FormFileOption::clearOption(QRadioButton* option)
{
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for the
    // uncheck and restored after.
    QButtonGroup* group = option->group();
    if (group)
        group->setExclusive(false);
    option->setChecked(false);
    if (group)
        group->setExclusive(true);
}

// ---- options ---------------------------------------------------------------------

void FormFileOption::OptionAll_Click()
{
    // Choosing all files disables and clears Replace, so no run can start with it; leaving all
    // files enables it again.
    if (OptionAll->isChecked()) {
        OptionReplace->setEnabled(false);
        clearOption(OptionReplace);
    } else {
        OptionReplace->setEnabled(true);
    }
}

void FormFileOption::OptionInclude_Click()
{
    // The mirror of OptionAll_Click: Replace is available only while files holding the word are
    // chosen.
    if (OptionInclude->isChecked()) {
        OptionReplace->setEnabled(true);
    } else {
        OptionReplace->setEnabled(false);
        clearOption(OptionReplace);
    }
}

void FormFileOption::OptionJustCopy_Click()
{
    // Shows the guide mark from the operation frame up to the target frame.
    Line2->show();
    Shape2->show();
}

void FormFileOption::OptionAutoRename_Click()
{
    // Renaming with serial numbers also copies, so it shows the same guide mark.
    OptionJustCopy_Click();
}

void FormFileOption::OptionReplace_Click()
{
    OptionJustCopy_Click();
}

// ---- the naming words --------------------------------------------------------------

void FormFileOption::CommandScannerWordHelp_Click()
{
    // Raising keeps the frame drawn above the controls it overlaps.
    FrameForScanner->show();
    FrameForScanner->raise();
    CommandScannerWordHelp->hide();
}

void FormFileOption::CommandClose_Click()
{
    FrameForScanner->hide();
    CommandScannerWordHelp->show();
}

void FormFileOption::CommandCopy_Click()
{
    // The chosen or typed word becomes the name word of the serial-number copy.
    TextFileName->setText(ComboWordScanner->currentText());
}

// ---- compact and full mode ---------------------------------------------------------

void FormFileOption::CommandToSmall_Click()
{
    // Saves the full-mode window position, height and run panel position in twips, the values
    // CommandToBig_Click() restores.
    FileOptionState& state = fileOptionState();
    state.compactLeft = pixelsToTwips(x());
    state.compactTop = pixelsToTwips(y());
    state.compactHeight = pixelsToTwips(height());
    state.runPanelLeft = pixelsToTwips(FrameDo->x());
    state.runPanelTop = pixelsToTwips(FrameDo->y());
    FrameCopyTo->hide();
    Line10->hide();
    // The run panel moves up to where the set-up panel stood, and the window shrinks to its
    // height, keeping its width.
    FrameDo->move(FrameCopyTo->pos());
    resize(width(), FrameDo->height());
    CommandToBig->setEnabled(true);
    CommandToSmall->setEnabled(false);
}

void FormFileOption::CommandToBig_Click()
{
    const FileOptionState& state = fileOptionState();
    // Puts the window and run panel back where the saved values say, then shows the set-up panel
    // again.
    move(twipsToPixels(state.compactLeft), twipsToPixels(state.compactTop));
    resize(width(), twipsToPixels(state.compactHeight));
    FrameCopyTo->show();
    Line10->show();
    FrameDo->move(twipsToPixels(state.runPanelLeft), twipsToPixels(state.runPanelTop));
    FrameDo->show();
    CommandToBig->setEnabled(false);
    CommandToSmall->setEnabled(true);
}

void FormFileOption::CommandEnd_Click()
{
    // Closes the window through the form registry rather than deleting it directly.
    forms().unload<FormFileOption>();
}

} // namespace vt
