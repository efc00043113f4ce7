#include "engine/WebView.h"

#include <QEvent>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include "engine/MainView.h"
#include "engine/MediaPlayers.h"
#include "engine/MediaServices.h"
#include "engine/WebPageModule.h"
#include "platform/Application.h"
#include "platform/Modules.h"

namespace vt {
namespace {

// The web page module, loaded at the first page: the web engine then makes its
// OpenGL context shared with the one made here, as it expects.
WebPageFactory webPageFactory()
{
    static WebPageFactory factory = [] {
        shareOpenGLContexts();
        return reinterpret_cast<WebPageFactory>(
            moduleFunctionOrSay(kWebPageModule, kWebPageFactory, "no web pages can be shown"));
    }();
    return factory;
}

QWidget* browserHost()
{
    MainView* main = mainView();
    return main ? main->webBrowserPlace() : nullptr;
}

// The page view fills its host and is made on the first page to show.
class RealWebBrowser : public WebBrowserControl, public QObject {
public:
    bool navigateLocal(const QString& virtualPath) override
    {
        const QString hostPath = regularHostFile(virtualPath);
        if (hostPath.isEmpty())
            return false;
        if (WebPageView* view = ensureView())
            view->showUrl(QUrl::fromLocalFile(hostPath));
        return true;
    }

    void showNotice(const QString& text) override
    {
        if (WebPageView* view = ensureView())
            view->showHtml(noticePage(text));
    }

    void clear() override
    {
        // Nothing to empty before a page was ever shown; no view is made for it.
        if (view_)
            page_->showUrl(QUrl(QStringLiteral("about:blank")));
    }

    void back() override
    {
        if (view_)
            page_->back();
    }

    void forward() override
    {
        if (view_)
            page_->forward();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (view_ && watched == view_->parent() && event->type() == QEvent::Resize) {
            auto* host = static_cast<QWidget*>(watched);
            view_->setGeometry(0, 0, host->width(), host->height());
        }
        return false;
    }

private:
    static QString noticePage(const QString& text)
    {
        return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head>"
                              "<body style=\"font-family: sans-serif; margin: 2em\"><p>")
               + text.toHtmlEscaped() + QStringLiteral("</p></body></html>");
    }

    WebPageView* ensureView()
    {
        QWidget* host = browserHost();
        if (!host)
            return nullptr;
        if (view_ && view_->parent() == host)
            return page_;
        const WebPageFactory factory = webPageFactory();
        if (!factory)
            return nullptr;
        // The first page the view draws turns the main window into an OpenGL
        // window, which Qt makes by destroying and re-creating its native window;
        // a video widget inside would lose its picture window on the way.
        releaseVideoWidgets();
        delete view_;
        page_ = factory(host);
        view_ = page_->widget();
        view_->setGeometry(0, 0, host->width(), host->height());
        view_->show();
        host->installEventFilter(this);
        return page_;
    }

    // The view's widget, and the interface to it that holds while the widget lives.
    QPointer<QWidget> view_;
    WebPageView* page_ = nullptr;
};

} // namespace

QString unsupportedMediumNotice()
{
    return QStringLiteral("このメディアはこのシステムでは表示できません。");
}

WebBrowserControl& webBrowser()
{
    if (WebBrowserControl* installed = mediaServices().browser)
        return *installed;
    static RealWebBrowser real;
    return real;
}

} // namespace vt
