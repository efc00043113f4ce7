#pragma once

#include <cstdint>

#include <QString>

#include "core/TextFiles.h"
#include "platform/FormRegistry.h"

class QFrame;
class QLabel;
class QLineEdit;
class QMouseEvent;

namespace vt {

// Where the user last dropped the progress window (left, top in twips). Kept for the
// run only, never written to a file.
struct StopFormPlace {
    std::int16_t left = 0;
    std::int16_t top = 0;
};
StopFormPlace stopFormPos();
void setStopFormPos(StopFormPlace place);

// The progress window of long operations: a line of progress text and a round stop
// control. It has no owner and is moved by dragging its surface; where the user
// drops it is kept (stopFormPos) for the rest of the run, so it opens there again
// after an unload.
class FormStop : public Form {
    Q_OBJECT
public:
    static constexpr const char* kFormName = "FormStop";
    FormStop();

    QFrame* Frame1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QWidget* Shape1 = nullptr;
    QLabel* LabelStop = nullptr;
    QWidget* Line1 = nullptr;
    QWidget* Line2 = nullptr;

    // Positions are twips of the window's client area; buttons and shift keys are
    // the bit masks 1 left, 2 right, 4 middle and 1 shift, 2 ctrl, 4 alt.
    void Form_Load();
    void Form_MouseDown(int button, int shift, double x, double y);
    void Form_MouseMove(int button, int shift, double x, double y);
    void Form_MouseUp(int button, int shift, double x, double y);
    void LabelStop_Click();

    // Shows the window modeless, without an owner, in front of the others.
    void showProgress();

    bool dragging() const { return dragging_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createControls();

    bool dragging_ = false;
    double dragStartX_ = 0;
    double dragStartY_ = 0;
    bool stopPressed_ = false;
};

// The general font of the settings record (a font name) for the progress text, at
// size 8. The start-up sets it once; every later load of the window uses it too.
void setProgressTextFont(const QString& fontName);

// The progress window as a sink: loaded through the registry on first use, shown by
// showProgress(), its Text1 taking the progress texts, unloaded by closeProgress().
ReadProgressSink& progressWindowSink();

// Makes ReadTextFile report to the progress window: the window is loaded through
// the registry on first use, shown at the reader's 1000th line, and its Text1
// takes the progress texts. The start-up calls this once.
void installProgressWindowSink();

} // namespace vt
