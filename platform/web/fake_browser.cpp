// fake_browser.cpp: the recording browser of the tests.
#include "platform/web/fake_browser.h"

#include <cstdio>

namespace platform {
namespace {

// Gives the word recorded after "Exec ". A value outside the listed cases is recorded as "Exec ?".
const char* CommandName(BrowserCommand command) {
    switch (command) {
    case BrowserCommand::Print:
        return "Print";
    case BrowserCommand::Undo:
        return "Undo";
    case BrowserCommand::Cut:
        return "Cut";
    case BrowserCommand::Copy:
        return "Copy";
    case BrowserCommand::Paste:
        return "Paste";
    case BrowserCommand::SelectAll:
        return "SelectAll";
    case BrowserCommand::SaveAs:
        return "SaveAs";
    case BrowserCommand::Options:
        return "Options";
    }
    return "?";
}

} // namespace

FakeBrowser::FakeBrowser(QWidget* parent, BrowserGeneration generation_, WebBrowserEvents& events_)
    : generation(generation_), events(events_), widget_(new QWidget(parent)) {
    widget_->setObjectName("FakeBrowser");
    widget_->show();
}

FakeBrowser::~FakeBrowser() {
    // Deleting a child widget also takes it out of its parent, so a parent that outlives the
    // browser does not delete it again.
    delete widget_;
}

void FakeBrowser::Navigate(const std::string& address) {
    calls.push_back("Navigate " + address);
}

bool FakeBrowser::GoBack() {
    calls.emplace_back("GoBack");
    return canGoBack;
}

bool FakeBrowser::GoForward() {
    calls.emplace_back("GoForward");
    return canGoForward;
}

void FakeBrowser::GoHome() {
    calls.emplace_back("GoHome");
}

void FakeBrowser::Stop() {
    calls.emplace_back("Stop");
}

void FakeBrowser::Refresh() {
    calls.emplace_back("Refresh");
}

bool FakeBrowser::Exec(BrowserCommand command) {
    calls.push_back(std::string("Exec ") + CommandName(command));
    return hasDocument;
}

void FakeBrowser::PutLeft(long x) {
    calls.push_back("Left " + std::to_string(x));
    WebBrowser::PutLeft(x);
}

void FakeBrowser::PutTop(long y) {
    calls.push_back("Top " + std::to_string(y));
    WebBrowser::PutTop(y);
}

void FakeBrowser::PutWidth(long width) {
    calls.push_back("Width " + std::to_string(width));
    WebBrowser::PutWidth(width);
}

void FakeBrowser::PutHeight(long height) {
    calls.push_back("Height " + std::to_string(height));
    WebBrowser::PutHeight(height);
}

bool FakeBrowser::Zoom(double factor) {
    char text[32];
    // %g drops trailing zeros and keeps six significant digits: 1.25 is recorded as "Zoom 1.25",
    // 1.0 as "Zoom 1".
    std::snprintf(text, sizeof text, "Zoom %g", factor);
    calls.emplace_back(text);
    return hasDocument;
}

// The walk is queued even when it is answered at once, so a call made after holdWalks is switched
// off also answers the walks held before it, oldest first.
void FakeBrowser::WalkPictures(PictureWalkDone done) {
    calls.emplace_back("Walk");
    heldWalks_.push_back(std::move(done));
    if (!holdWalks) {
        FinishWalks();
    }
}

bool FakeBrowser::RaiseBeforeNavigate(const std::string& address) {
    // Starts as false, so a sink that leaves the flag alone lets the navigation go on.
    bool cancel = false;
    events.OnBeforeNavigate(address, &cancel);
    return cancel;
}

void FakeBrowser::StartLoading() {
    // The dropped callbacks are destroyed without being called.
    heldWalks_.clear();
}

void FakeBrowser::FinishWalks() {
    std::vector<PictureWalkDone> walks;
    // The list is emptied before any callback runs, so a callback may ask for another walk without
    // changing the vector this loop goes through.
    walks.swap(heldWalks_);
    for (PictureWalkDone& done : walks) {
        // The answer uses hasDocument and pictures as they are now, not as they were when the walk
        // was asked for. No document gives nullopt, while a document without pictures gives an
        // empty list.
        done(hasDocument ? std::optional<std::vector<std::string>>(pictures) : std::nullopt);
    }
}

FakeBrowserFactory::FakeBrowserFactory() {
    previous_ =
        SetWebBrowserFactory([this](QWidget* parent, BrowserGeneration generation, WebBrowserEvents& events) {
            auto browser = std::make_unique<FakeBrowser>(parent, generation, events);
            // The caller owns the browser; latest is not reset when that browser is destroyed.
            latest = browser.get();
            ++created;
            return browser;
        });
}

FakeBrowserFactory::~FakeBrowserFactory() {
    // Nested factories must go in reverse order of creation, since each puts back the one it
    // found.
    SetWebBrowserFactory(std::move(previous_));
}

} // namespace platform
