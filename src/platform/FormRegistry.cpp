#include "platform/FormRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include "platform/WindowHints.h"

namespace vt {

Form::Form(const QString& formName) : QWidget(nullptr), formName_(formName)
{
    setObjectName(formName);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void Form::Form_Load() {}

void Form::Form_Unload(int& cancel)
{
    Q_UNUSED(cancel);
}

void Form::prepareFirstShow()
{
    if (isVisible())
        return;
    create();
    // The show gives the native window the window's cursor; the first cursor the
    // program sets loads the cursor library and looks up the cursor theme on disk.
    if (QWindow* native = windowHandle())
        native->setCursor(cursor());
    // The window's backing store is made now (on X11 a shared memory picture, which
    // the display server attaches with a round trip) and its memory is written once,
    // instead of at the first paint. Only the store is painted: the window and its
    // controls get no event before their show, whose resize and paint events come as
    // they would have (the main window lays itself out on its first resize).
    QBackingStore* store = backingStore();
    if (!store)
        return;
    const QRegion whole(rect());
    store->resize(size());
    store->beginPaint(whole);
    if (QPaintDevice* device = store->paintDevice()) {
        QPainter painter(device);
        drawShownTexts(*this, painter);
        painter.fillRect(rect(), palette().window());
    }
    store->endPaint();
}

void Form::showOwned(QWidget* owner)
{
    QWidget* ownerWindow = owner ? owner->window() : nullptr;
    if (ownerWindow && ownerWindow != this && ownerWindow->windowHandle()) {
        // The window manager keeps a window above the one named in its owner hint
        // (WM_TRANSIENT_FOR on X11). Qt writes that hint only for dialog and tool
        // windows, and only when the window is mapped: a plain window becomes a
        // dialog window with the same title-bar buttons, and its owner is named
        // before it is shown.
        if (windowType() == Qt::Window) {
            Qt::WindowFlags flags = (windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog;
            if (!(flags & Qt::CustomizeWindowHint))
                flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                         | Qt::WindowCloseButtonHint;
            setWindowFlags(flags);
        }
        winId();
        windowHandle()->setTransientParent(ownerWindow->windowHandle());
    }
    show();
    raise();
}

void Form::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange && windowTitle().isEmpty() && windowHandle())
        QTimer::singleShot(0, this, [this] {
            if (windowHandle() && windowTitle().isEmpty())
                writeTitleAsIs(*windowHandle());
        });
}

void Form::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window manager forgets the owner of a window while the owner is hidden
    // (the main window, while the Send settings are open). Once this window is
    // mapped again, the windows it owns name it once more and come back above it.
    QTimer::singleShot(0, this, [this] {
        QWindow* self = windowHandle();
        if (!self || !isVisible())
            return;
        if (windowTitle().isEmpty())
            writeTitleAsIs(*self);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* owned = qobject_cast<Form*>(widget);
            if (owned && owned != this && owned->isVisible() && owned->windowHandle()
                && owned->windowHandle()->transientParent() == self) {
                restateOwnerHint(*owned->windowHandle());
                owned->raise();
            }
        }
    });
}

void Form::closeEvent(QCloseEvent* event)
{
    // A close from the window's own title bar is an unload request.
    if (forms().find(formName_) != this) {
        event->accept();
        return;
    }
    event->ignore();
    forms().unload(formName_);
}

Form* FormRegistry::find(const QString& name) const
{
    const auto it = forms_.constFind(name);
    if (it == forms_.constEnd())
        return nullptr;
    return it->data();
}

void FormRegistry::add(const QString& name, Form* created)
{
    forms_[name] = created;
    created->Form_Load();
}

void FormRegistry::setFactory(const QString& name, Factory factory)
{
    factories_[name] = std::move(factory);
}

Form& FormRegistry::load(const QString& name)
{
    if (Form* existing = find(name))
        return *existing;
    const auto factory = factories_.constFind(name);
    if (factory == factories_.constEnd() || !*factory)
        qFatal("No window is registered under the name %s", qPrintable(name));
    Form* created = (*factory)();
    add(name, created);
    return *created;
}

bool FormRegistry::unload(const QString& name)
{
    Form* form = find(name);
    if (!form)
        return true;
    int cancel = 0;
    form->Form_Unload(cancel);
    if (cancel != 0)
        return false;
    // Form_Unload may have unloaded the window itself.
    if (find(name) != form)
        return true;
    forms_.remove(name);
    form->hide();
    form->deleteLater();
    return true;
}

QStringList FormRegistry::loadedNames() const
{
    QStringList names;
    for (auto it = forms_.cbegin(); it != forms_.cend(); ++it) {
        if (it.value())
            names << it.key();
    }
    return names;
}

void FormRegistry::destroyAll()
{
    const auto all = forms_;
    forms_.clear();
    for (const QPointer<Form>& form : all)
        delete form.data();
}

FormRegistry& forms()
{
    static FormRegistry registry;
    return registry;
}

void drawShownTexts(const QWidget& window, QPainter& painter)
{
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        if (!child->isVisibleTo(&window))
            continue;
        QString text;
        if (const auto* button = qobject_cast<const QAbstractButton*>(child))
            text = button->text();
        else if (const auto* label = qobject_cast<const QLabel*>(child))
            text = label->text();
        else if (const auto* line = qobject_cast<const QLineEdit*>(child))
            text = line->displayText();
        if (text.isEmpty())
            continue;
        painter.setFont(child->font());
        const qreal baseline = painter.fontMetrics().ascent();
        for (const qreal x : {0.0, 0.25, 0.5, 0.75})
            painter.drawText(QPointF(x, baseline), text);
    }
}

} // namespace vt
