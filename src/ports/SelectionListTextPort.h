#pragma once

#include <QRect>
#include <QString>

class QWidget;

namespace vt {

// What the list editor needs of the selection window: while the editor is open it
// shows its aligned view in the window's list text, moves the caret over it and
// places its hints beside it.
class SelectionListTextPort {
public:
    static constexpr const char* kFormName = "FormSelectFile";
    virtual ~SelectionListTextPort() = default;

    // The selection window as a window: to own the editor and its balloons, to show
    // and activate it, and to place hints by its frame.
    virtual QWidget* widget() = 0;

    // The list text with CR LF line ends, and the caret and selection counted in
    // that text.
    virtual QString listText() const = 0;
    virtual void setListText(const QString& text) = 0;
    virtual void clearListText() = 0;
    virtual qsizetype listCaret() const = 0;
    virtual void selectListText(qsizetype start, qsizetype length) = 0;
    // Puts the caret at the end of the text and scrolls it there.
    virtual void moveListCaretToEnd() = 0;
    // The list text box's rectangle inside the window.
    virtual QRect listTextGeometry() const = 0;
    // The editor takes the row under the caret, as a click in the list text does.
    virtual void Text1_Click() = 0;
};

} // namespace vt
