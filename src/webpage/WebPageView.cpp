// The web page module: the only code of the program that uses the web engine.
// The engine loads it the first time a page is to be shown (engine/WebView.cpp).
#include "engine/WebPageModule.h"

#include <QCoreApplication>
#include <QPointer>
#include <QUrl>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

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

class LocalPageView : public QWebEngineView, public WebPageView {
public:
    explicit LocalPageView(QWidget* host) : QWebEngineView(host) { setPage(new LocalOnlyPage(localProfile(), this)); }

    QWidget* widget() override { return this; }
    void showUrl(const QUrl& url) override { setUrl(url); }
    void showHtml(const QString& html) override { setHtml(html, QUrl(QStringLiteral("about:blank"))); }
    void back() override { QWebEngineView::back(); }
    void forward() override { QWebEngineView::forward(); }
};

} // namespace
} // namespace vt

extern "C" Q_DECL_EXPORT vt::WebPageView* vt_create_web_page_view(QWidget* host)
{
    return new vt::LocalPageView(host);
}
