#include "engine/WebView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QUrl>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include "engine/MainView.h"
#include "engine/MediaPlayers.h"
#include "engine/MediaServices.h"

namespace vt {
namespace {

// Content shown here is local: only these schemes are fetched or navigated to.
bool isLocalScheme(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("file") || scheme == QLatin1String("data") || scheme == QLatin1String("blob")
           || scheme == QLatin1String("about") || scheme == QLatin1String("qrc");
}

// Blocks every request a page makes to anything but local content (images,
// scripts and frames of a page from a list included).
class LocalOnlyInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        if (!isLocalScheme(info.requestUrl()))
            info.block(true);
    }
};

// A page that follows no link to a remote address.
class LocalOnlyPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override { return isLocalScheme(url); }
};

// One private profile for the browser: nothing kept on disk, remote access from
// local content and plug-ins off, downloads cancelled as they are asked for.
QWebEngineProfile* localProfile()
{
    static QPointer<QWebEngineProfile> profile;
    if (profile)
        return profile;
    profile = new QWebEngineProfile(QCoreApplication::instance());
    profile->setUrlRequestInterceptor(new LocalOnlyInterceptor(profile));
    QWebEngineSettings* settings = profile->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile,
                     [](QWebEngineDownloadRequest* download) { download->cancel(); });
    return profile;
}

QWidget* browserHost()
{
    MainView* main = mainView();
    return main ? main->webBrowserPlace() : nullptr;
}

// The QWebEngineView fills its host and is made on the first page to show.
class RealWebBrowser : public WebBrowserControl, public QObject {
public:
    bool navigateLocal(const QString& virtualPath) override
    {
        const QString hostPath = regularHostFile(virtualPath);
        if (hostPath.isEmpty())
            return false;
        if (QWebEngineView* view = ensureView())
            view->setUrl(QUrl::fromLocalFile(hostPath));
        return true;
    }

    void showNotice(const QString& text) override
    {
        if (QWebEngineView* view = ensureView())
            view->setHtml(noticePage(text), QUrl(QStringLiteral("about:blank")));
    }

    void clear() override
    {
        // Nothing to empty before a page was ever shown; no view is made for it.
        if (view_)
            view_->setUrl(QUrl(QStringLiteral("about:blank")));
    }

    void back() override
    {
        if (view_)
            view_->back();
    }

    void forward() override
    {
        if (view_)
            view_->forward();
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

    QWebEngineView* ensureView()
    {
        QWidget* host = browserHost();
        if (!host)
            return nullptr;
        if (view_ && view_->parent() == host)
            return view_;
        // The first page the view draws turns the main window into an OpenGL
        // window, which Qt makes by destroying and re-creating its native window;
        // a video widget inside would lose its picture window on the way.
        releaseVideoWidgets();
        delete view_;
        view_ = new QWebEngineView(host);
        view_->setPage(new LocalOnlyPage(localProfile(), view_));
        view_->setGeometry(0, 0, host->width(), host->height());
        view_->show();
        host->installEventFilter(this);
        return view_;
    }

    QPointer<QWebEngineView> view_;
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
