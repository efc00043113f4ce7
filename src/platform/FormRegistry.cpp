#include "platform/FormRegistry.h"

#include <QCloseEvent>
#include <QWindow>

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

void Form::showOwned(QWidget* owner)
{
    show();
    if (owner && owner->windowHandle() && windowHandle())
        windowHandle()->setTransientParent(owner->windowHandle());
    raise();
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

void FormRegistry::forget(const QString& name)
{
    forms_.remove(name);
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

} // namespace vt
