// engine_browser.h: the web browser over Qt WebEngine. One view and page per browser; the page asks
// the sink before each navigation, loads report progress, title and link status texts, and the
// document walk runs as a script whose answer comes back on the user-interface thread. In the
// older profile an image request of a local page is announced as a status text of its own.
#pragma once

#include "platform/web/web_browser.h"

#include <QPointer>
#include <QUrl>

class QLabel;
class QWebEngineView;
class QWebEnginePage;

namespace platform {

class EngineBrowser : public WebBrowser {
public:
    EngineBrowser(QWidget* parent, BrowserGeneration generation, WebBrowserEvents& events);
    ~EngineBrowser() override;

    QWidget* Widget() override;
    void Navigate(const std::string& address) override;
    bool GoBack() override;
    bool GoForward() override;
    void GoHome() override;
    void Stop() override;
    void Refresh() override;
    bool Busy() const override { return loading_; }
    bool Exec(BrowserCommand command) override;
    bool Zoom(double factor) override;
    void WalkPictures(PictureWalkDone done) override;

    // The status text the older profile shows for an image that a local page at pageUrl loads.
    static std::string PictureStatus(const QUrl& pageUrl, const QUrl& imageUrl);

private:
    void OnLoadStarted();
    void OnLoadFinished(bool ok);
    // A page that could not load says so over the view, with its address and the reason, until the
    // next load starts.
    void ShowLoadFailure(const QUrl& url, const QString& reason);
    void OnImageRequested(const QUrl& url);
    bool Print();
    bool SaveAs();

    const BrowserGeneration generation_;
    WebBrowserEvents& events_;
    QPointer<QWebEngineView> view_;
    QWebEnginePage* page_ = nullptr;
    QPointer<QLabel> failure_;
    bool loading_ = false;
    bool refreshing_ = false;
    unsigned loadSerial_ = 0;
    class Interceptor;
    std::unique_ptr<Interceptor> interceptor_;
};

// An address as the sink sees it: a local file as its path, anything else fully decoded; CP949.
std::string AddressText(const QUrl& url);

} // namespace platform
