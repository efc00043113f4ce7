#pragma once

#include <functional>

#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class QPainter;

namespace vt {

// Base of every window of the program. A window is "loaded" once the registry has
// created it (hidden); closing it unloads it unless its Form_Unload cancels.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(const QString& formName);
    const QString& formName() const { return formName_; }

    // Runs once when the registry has created the window (hidden), as loading a
    // window does; the window is already registered, so the handler can reach it.
    virtual void Form_Load();

    // Called before the window is unloaded; set `cancel` to keep it.
    virtual void Form_Unload(int& cancel);

    // Shows the window without waiting, in front of `owner` (not a Qt child of it).
    // The window stays above its owner from then on, as owned windows do.
    void showOwned(QWidget* owner);

    // Makes the hidden window ready for its first show without showing it: its
    // native window is made (with the window icon, the window's cursor and the rest
    // that the window system is told once), and its backing store, into which the
    // first paint goes; the texts its shown controls hold are drawn there once, so
    // that their fonts are loaded and their glyphs drawn before the first paint
    // needs them. Of the window's events only the change of its cursor comes then
    // instead of at the show; its show sends the resize, move, show and paint events
    // as before. Does nothing to a window that is shown already.
    void prepareFirstShow();

protected:
    void closeEvent(QCloseEvent* event) override;
    // A window shown again brings the windows it owns back above it; an empty
    // title stays empty on the screen.
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QString formName_;
};

// Draws the text of every control shown in the window (buttons, labels, line boxes)
// with the painter, each in its control's font and at each fraction of a pixel
// across at which glyphs are kept drawn: what the window's first paint then draws
// of them is drawn already, its fonts loaded.
void drawShownTexts(const QWidget& window, QPainter& painter);

// Creates each window on first use, hidden, and unloads it: unloading hides the
// window and deletes it later, from the event loop, so never while one of its own
// handlers is still on the stack. Window-level values that must survive an unload
// live outside the widget.
class FormRegistry {
public:
    template <typename F>
    F& get()
    {
        const QString name = QString::fromLatin1(F::kFormName);
        if (Form* existing = find(name))
            return *static_cast<F*>(existing);
        F* created = new F();
        add(name, created);
        return *created;
    }

    template <typename F>
    F* ifLoaded() const
    {
        return static_cast<F*>(find(QString::fromLatin1(F::kFormName)));
    }

    Form* find(const QString& name) const;

    // How a window is made when it is reached by name only: a window folder that
    // may not include another's headers reaches that window through an interface
    // (src/ports/), and the program's start registers the window behind each one.
    using Factory = std::function<Form*()>;
    void setFactory(const QString& name, Factory factory);
    // The window of that name, created (hidden) and loaded on first use through its
    // factory. A name without a factory and not loaded is a programming error.
    Form& load(const QString& name);

    bool isLoaded(const QString& name) const { return find(name) != nullptr; }

    // Runs the window's Form_Unload; unless it cancels, hides it and deletes it
    // later. Returns false when the window stays. A window that is not loaded
    // counts as unloaded.
    bool unload(const QString& name);
    template <typename F>
    bool unload()
    {
        return unload(QString::fromLatin1(F::kFormName));
    }

    QStringList loadedNames() const;

    // Deletes every window at once (the end of a test).
    void destroyAll();

private:
    void add(const QString& name, Form* created);

    QHash<QString, QPointer<Form>> forms_;
    QHash<QString, Factory> factories_;
};

FormRegistry& forms();

} // namespace vt
