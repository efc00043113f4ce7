#include "mainwindow/FormGiveFilter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "core/ListModel.h"
#include "core/PathText.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "core/TextFiles.h"
#include "engine/EntryNavigator.h"
#include "engine/ShowEntry.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/FormMainLayout.h"
#include "platform/Controls.h"
#include "platform/ScrollValue.h"
#include "platform/Services.h"
#include "platform/Values.h"

namespace vt {
namespace {

const QString kGot = QStringLiteral("Got");
const QString kNotFound = QStringLiteral("Not Found");

} // namespace

FormGiveFilter::FormGiveFilter() : Form(QString::fromLatin1(kFormName))
{
    setWindowTitle(QStringLiteral("ﾜｰﾄﾞによる検出"));
    setWindowFlag(Qt::Tool);
    TextFilter = new QLineEdit(this);
    TextFilter->setObjectName(QStringLiteral("TextFilter"));
    CommandFined = new QPushButton(QStringLiteral("先頭検出"), this);
    CommandFined->setObjectName(QStringLiteral("CommandFined"));
    CommandNext = new QPushButton(QStringLiteral("次検出"), this);
    CommandNext->setObjectName(QStringLiteral("CommandNext"));
    CommandBack = new QPushButton(QStringLiteral("前検出"), this);
    CommandBack->setObjectName(QStringLiteral("CommandBack"));
    placeTwipsRect(TextFilter, QRect(60, 60, 3300, 315));
    placeTwipsRect(CommandFined, QRect(60, 450, 1050, 345));
    placeTwipsRect(CommandBack, QRect(1185, 450, 1050, 345));
    placeTwipsRect(CommandNext, QRect(2310, 450, 1050, 345));
    setFixedSize(twipsToPixels(3420), twipsToPixels(870));
    connect(CommandFined, &QPushButton::clicked, this, [this] { CommandFined_Click(); });
    connect(CommandNext, &QPushButton::clicked, this, [this] { CommandNext_Click(); });
    connect(CommandBack, &QPushButton::clicked, this, [this] { CommandBack_Click(); });
}

void FormGiveFilter::Form_Load()
{
    QFont font = TextFilter->font();
    const QString name = TrimFixStr(DirecData().EditTextFontName);
    if (!name.isEmpty())
        font.setFamily(name);
    font.setPointSize(9);
    TextFilter->setFont(font);
}

int FormGiveFilter::search(SearchDirection direction)
{
    FormMain* main = forms().ifLoaded<FormMain>();
    if (!main)
        return 0;
    const int total = static_cast<int>(Val(main->TextTotal->text()));
    const int shown = static_cast<int>(Val(main->TextCount->text()));
    const int row = findEntryByWord(listModel().FileData, TextFilter->text(), total, shown, direction);
    if (row == 0) {
        Beep();
        setWindowTitle(kNotFound);
    }
    return row;
}

void FormGiveFilter::selectRow(int row)
{
    FormMain* main = forms().ifLoaded<FormMain>();
    if (!main)
        return;
    // The row becomes the current entry here, not through the slider's change event:
    // that event is swallowed while a skip is pending and does not come at all when
    // the slider stands on the row already.
    stepCurrentEntry(row);
    main->SkipSliderChange = False;
    setScrollValue(main->HScrollPicNom, row);
}

void FormGiveFilter::CommandFined_Click()
{
    const int row = search(SearchDirection::FromTop);
    if (row == 0)
        return;
    selectRow(row);
    Beep();
    WaitTime(100);
    setWindowTitle(kGot);
    // The entry current now: a step or a list opened while the search waited wins.
    TakeMainAction(listModel().currentIndex());
}

void FormGiveFilter::CommandBack_Click()
{
    const int row = search(SearchDirection::Backward);
    if (row == 0)
        return;
    selectRow(row);
    Beep();
    setWindowTitle(kGot);
    // The entry current now: a step or a list opened while the search waited wins.
    TakeMainAction(listModel().currentIndex());
}

void FormGiveFilter::CommandNext_Click()
{
    const int row = search(SearchDirection::Forward);
    if (row == 0)
        return;
    selectRow(row);
    setWindowTitle(kGot);
    // The entry current now: a step or a list opened while the search waited wins.
    TakeMainAction(listModel().currentIndex());
    Beep();
}

void FormGiveFilter::restyleFont(StyleKind kind, const QString& name, const QString& size)
{
    if (kind == StyleKind::EditText)
        applyFontTexts(TextFilter, name, size);
}

} // namespace vt
