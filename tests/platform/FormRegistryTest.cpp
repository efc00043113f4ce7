/*
 * Checks the window registry reached through forms(). get creates a window on first use, hidden
 * and without a parent, and runs its load once. unload runs the window's unload handler, which can
 * cancel, and then hides the window and queues its deletion. Closing a window goes through the
 * same unload. Other tests cover owned windows, getting a window ready before its first show, and
 * drawing the texts of shown controls ahead of the first paint. Load and unload counts live in one
 * global that SetUp resets, and TearDown flushes queued deletions so no window outlives its test.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "platform/FormRegistry.h"
#include "support/QtPrinters.h"
#include "support/TestEnvironment.h"
#include "support/Waits.h"

using namespace vt;

namespace {

// Counts kept outside the windows, as the program keeps window-level values that
// survive an unload.
struct Counts {
    // Number of times Form_Load has run since SetUp.
    int loads = 0;
    // Number of times Form_Unload has run, including the ones that were cancelled.
    int unloads = 0;
    // While true, each Form_Unload sets cancel, and the tests expect the window to stay loaded.
    bool cancelNext = false;
};
// Shared by every FormAlpha instance, so the counts keep rising across a reload within one test.
Counts counts;

class FormAlpha : public Form {
public:
    // Passed to Form as the window's name. The tests look the window up by the same string in
    // isLoaded.
    static constexpr const char* kFormName = "FormAlpha";
    FormAlpha() : Form(QString::fromLatin1(kFormName)) {}
    void Form_Load() override
    {
        ++counts.loads;
        // The window is registered while its load runs.
        loadedDuringLoad = forms().isLoaded(QString::fromLatin1(kFormName));
    }
    void Form_Unload(int& cancel) override
    {
        ++counts.unloads;
        // Setting cancel to 1 makes unload return false and leaves the window registered and
        // visible.
        if (counts.cancelNext)
            cancel = 1;
    }
    // A handler that unloads its own window and then still uses it.
    void CommandExit_Click()
    {
        // The unload only queues the deletion, so the writes below still reach a live object. The
        // test checks marker afterwards.
        forms().unload<FormAlpha>();
        marker = 42;
        setWindowTitle(QStringLiteral("still here"));
    }
    bool loadedDuringLoad = false;
    int marker = 0;
};

// Has no handlers, so it serves as a second, independent window and one whose load and unload
// leave the counts alone.
class FormBeta : public Form {
public:
    static constexpr const char* kFormName = "FormBeta";
    FormBeta() : Form(QString::fromLatin1(kFormName)) {}
};

void runDeferredDeletes()
{
    // Runs the deleteLater deletions queued by unload right away, without starting an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class FormRegistryTest : public ::testing::Test {
protected:
    void SetUp() override { counts = Counts(); }
    // Flushes queued deletions so a window unloaded in this test is gone before the next one
    // starts.
    void TearDown() override { runDeferredDeletes(); }
    test::TestEnvironment env;
};

TEST_F(FormRegistryTest, CreatedHiddenOnFirstUseAndLoadedOnce)
{
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormAlpha")));
    EXPECT_EQ(forms().ifLoaded<FormAlpha>(), nullptr);
    // The first get creates the window and runs Form_Load, during which the window is already
    // registered.
    FormAlpha& alpha = forms().get<FormAlpha>();
    EXPECT_FALSE(alpha.isVisible());
    EXPECT_TRUE(alpha.loadedDuringLoad);
    EXPECT_EQ(counts.loads, 1);
    // A second get returns the same object and does not run the load again, so loads stays at 1.
    EXPECT_EQ(&forms().get<FormAlpha>(), &alpha);
    EXPECT_EQ(forms().ifLoaded<FormAlpha>(), &alpha);
    EXPECT_EQ(counts.loads, 1);
    EXPECT_EQ(alpha.formName(), QStringLiteral("FormAlpha"));
    EXPECT_EQ(alpha.parent(), nullptr);
    EXPECT_TRUE(forms().loadedNames().contains(QStringLiteral("FormAlpha")));
}

TEST_F(FormRegistryTest, UnloadHidesAndDeletesLater)
{
    FormAlpha& alpha = forms().get<FormAlpha>();
    alpha.show();
    QPointer<FormAlpha> watch(&alpha);
    EXPECT_TRUE(forms().unload<FormAlpha>());
    EXPECT_EQ(counts.unloads, 1);
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormAlpha")));
    // At this point the window is only hidden and unregistered, and the object must still exist.
    ASSERT_FALSE(watch.isNull()) << "deleted at once, while a handler may still run";
    EXPECT_FALSE(watch->isVisible());
    runDeferredDeletes();
    EXPECT_TRUE(watch.isNull());
    // The next use loads a new window.
    forms().get<FormAlpha>();
    // The next get after the deletion creates a fresh window, so loads becomes 2.
    EXPECT_EQ(counts.loads, 2);
}

TEST_F(FormRegistryTest, AHandlerCanUnloadItsOwnWindow)
{
    FormAlpha& alpha = forms().get<FormAlpha>();
    QPointer<FormAlpha> watch(&alpha);
    // Called directly, as a click handler would be, to show that unloading from inside the
    // window's own handler is allowed.
    alpha.CommandExit_Click();
    ASSERT_FALSE(watch.isNull());
    EXPECT_EQ(watch->marker, 42);
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormAlpha")));
    runDeferredDeletes();
    EXPECT_TRUE(watch.isNull());
}

TEST_F(FormRegistryTest, FormUnloadCancelKeepsTheWindow)
{
    FormAlpha& alpha = forms().get<FormAlpha>();
    alpha.show();
    counts.cancelNext = true;
    // The cancel set in Form_Unload makes unload report false.
    EXPECT_FALSE(forms().unload<FormAlpha>());
    EXPECT_TRUE(forms().isLoaded(QStringLiteral("FormAlpha")));
    EXPECT_TRUE(alpha.isVisible());
    runDeferredDeletes();
    // After the deferred deletes run, the same object is still registered, so a cancelled unload
    // queued no deletion.
    EXPECT_EQ(forms().ifLoaded<FormAlpha>(), &alpha);
}

TEST_F(FormRegistryTest, ClosingTheWindowUnloadsItUnlessCancelled)
{
    FormAlpha& alpha = forms().get<FormAlpha>();
    alpha.show();
    counts.cancelNext = true;
    // Close with cancel set keeps the window shown and loaded.
    alpha.close();
    EXPECT_TRUE(alpha.isVisible());
    EXPECT_TRUE(forms().isLoaded(QStringLiteral("FormAlpha")));

    counts.cancelNext = false;
    QPointer<FormAlpha> watch(&alpha);
    alpha.close();
    // Both closes ran Form_Unload: the first was cancelled and the second went through.
    EXPECT_EQ(counts.unloads, 2);
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormAlpha")));
    runDeferredDeletes();
    EXPECT_TRUE(watch.isNull());
}

TEST_F(FormRegistryTest, UnloadingAWindowThatIsNotLoadedIsFine)
{
    // Unloading a window that was never loaded reports success and runs no unload handler.
    EXPECT_TRUE(forms().unload<FormBeta>());
    EXPECT_EQ(counts.unloads, 0);
}

TEST_F(FormRegistryTest, WindowsAreIndependent)
{
    FormAlpha& alpha = forms().get<FormAlpha>();
    FormBeta& beta = forms().get<FormBeta>();
    // Cast to Form* because pointers to two unrelated derived types cannot be compared directly.
    EXPECT_NE(static_cast<Form*>(&alpha), static_cast<Form*>(&beta));
    forms().unload<FormBeta>();
    EXPECT_TRUE(forms().isLoaded(QStringLiteral("FormAlpha")));
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormBeta")));
}

TEST_F(FormRegistryTest, AnOwnedWindowIsNoChildOfItsOwner)
{
    FormAlpha& alpha = forms().get<FormAlpha>();
    FormBeta& beta = forms().get<FormBeta>();
    alpha.show();
    beta.showOwned(&alpha);
    EXPECT_TRUE(beta.isVisible());
    // Ownership does not make beta a child, so deleting alpha below does not take beta with it.
    EXPECT_EQ(beta.parent(), nullptr);
    // Unloading the owner leaves the owned window alone.
    forms().unload<FormAlpha>();
    runDeferredDeletes();
    EXPECT_EQ(forms().ifLoaded<FormBeta>(), &beta);
    EXPECT_TRUE(beta.isVisible());
}

TEST_F(FormRegistryTest, AnOwnedWindowIsADialogWindowWithItsButtons)
{
    FormAlpha& alpha = forms().get<FormAlpha>();
    FormBeta& beta = forms().get<FormBeta>();
    alpha.show();
    beta.showOwned(&alpha);
    ASSERT_NE(beta.windowHandle(), nullptr);
    // The owner link is set on the native windows as a transient parent.
    EXPECT_EQ(beta.windowHandle()->transientParent(), alpha.windowHandle());
    // Only dialog and tool windows carry the owner hint on X11.
    EXPECT_EQ(beta.windowType(), Qt::Dialog);
    EXPECT_TRUE(beta.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(beta.isVisible());

    // A tool window stays one.
    alpha.setWindowFlag(Qt::Tool);
    // Showing a tool window as owned keeps its Qt::Tool type instead of turning it into a dialog.
    alpha.showOwned(&beta);
    EXPECT_EQ(alpha.windowType(), Qt::Tool);
}

TEST_F(FormRegistryTest, AWindowDeletedElsewhereCountsAsUnloaded)
{
    // The window is deleted outside the registry. The registry must then treat it as unloaded, and
    // unload still reports success.
    delete &forms().get<FormBeta>();
    EXPECT_FALSE(forms().isLoaded(QStringLiteral("FormBeta")));
    EXPECT_FALSE(forms().loadedNames().contains(QStringLiteral("FormBeta")));
    EXPECT_TRUE(forms().unload<FormBeta>());
}

// Counts the resize, move, show and paint events a widget receives.
class EventCounter : public QObject {
public:
    // Returns false so every event still reaches the widget after it is counted.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        Q_UNUSED(watched);
        switch (event->type()) {
        case QEvent::Resize: ++resizes; break;
        case QEvent::Move: ++moves; break;
        case QEvent::Show: ++shows; break;
        case QEvent::Paint: ++paints; break;
        default: break;
        }
        return false;
    }
    int resizes = 0;
    int moves = 0;
    int shows = 0;
    int paints = 0;
};

// A window made ready for its first show stays hidden and gets none of the events
// its handlers answer (resize, move, show, paint): they run at the show as before
// (the main window lays itself out on its first resize, which must still come with
// the show). What the show puts on the screen is the window as it is then.
TEST_F(FormRegistryTest, AWindowMadeReadyGetsItsEventsAtTheShowAndShowsWhatItHolds)
{
    // Sized 120 by 80, with a label over the top 40 rows, so a point lower down shows only the
    // window background.
    FormBeta& beta = forms().get<FormBeta>();
    beta.resize(120, 80);
    auto* label = new QLabel(QStringLiteral("before"), &beta);
    label->setGeometry(0, 0, 120, 40);
    // Sets the window background colour and makes the window fill it, so a screen grab can tell
    // which colour was painted.
    const auto paintBack = [&beta](const QColor& colour) {
        QPalette palette = beta.palette();
        palette.setColor(QPalette::Window, colour);
        beta.setPalette(palette);
        beta.setAutoFillBackground(true);
    };
    paintBack(Qt::red);
    EventCounter windowEvents;
    EventCounter labelEvents;
    beta.installEventFilter(&windowEvents);
    label->installEventFilter(&labelEvents);

    beta.prepareFirstShow();
    // Delivers anything prepareFirstShow posted, so any resize, move, show or paint event it
    // caused would be counted below.
    QCoreApplication::processEvents();
    EXPECT_FALSE(beta.isVisible());
    ASSERT_NE(beta.windowHandle(), nullptr) << "no native window was made";
    EXPECT_FALSE(beta.windowHandle()->isVisible());
    EXPECT_TRUE(forms().isLoaded(QStringLiteral("FormBeta")));
    for (const EventCounter* counter : {&windowEvents, &labelEvents}) {
        EXPECT_EQ(counter->resizes, 0);
        EXPECT_EQ(counter->moves, 0);
        EXPECT_EQ(counter->shows, 0);
        EXPECT_EQ(counter->paints, 0);
    }

    // Switched to blue after the window was made ready. A blue grab therefore shows the show
    // painted the window as it is now, not as it was made ready in red.
    paintBack(Qt::blue);
    beta.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&beta, test::kHangLimitMs));
    QCoreApplication::processEvents();
    EXPECT_GE(windowEvents.resizes, 1) << "the show brought no resize";
    EXPECT_GE(labelEvents.resizes, 1);
    // Point (60, 70) is inside the 120 by 80 window and below the label's 40 rows, so it shows
    // background only.
    const QImage shown = QGuiApplication::primaryScreen()->grabWindow(beta.winId()).toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixel(60, 70), QColor(Qt::blue).rgb()) << "the show put the ready-making paint on the screen";
}

TEST_F(FormRegistryTest, AShownWindowIsLeftAsItIs)
{
    FormBeta& beta = forms().get<FormBeta>();
    beta.show();
    const QSize size = beta.size();
    // prepareFirstShow on a window already shown must change neither its visibility nor its size.
    beta.prepareFirstShow();
    EXPECT_TRUE(beta.isVisible());
    EXPECT_EQ(beta.size(), size);
}

// A paint device that keeps what is drawn on it as text: each piece of text with its
// font's family and size and where it starts.
class TextRecording : public QPaintDevice {
public:
    // One recorded text draw: the text, its font's family and point size, and the x where it
    // starts.
    struct Drawn {
        QString text;
        QString family;
        int pointSize = 0;
        qreal x = 0;
    };
    QList<Drawn> drawn;

    // A const method, so it hands out engine_, which is declared mutable for this.
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    // Describes a 400 by 400 pixel device at 96 dpi with a device pixel ratio of 1, enough for
    // QPainter to draw text on it.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 400;
        case PdmWidthMM:
        case PdmHeightMM:
            return 100;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 1 << 24;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // With a ratio of 1 this is the scale factor itself.
            return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextRecording& device) : device_(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        // Records only text. Pixmaps and state changes are ignored, so drawn holds nothing but the
        // text draws.
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            device_.drawn.append({item.text(), item.font().family(), item.font().pointSize(), at.x()});
        }
        Type type() const override { return User; }

    private:
        TextRecording& device_;
    };
    // Built from *this, so each draw is appended to this device's own list.
    mutable Engine engine_{*this};
};

// Ahead of a window's first paint the texts of its shown controls are drawn in their
// own fonts, at each fraction of a pixel at which glyphs are kept; hidden controls
// and empty texts are passed over.
TEST(ShownTexts, EachShownControlsTextInItsFontAtEachFraction)
{
    // The window is never shown. Only controls hidden by hide(), or lying under a hidden parent,
    // count as hidden here.
    QWidget window;
    auto* button = new QPushButton(QStringLiteral("Start"), &window);
    QFont big = button->font();
    big.setPointSize(21);
    button->setFont(big);
    auto* label = new QLabel(QStringLiteral("of"), &window);
    auto* line = new QLineEdit(QStringLiteral("12"), &window);
    auto* inner = new QWidget(&window);
    auto* innerLabel = new QLabel(QStringLiteral("inside"), inner);
    auto* hidden = new QLabel(QStringLiteral("hidden"), &window);
    hidden->hide();
    auto* hiddenParent = new QWidget(&window);
    new QLabel(QStringLiteral("under hidden"), hiddenParent);
    hiddenParent->hide();
    // An empty text, which must not be drawn.
    new QLabel(QString(), &window);

    TextRecording device;
    {
        QPainter painter(&device);
        drawShownTexts(window, painter);
    }

    QMap<QString, QList<qreal>> fractions;
    for (const TextRecording::Drawn& drawn : device.drawn)
        fractions[drawn.text] << drawn.x;
    // Every text must be drawn four times, starting at x = 0, 0.25, 0.5 and 0.75 in that order.
    const QList<qreal> each = {0.0, 0.25, 0.5, 0.75};
    // QMap sorts its keys by UTF-16 code, so "12" comes before "Start", and both come before the
    // lowercase "inside" and "of". The hidden, under-hidden and empty texts are absent.
    EXPECT_EQ(fractions.keys(), (QStringList{QStringLiteral("12"), QStringLiteral("Start"), QStringLiteral("inside"), QStringLiteral("of")}));
    for (const QList<qreal>& at : fractions)
        EXPECT_EQ(at, each);
    for (const TextRecording::Drawn& drawn : device.drawn) {
        // Maps each recorded text back to the control that holds it. Any text not named here is
        // "inside".
        const QWidget* control = drawn.text == QStringLiteral("Start") ? static_cast<QWidget*>(button)
                                 : drawn.text == QStringLiteral("of")  ? static_cast<QWidget*>(label)
                                 : drawn.text == QStringLiteral("12")  ? static_cast<QWidget*>(line)
                                                                       : static_cast<QWidget*>(innerLabel);
        // The button's text must come out at its own 21 points, not at the window's font size.
        EXPECT_EQ(drawn.pointSize, control->font().pointSize()) << drawn.text.toStdString();
        EXPECT_EQ(drawn.family, control->font().family()) << drawn.text.toStdString();
    }
}

} // namespace
