#pragma once

#include <QString>

class QUrl;
class QWidget;

namespace vt {

// What the web page module (src/webpage, a shared library of its own) offers the
// engine. The web engine's libraries are large, and linked into the program they
// load and make an OpenGL context at every start; kept in a module that the
// engine loads the first time a page is shown, a start that shows no page pays
// for none of it.
//
// The module makes one page view inside a host widget. The view is a child of the
// host and goes with it; the engine keeps a guarded pointer to widget() and uses
// the interface while that widget lives.
class WebPageView {
public:
    virtual ~WebPageView() = default;

    virtual QWidget* widget() = 0;
    // Shows the page at `url`; the view follows only local addresses.
    virtual void showUrl(const QUrl& url) = 0;
    // Shows a page of the given HTML text.
    virtual void showHtml(const QString& html) = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
};

// The module's one entry point, found by kWebPageFactory in kWebPageModule.
using WebPageFactory = WebPageView* (*)(QWidget* host);
inline constexpr char kWebPageModule[] = "vellumtrove_web";
inline constexpr char kWebPageFactory[] = "vt_create_web_page_view";

} // namespace vt
