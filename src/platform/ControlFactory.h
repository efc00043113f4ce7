#pragma once

#include <functional>

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

namespace vt::controls {

// Controls made for the windows carry their names, so that tests can find them by
// name.
inline QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

inline QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

inline QLineEdit* textBox(QWidget* parent, const char* name)
{
    auto* t = new QLineEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    return t;
}

inline QLabel* label(QWidget* parent, const char* name, const QString& caption)
{
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

inline QFrame* frame(QWidget* parent, const char* name, QFrame::Shape shape = QFrame::Panel)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setFrameShape(shape);
    return f;
}

// Labels have no click signal: a release of the left button inside one is its click.
class LabelClick : public QObject {
public:
    LabelClick(QLabel* target, std::function<void()> onClick) : QObject(target), onClick_(std::move(onClick))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            auto* widget = static_cast<QWidget*>(watched);
            if (mouse->button() == Qt::LeftButton && widget->rect().contains(mouse->position().toPoint()))
                onClick_();
        }
        return false;
    }

private:
    std::function<void()> onClick_;
};

// Hover over a control: every mouse move over it, with or without a button held,
// is handed on (the hover hints).
class MouseMoves : public QObject {
public:
    MouseMoves(QWidget* target, std::function<void()> onMove) : QObject(target), onMove_(std::move(onMove))
    {
        target->setMouseTracking(true);
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseMove)
            onMove_();
        return false;
    }

private:
    std::function<void()> onMove_;
};

// A mouse button pressed over a control is handed on with the button; the
// control's own press handling goes on (a left click still clicks a button).
class MousePresses : public QObject {
public:
    MousePresses(QWidget* target, std::function<void(Qt::MouseButton)> onPress)
        : QObject(target), onPress_(std::move(onPress))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            onPress_(static_cast<QMouseEvent*>(event)->button());
        return false;
    }

private:
    std::function<void(Qt::MouseButton)> onPress_;
};

} // namespace vt::controls
