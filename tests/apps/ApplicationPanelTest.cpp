// The application panel: each launcher starts its kind's program with the selected
// file as an argument list (an empty program starts nothing), [Do Exe] starts only
// executable files, the choosers store the chosen program, a right click opens the
// popup for the launcher's kind, and the clear button leaves nothing to write.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "apps/FormEdit2.h"
#include "apps/FormRClick.h"
#include "apps/FormSetFontAndColor.h"
#include "apps/FormViewerDir.h"
#include "apps/FormViewerSelect.h"
#include "core/PathText.h"
#include "core/SettingsRecord.h"
#include "core/Shared.h"
#include "corewindows/FormMessage.h"
#include "listeditor/FormEditText.h"
#include "platform/Services.h"
#include "platform/Values.h"
#include "support/TestEnvironment.h"

namespace vt {
namespace {

const QString kPicture = QStringLiteral("C:\\Book\\a picture.png");

class ApplicationPanelTest : public ::testing::Test {
protected:
    ApplicationPanelTest()
    {
        env.writeBytes(kPicture, "png");
        shared().SelectedFileName = kPicture;
        panel = &forms().get<FormEdit2>();
    }

    static void setProgram(QString& field, const QString& path) { field = fixedText(path, kPathFieldWidth); }

    void rightPress(QPushButton* button)
    {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), button->mapToGlobal(QPointF(3, 3)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &press);
    }

