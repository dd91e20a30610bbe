// web_browser.h: the embeddable web browser that the browser host control wraps. A browser is a
// child widget with the members the control calls (navigate, back and forward with refusal reported,
// home, stop, refresh, busy, the document's commands, zoom) and one walk over the document for the
// picture addresses it references, answered asynchronously. Its events reach one sink in one of two
// profiles: the newer browser generation raises DocumentComplete for a finished top-level load (a
// refresh raises none), the older one NavigateComplete and then the status text "Done", and one
// status text per picture it loads. Addresses and texts are CP949; a local file's address is its path.
// User-interface thread only. Tests install a factory that makes a FakeBrowser instead.
#pragma once

#include "platform/print/print.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace platform {

enum class BrowserGeneration { Newer, Older };

enum class BrowserCommand { Print, Undo, Cut, Copy, Paste, SelectAll, SaveAs, Options };

class WebBrowserEvents {
public:
    virtual ~WebBrowserEvents() = default;
    // Before every navigation of the page or one of its frames; setting cancel stops it.
    virtual void OnBeforeNavigate(const std::string& address, bool* cancel) = 0;
    // The older generation: a navigation (not a refresh) has finished loading.
    virtual void OnNavigateComplete(const std::string& address) = 0;
    // The newer generation: the top-level document (not a refresh of it) has finished loading.
    virtual void OnDocumentComplete(bool topLevel) = 0;
    virtual void OnStatusTextChange(const std::string& text) = 0;
    virtual void OnProgressChange(long progress, long progressMax) = 0;
    virtual void OnDownloadComplete() = 0;
    virtual void OnTitleChange(const std::string& title) = 0;
};

// The picture addresses a document references, in walk order: the body's background; by element
// of the whole document an image input's source and a table's or cell's background; every form's
// image inputs; every image's source. Nothing when there is no document.
using PictureWalkDone = std::function<void(std::optional<std::vector<std::string>> addresses)>;

class WebBrowser {
public:
    virtual ~WebBrowser() = default;
    virtual QWidget* Widget() = 0;
    virtual void Navigate(const std::string& address) = 0;
    virtual bool GoBack() = 0;    // false: no earlier page
    virtual bool GoForward() = 0; // false: no later page
    virtual void GoHome() = 0;
    virtual void Stop() = 0;
    virtual void Refresh() = 0;
    virtual bool Busy() const = 0;
    // False when there is no document to take the command.
    virtual bool Exec(BrowserCommand command) = 0;
    virtual bool Zoom(double factor) = 0;
    // done runs later, once, unless another page has started loading by then or the browser is gone.
    virtual void WalkPictures(PictureWalkDone done) = 0;
    // The browser's own placement properties, which place its window in its container: the way the
    // older generation is sized on the 9x family.
    virtual void PutLeft(long x);
    virtual void PutTop(long y);
    virtual void PutWidth(long width);
    virtual void PutHeight(long height);
};

using WebBrowserFactory =
    std::function<std::unique_ptr<WebBrowser>(QWidget* parent, BrowserGeneration, WebBrowserEvents&)>;

// Installs factory (an empty one restores the real engine) and returns the one it replaces.
WebBrowserFactory SetWebBrowserFactory(WebBrowserFactory factory);
std::unique_ptr<WebBrowser> CreateWebBrowser(QWidget* parent, BrowserGeneration generation,
                                             WebBrowserEvents& events);

// The home page, a setting of the browser's own profile in the registry ("about:blank" until set).
std::string BrowserHomePage();
void SetBrowserHomePage(const std::string& address);

// The options dialog edits the home page; a hook answers it in tests (nothing: cancelled).
using BrowserOptionsHook =
    std::function<std::optional<std::string>(QWidget* parent, const std::string& home)>;
BrowserOptionsHook SetBrowserOptionsHook(BrowserOptionsHook hook);
std::optional<std::string> AskBrowserOptions(QWidget* parent, const std::string& home);

// Where the browser prints without a dialog: the system's default printer until set (a PDF file in
// tests).
void SetBrowserPrintTarget(const PrintSetup& setup);
const PrintSetup& BrowserPrintTarget();

// The service's link schemes.
inline constexpr const char* kServiceSchemes[] = {"orvane", "go", "close", "mailfr"};

} // namespace platform
