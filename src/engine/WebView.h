#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace vt {

// The main window's web browser (`WebBrowser1`). It sits in the view's web browser
// place, whose visibility and geometry are the browser's.
//
// The browser shows local content only: it navigates to the file URL of a
// virtual path that names an existing regular file, never to raw list text or a
// remote address. Pages it shows may not reach remote addresses, plug-ins are
// off and every download is refused. The real browser (a QWebEngineView of the
// web page module, engine/WebPageModule.h) is made the first time something is
// to be shown, never at start-up.
class WebBrowserControl {
public:
    virtual ~WebBrowserControl() = default;

    // Navigates to the local file at `virtualPath`; false (and nothing changes)
    // when the path names no regular file.
    virtual bool navigateLocal(const QString& virtualPath) = 0;
    // Shows a short page of its own (the notice for a medium this system cannot show).
    virtual void showNotice(const QString& text) = 0;
    // Empties the browser (the empty address).
    virtual void clear() = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
};

// The browser in use: the one installed through setMediaServices
// (MediaServices.h), or the real one.
WebBrowserControl& webBrowser();

// The page shown for SWF and the 3D formats the browser would have shown.
QString unsupportedMediumNotice();

} // namespace vt