    test::TestEnvironment env;
    FormEdit2* panel = nullptr;
};

// A narrow tool window without caption text, but with a title bar and a close box
// that the window manager can use; closing it unloads it.
TEST_F(ApplicationPanelTest, IsAToolWindowWithACloseBoxAndNoCaption)
{
    EXPECT_EQ(panel->windowType(), Qt::Tool);
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(panel->windowTitle().isEmpty());
    panel->show();
    panel->close();
    EXPECT_EQ(forms().ifLoaded<FormEdit2>(), nullptr);
}

struct LauncherCase {
    const char* name;
    QString SettingsRecord::*field;
    void (FormEdit2::*click)();
};

const LauncherCase kLaunchers[] = {
    {"picture", &SettingsRecord::PictureDirectry, &FormEdit2::CommandMsPaint_Click},
    {"comment", &SettingsRecord::CommentDirectry, &FormEdit2::CommandNotePad_Click},
    {"sound", &SettingsRecord::SoundDirectry, &FormEdit2::CommandSoundPlayer_Click},
    {"text", &SettingsRecord::TextDirectry, &FormEdit2::CommandText_Click},
    {"animation", &SettingsRecord::AnimationDirectry, &FormEdit2::CommandAVI_Click},
    {"midi", &SettingsRecord::MidiDirectry, &FormEdit2::CommandMidi_Click},
    {"internet", &SettingsRecord::IntExpDirectry, &FormEdit2::CommandIntExp_Click},
};

// Each launcher runs its own kind's program, the file passed as one argument, blanks
// and all, as a host path.
TEST_F(ApplicationPanelTest, EachLauncherStartsItsKindsProgramWithTheFile)
{
    for (const LauncherCase& c : kLaunchers) {
        const QString program = QStringLiteral("C:\\Programs\\") + QString::fromLatin1(c.name);
        setProgram(DirecData().*c.field, program);
    }
    for (const LauncherCase& c : kLaunchers) {
        env.launcher.calls.clear();
        (panel->*c.click)();
        ASSERT_EQ(env.launcher.calls.size(), 1u) << c.name;
        EXPECT_EQ(env.launcher.calls[0].program, env.host(QStringLiteral("C:\\Programs\\") + QString::fromLatin1(c.name)));
        EXPECT_EQ(env.launcher.calls[0].arguments, QStringList{env.host(kPicture)}) << c.name;
    }
}

// An empty program field starts nothing: neither a program nor the file itself.
TEST_F(ApplicationPanelTest, EmptyProgramFieldStartsNothing)
{
    FormEdit2& form = *panel;
    for (const LauncherCase& c : kLaunchers) {
        setProgram(DirecData().*c.field, QString());
        (form.*c.click)();
    }
    DirecData().WrlDirectry = QString(kPathFieldWidth, QChar(0));
    forms().get<FormViewerSelect>().CommandWRLViewer_Click();
    EXPECT_TRUE(env.launcher.calls.empty());
}

// In the list editor's view the file comes from its main-file box, trimmed.
TEST_F(ApplicationPanelTest, EditorModeTakesTheListEditorsFile)
{
    setProgram(DirecData().TextDirectry, QStringLiteral("C:\\Programs\\editor"));
    shared().EditorTextMode = true;
    forms().get<FormEditText>().TextFileName->setText(QStringLiteral("  C:\\Book\\notes.txt "));
    panel->CommandText_Click();
    ASSERT_EQ(env.launcher.calls.size(), 1u);
    EXPECT_EQ(env.launcher.calls[0].arguments, QStringList{env.host(QStringLiteral("C:\\Book\\notes.txt"))});
}

// The 3D viewer choice starts the file in the viewer of the pressed button and closes.
TEST_F(ApplicationPanelTest, ViewerChoiceStartsTheChosenViewerAndCloses)
{
    setProgram(DirecData().WrlDirectry, QStringLiteral("C:\\Viewers\\wrl"));
    setProgram(DirecData().PrismcastDirectry, QStringLiteral("C:\\Viewers\\nff"));
    shared().SelectedFileName = QStringLiteral("C:\\Models\\a cube.nff");
    panel->CommandPrismcast_Click();
    FormViewerSelect* choice = forms().ifLoaded<FormViewerSelect>();
    ASSERT_NE(choice, nullptr);
    EXPECT_TRUE(choice->isVisible());
    choice->CommandPrismcaster_Click();
    ASSERT_EQ(env.launcher.calls.size(), 1u);
    EXPECT_EQ(env.launcher.calls[0].program, env.host(QStringLiteral("C:\\Viewers\\nff")));
    EXPECT_EQ(env.launcher.calls[0].arguments, QStringList{env.host(QStringLiteral("C:\\Models\\a cube.nff"))});
    EXPECT_FALSE(choice->isVisible());
}

// [Do Exe] starts an executable file directly and nothing else.
TEST_F(ApplicationPanelTest, DoExeStartsOnlyExecutableFiles)
{
    const QString tool = QStringLiteral("C:\\Tools\\run me");
    env.writeBytes(tool, "#!/bin/sh\n");
    QFile::setPermissions(env.host(tool), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    shared().SelectedFileName = kPicture;
    panel->CommandDoExe_Click();
    shared().SelectedFileName = QStringLiteral("C:\\Tools");
    panel->CommandDoExe_Click();
    EXPECT_TRUE(env.launcher.calls.empty());

    shared().SelectedFileName = tool;
    panel->CommandDoExe_Click();
    ASSERT_EQ(env.launcher.calls.size(), 1u);
    EXPECT_EQ(env.launcher.calls[0].program, env.host(tool));
    EXPECT_TRUE(env.launcher.calls[0].arguments.isEmpty());
}

// The chooser opens on a stored program or on the kind's default; cancel keeps the
// old path; a long name is cut to the field.
TEST_F(ApplicationPanelTest, ChoosersStoreTheChosenProgram)
{
    env.dialogs.paths = {QString()};
    setProgram(DirecData().PictureDirectry, QStringLiteral("C:\\Apps\\PAINT.EXE"));
    panel->CommandPictureDirectry_Click();
    EXPECT_EQ(TrimFixStr(DirecData().PictureDirectry), QStringLiteral("C:\\Apps\\PAINT.EXE"));

    const QString longName = QStringLiteral("C:\\") + QString(117, u'x');
    env.dialogs.paths = {longName};
    panel->CommandMidiDirectry_Click();
    EXPECT_EQ(DirecData().MidiDirectry, longName.left(kPathFieldWidth));

    env.dialogs.paths = {QStringLiteral("Z:\\usr\\bin\\timidity")};
    panel->CommandWrlDirectry_Click();
    EXPECT_EQ(TrimFixStr(DirecData().WrlDirectry), QStringLiteral("Z:\\usr\\bin\\timidity"));
    // Chosen in memory only: nothing is written.
    EXPECT_FALSE(env.exists(DirecDataPath()));
}

struct ChooserStartCase {
    const char* name;
    const char* stored;  // the picture editor's field as stored
    const char* start;   // where the dialog opens
    const char* filter;  // the dialog's second filter, the window's own
};

// The dialog opens on a stored program that is there and otherwise among the
// installed programs, every file offered first: Linux programs have no ".exe". The
// picture editor spells its own filter with a blank when the stored field names a
// program (".EXE" after the first character, or an executable file).
TEST_F(ApplicationPanelTest, ChooserOpensOnTheStoredProgramOrAmongTheInstalledOnes)
{
    env.writeBytes(QStringLiteral("C:\\bin\\gimp"), "#!/bin/sh\n");
    QFile::setPermissions(env.host(QStringLiteral("C:\\bin\\gimp")), QFile::ReadOwner | QFile::ExeOwner);
    env.writeBytes(QStringLiteral("C:\\Apps\\PAINT.EXE"), "MZ");
    const ChooserStartCase cases[] = {
        {"stored exe", "C:\\Apps\\PAINT.EXE", "C:\\Apps\\PAINT.EXE", "Aplication Programs to use. (*.exe)"},
        {"stored exe not there", "C:\\Old\\PAINT.EXE", "Z:\\usr\\bin", "Aplication Programs to use. (*.exe)"},
        {"linux program", "C:\\bin\\gimp", "C:\\bin\\gimp", "Aplication Programs to use. (*.exe)"},
        {"empty", "", "Z:\\usr\\bin", "Aplication Programs to use.(*.exe)"},
        {"no program", "C:\\Apps\\readme.txt", "Z:\\usr\\bin", "Aplication Programs to use.(*.exe)"},
        {"exe at the start", ".EXE", "Z:\\usr\\bin", "Aplication Programs to use.(*.exe)"},
        {"doubled separator", "C:\\Apps\\\\PAINT.EXE", "C:\\Apps\\PAINT.EXE", "Aplication Programs to use. (*.exe)"},
    };
    for (const ChooserStartCase& c : cases) {
        env.dialogs.openStarts.clear();
        env.dialogs.openFilters.clear();
        setProgram(DirecData().PictureDirectry, QString::fromLatin1(c.stored));
        panel->CommandPictureDirectry_Click();
        ASSERT_EQ(env.dialogs.openStarts.size(), 1) << c.name;
        EXPECT_EQ(env.dialogs.openStarts[0], QString::fromLatin1(c.start)) << c.name;
        EXPECT_EQ(qtFileFilter(env.dialogs.openFilters[0]).split(QStringLiteral(";;")),
                  (QStringList{QStringLiteral("すべてのﾌｧｲﾙ (*)"), QString::fromLatin1(c.filter)}))
            << c.name;
    }
    // The Windows defaults are never offered.
    panel->CommandWrlDirectry_Click();
    EXPECT_EQ(env.dialogs.openStarts.last(), QStringLiteral("Z:\\usr\\bin"));
    panel->CommandCommentDirectry_Click();
    EXPECT_EQ(env.dialogs.openStarts.last(), QStringLiteral("Z:\\usr\\bin"));
}

// The choosers' hints stand left of the button; only the internet viewer's text
// has no trailing blank.
TEST_F(ApplicationPanelTest, ChooserHintsShowTheirTextLeftOfTheButton)
{
    panel->show();
    panel->move(600, 40);
    QCoreApplication::processEvents();
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), panel->CommandIntExpDirectry->mapToGlobal(QPointF(2, 2)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(panel->CommandIntExpDirectry, &move);
    FormMessage* balloon = forms().ifLoaded<FormMessage>();
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(balloon->isVisible());
    EXPECT_EQ(balloon->LabelMessage1->text(), QStringLiteral(" ｲﾝﾀｰﾈｯﾄｴｸｽﾌﾟﾛｰﾗｰの選択"));
    const int left = pixelsToTwips(panel->frameGeometry().left()) + pixelsToTwips(panel->CommandIntExpDirectry->x())
        - 2000;
    EXPECT_EQ(balloon->pos().x(), twipsToPixels(left));
}

// A right press on [3D View] leaves only the viewer flag set, even one set by the
// selection window before, and the popup offers the program choice only.
TEST_F(ApplicationPanelTest, RightPressOpensThePopupForTheLaunchersKind)
{
    panel->show();
    setPopupOpener(RClickForEditText);
    rightPress(panel->CommandPrismcast);
    const SharedState& s = shared();
    const auto isSet = [&s](RClickButton button) { return (s.RClickFor & button) != 0; };
    EXPECT_TRUE(isSet(RClickForViewer));
    for (RClickButton other : {RClickForPicture, RClickForComment, RClickForSound, RClickForText, RClickForAnimation,
                               RClickForMidi, RClickForEditText, RClickForIntExp})
        EXPECT_FALSE(isSet(other));
    FormRClick* popup = forms().ifLoaded<FormRClick>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->CommandSetApli->isVisibleTo(popup));
    EXPECT_FALSE(popup->CommandSetFontCol->isVisibleTo(popup));

    // On the picture launcher both actions; the style action opens the picture
    // background.
    rightPress(panel->CommandMsPaint);
    EXPECT_TRUE(isSet(RClickForPicture));
    EXPECT_FALSE(isSet(RClickForViewer));
    EXPECT_TRUE(popup->CommandSetFontCol->isVisibleTo(popup));
    popup->CommandSetFontCol_Click();
    EXPECT_EQ(presetKind(), QStringLiteral("PICTBACKCOL"));
    EXPECT_TRUE(popup->isVisible());
}

// Several set flags: every action runs, in the popup's order; none set: nothing.
TEST_F(ApplicationPanelTest, PopupActionsRunForEverySetFlag)
{
    FormRClick& popup = forms().get<FormRClick>();
    clearPopupFlags();
    popup.CommandSetApli_Click();
    EXPECT_TRUE(env.dialogs.titles.isEmpty());

    setPopupOpener(RClickForSound | RClickForMidi);
    env.dialogs.paths = {QStringLiteral("C:\\a\\sound"), QStringLiteral("C:\\a\\midi")};
    popup.CommandSetApli_Click();
    EXPECT_EQ(TrimFixStr(DirecData().SoundDirectry), QStringLiteral("C:\\a\\sound"));
    EXPECT_EQ(TrimFixStr(DirecData().MidiDirectry), QStringLiteral("C:\\a\\midi"));
}

// On [3D View] the program choice first asks which viewer; the chosen viewer's
// program is stored, the question closes and the popup is back.
TEST_F(ApplicationPanelTest, ViewerProgramChoiceAsksWhichViewerFirst)
{
    panel->show();
    rightPress(panel->CommandPrismcast);
    FormRClick& popup = *forms().ifLoaded<FormRClick>();
    popup.CommandSetApli_Click();
    FormViewerDir* which = forms().ifLoaded<FormViewerDir>();
    ASSERT_NE(which, nullptr);
    EXPECT_TRUE(which->isVisible());

    env.dialogs.paths = {QStringLiteral("C:\\Viewers\\nffview")};
    which->CommandNffView_Click();
    EXPECT_EQ(TrimFixStr(DirecData().PrismcastDirectry), QStringLiteral("C:\\Viewers\\nffview"));
    EXPECT_EQ(TrimFixStr(DirecData().WrlDirectry), QString());
    EXPECT_FALSE(which->isVisible());
    EXPECT_TRUE(popup.isVisible());
}

// After the clear, nothing writes the settings record again in this run: not the
// style window's exit, not the record writer at program end.
TEST_F(ApplicationPanelTest, ClearLeavesNothingToWriteTheRecordAfterwards)
{
    env.writeBytes(shared().DataDir + QStringLiteral("\\DirecData.ran"), QByteArray(kSettingsRecordLength, ' '));
    FormSetFontAndColor& style = showStyleWindow(StyleKind::Comment);
    env.messages.answers = {true};
    panel->CommandClear_Click();
    EXPECT_TRUE(env.programEnd.ended);
    EXPECT_FALSE(env.exists(DirecDataPath()));

    style.CommandExit_Click();
    EXPECT_FALSE(WriteDirecData());
    EXPECT_FALSE(env.exists(DirecDataPath()));
}

} // namespace
} // namespace vt
