/*
 * Inline helpers that each create one Qt control as a child of the given parent, set its object
 * name from a Latin-1 C string and return it, so the parent's object tree owns the new widget.
 * `frame` also sets the frame's shape, a panel unless another is passed.
 */
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vt::controls {

// Controls of the main window carry their names, so that tests and other windows
// can find them by name.
inline QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    // The name is read as Latin-1, so it should hold only characters of that set; the callers
    // shown pass plain ASCII literals.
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

} // namespace vt::controls
