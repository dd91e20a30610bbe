// fake_browser.h: a browser for tests with the real one's interface. It records every call as a
// line ("Navigate /c/news.htm", "Refresh", "Exec Print", "Zoom 1.25", "Width 500"), answers back and forward
// as told, holds its document as data (the picture addresses a walk finds), and lets the test raise the
// browser's events. Walks answer at once unless held, as a page script's answer would come later.
#pragma once

#include "platform/web/web_browser.h"

#include <QWidget>

namespace platform {

class FakeBrowser : public WebBrowser {
public:
    FakeBrowser(QWidget* parent, BrowserGeneration generation, WebBrowserEvents& events);
    ~FakeBrowser() override;

    QWidget* Widget() override { return widget_; }
    void Navigate(const std::string& address) override;
    bool GoBack() override;
    bool GoForward() override;
    void GoHome() override;
    void Stop() override;
    void Refresh() override;
    bool Busy() const override { return busy; }
    bool Exec(BrowserCommand command) override;
    bool Zoom(double factor) override;
    void WalkPictures(PictureWalkDone done) override;
    void PutLeft(long x) override;
    void PutTop(long y) override;
    void PutWidth(long width) override;
    void PutHeight(long height) override;

    // Raised events; OnBeforeNavigate answers whether the sink cancelled.
    bool RaiseBeforeNavigate(const std::string& address);
    // Starting another page drops the walks still held, as the real browser does.
    void StartLoading();
    // Answers the walks held so far.
    void FinishWalks();

    const BrowserGeneration generation;
    WebBrowserEvents& events;
    std::vector<std::string> calls;
    bool canGoBack = false;
    bool canGoForward = false;
    bool busy = false;
    bool hasDocument = true;
    bool holdWalks = false;
    std::vector<std::string> pictures;

private:
    QWidget* widget_;
    std::vector<PictureWalkDone> heldWalks_;
};

// Makes every new browser a FakeBrowser and keeps the latest in *latest; restores the real engine
// when it goes.
class FakeBrowserFactory {
public:
    FakeBrowserFactory();
    ~FakeBrowserFactory();
    FakeBrowser* latest = nullptr;
    int created = 0;

private:
    WebBrowserFactory previous_;
};

} // namespace platform
