// engine_browser.cpp: the Qt WebEngine browser: navigation hook, load events of both profiles, the
// document commands, printing without a dialog, and the picture walk as a page script.
#include "platform/web/engine_browser.h"

#include "platform/prompt/file_dialog.h"
#include "platform/text/cp949.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

namespace platform {
namespace {

// The walk of the document's picture addresses, in the order the control adds them. Sources come
// resolved, backgrounds as written, as the older document model gave them.
constexpr char kWalkScript[] = R"JS((function () {
  var d = document, r = [];
  if (!d) { return null; }
  var type = function (e) { return (e.getAttribute('type') || '').toUpperCase(); };
  if (d.body) { r.push(d.body.getAttribute('background') || ''); }
  var all = d.getElementsByTagName('*');
  for (var i = 0; i < all.length; i++) {
    var e = all[i], tag = (e.tagName || '').toUpperCase();
    if (tag === 'INPUT' && type(e) === 'IMAGE') { r.push(e.src || ''); }
    else if (tag === 'TABLE' || tag === 'TD') { r.push(e.getAttribute('background') || ''); }
  }
  for (var f = 0; f < d.forms.length; f++) {
    var els = d.forms[f].querySelectorAll('input');
    for (var j = 0; j < els.length; j++) { if (type(els[j]) === 'IMAGE') { r.push(els[j].src || ''); } }
  }
  for (var k = 0; k < d.images.length; k++) { r.push(d.images[k].src || ''); }
  return r;
})())JS";

// Links to the service's schemes name a page where an address has its host, and the engine hands
// addresses over with the host lower-cased. On its way out such a link moves the page name into the
// path ("go://STOCK/" becomes "go:///STOCK/"), whose case is kept; AddressText moves it back.
QString ServiceLinkScript() {
    // The names become the alternatives of the pattern below, so an entry added to kServiceSchemes
    // is covered without touching the script. They are inserted as regular-expression text,
    // unescaped.
    QStringList names;
    for (const char* name : kServiceSchemes) {
        names << QLatin1String(name);
    }
    // The loop climbs from the clicked node, since a click may land on an element inside the link.
    // The pattern wants a character other than a slash after "://", so a link already rewritten
    // does not match and a second click changes nothing. Listening in the capture phase changes
    // the href before the handlers of elements inside the document run and before the link is
    // followed.
    return QStringLiteral(R"JS(document.addEventListener('click', function (e) {
  for (var a = e.target; a; a = a.parentNode) {
    if (a.tagName && a.tagName.toUpperCase() === 'A') {
      var m = /^(%1):\/\/([^\/].*)$/i.exec(a.getAttribute('href') || '');
      if (m) { a.setAttribute('href', m[1] + ':///' + m[2]); }
      return;
    }
  }
}, true);)JS")
        .arg(names.join(QLatin1Char('|')));
}

bool IsServiceScheme(const QString& scheme) {
    for (const char* name : kServiceSchemes) {
        if (scheme.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            return true;
        }
    }
    return false;
}

// "페이지를 표시할 수 없습니다.", "주소: ", "원인: "
constexpr char kCannotShow[] = "\xC6\xE4\xC0\xCC\xC1\xF6\xB8\xA6 \xC7\xA5\xBD\xC3\xC7\xD2 \xBC\xF6 "
                               "\xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";
constexpr char kAddressLabel[] = "\xC1\xD6\xBC\xD2: ";
constexpr char kReasonLabel[] = "\xBF\xF8\xC0\xCE: ";

// The failure text over the whole view, following its size.
class FailureNotice : public QLabel {
public:
    explicit FailureNotice(QWidget* view) : QLabel(view) {
        setObjectName(QStringLiteral("LoadFailure"));
        setAlignment(Qt::AlignCenter);
        setWordWrap(true);
        // A label normally lets what is beneath show through; filled with white, it hides the
        // page.
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, Qt::white);
        colours.setColor(QPalette::WindowText, Qt::black);
        setPalette(colours);
        // A child widget does not grow with its parent, so the notice watches the view for
        // resizes.
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize && watched == parentWidget()) {
            setGeometry(parentWidget()->rect());
        }
        // The filter only observes; false lets the view handle its own resize.
        return false;
    }
};

// Puts the navigations the engine proposes to the events sink, and notes the refused main-frame
// ones in cancelled. The loadingChanged handler in EngineBrowser uses those entries up.
class Page : public QWebEnginePage {
public:
    Page(WebBrowserEvents& events, QObject* parent) : QWebEnginePage(parent), events_(events) {}

    // The engine still reports a cancelled navigation as a load that failed; its address is kept
    // here so that no completion is raised for it.
    QList<QUrl> cancelled;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        // The sink answers through this flag, so one that does nothing lets the navigation go
        // ahead.
        bool cancel = false;
        events_.OnBeforeNavigate(AddressText(url), &cancel);
        // An entry is removed only when a load of that address ends, so one for a subframe could
        // stay behind and swallow the reports of a later load.
        if (cancel && isMainFrame) {
            cancelled.append(url);
        }
        return !cancel;
    }

private:
    WebBrowserEvents& events_;
};

// The service's schemes load nothing: their links are answered in the navigation hook, and a
// handler must exist for the engine to offer them to it at all.
class RefusingSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    void requestStarted(QWebEngineUrlRequestJob* job) override {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
    }
};

// Installing a handler does not pass on its ownership, so one static object without state serves
// all the schemes. The test for an existing handler lets each new browser call this on the same
// default profile.
void InstallSchemeHandlers(QWebEngineProfile* profile) {
    static RefusingSchemeHandler handler;
    for (const char* name : kServiceSchemes) {
        if (!profile->urlSchemeHandler(name)) {
            profile->installUrlSchemeHandler(name, &handler);
        }
    }
}

} // namespace

// Image requests of the page, handed to the browser on its own thread's turn.
class EngineBrowser::Interceptor : public QWebEngineUrlRequestInterceptor {
public:
    explicit Interceptor(EngineBrowser& browser) : browser_(browser) {}
    void interceptRequest(QWebEngineUrlRequestInfo& info) override {
        if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeImage) {
            // Copied out because info is valid only during this call, while the queued call runs
            // later.
            const QUrl url = info.requestUrl();
            // With the interceptor as context object, a call still waiting when it is destroyed is
            // dropped, so browser_ is not used after its end.
            QMetaObject::invokeMethod(
                this, [this, url] { browser_.OnImageRequested(url); }, Qt::QueuedConnection);
        }
    }

private:
    EngineBrowser& browser_;
};

// Gives an address the form the events sink receives: a native path for a local file, otherwise
// the percent-decoded text, in CP949.
std::string AddressText(const QUrl& url) {
    if (url.isLocalFile()) {
        return ToCp949(QDir::toNativeSeparators(url.toLocalFile()));
    }
    QString text = QUrl::fromPercentEncoding(url.toEncoded());
    const QString moved = url.scheme() + QStringLiteral(":///");
    if (IsServiceScheme(url.scheme()) && url.host().isEmpty() && text.startsWith(moved)) {
        text.remove(moved.size() - 1, 1);
    }
    return ToCp949(text);
}

// Builds the view around a Page and routes the page's signals to events_. The connections have the
// view as their context, so they end with it, even when the parent widget destroys it before this
// object.
EngineBrowser::EngineBrowser(QWidget* parent, BrowserGeneration generation, WebBrowserEvents& events)
    : generation_(generation), events_(events), view_(new QWebEngineView(parent)) {
    InstallSchemeHandlers(QWebEngineProfile::defaultProfile());
    page_ = new Page(events_, view_);
    QWebEngineScript links;
    links.setName(QStringLiteral("service-links"));
    links.setSourceCode(ServiceLinkScript());
    // Early enough for the click listener to exist before the user can reach a link.
    links.setInjectionPoint(QWebEngineScript::DocumentCreation);
    // A script world of its own shares the document with the page but not its script variables.
    links.setWorldId(QWebEngineScript::ApplicationWorld);
    links.setRunsOnSubFrames(true);
    page_->scripts().insert(links);
    view_->setPage(page_);
    QObject::connect(page_, &QWebEnginePage::loadingChanged, view_,
                     [this](const QWebEngineLoadingInfo& info) {
                         // A refused navigation must leave no trace: its start report is swallowed
                         // with the entry kept, and its end report removes the entry. loading_,
                         // loadSerial_ and the failure notice stay as they were.
                         auto& cancelled = static_cast<Page*>(page_)->cancelled;
                         if (cancelled.contains(info.url())) {
                             if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus) {
                                 cancelled.removeOne(info.url());
                             }
                             return;
                         }
                         if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
                             OnLoadStarted();
                         } else {
                             // A load that was stopped also ends in this branch, but puts up no
                             // notice. The notice comes before OnLoadFinished because the sink may
                             // begin another load from there, and OnLoadStarted must then find it
                             // to hide.
                             if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus) {
                                 ShowLoadFailure(info.url(), info.errorString());
                             }
                             OnLoadFinished(info.status() == QWebEngineLoadingInfo::LoadSucceededStatus);
                         }
                     });
    QObject::connect(page_, &QWebEnginePage::loadProgress, view_,
                     [this](int progress) { events_.OnProgressChange(progress, 100); });
    QObject::connect(page_, &QWebEnginePage::titleChanged, view_,
                     [this](const QString& title) { events_.OnTitleChange(ToCp949(title)); });
    QObject::connect(page_, &QWebEnginePage::linkHovered, view_,
                     [this](const QString& url) { events_.OnStatusTextChange(ToCp949(url)); });
    // Picture requests are reported in the status text for the Older generation only, so the Newer
    // one goes without an interceptor.
    if (generation_ == BrowserGeneration::Older) {
        interceptor_ = std::make_unique<Interceptor>(*this);
        page_->setUrlRequestInterceptor(interceptor_.get());
    }
    view_->show();
}

EngineBrowser::~EngineBrowser() {
    // The parent widget may already have destroyed the view, and page_, its child, with it;
    // neither may be touched then. Otherwise the interceptor is detached first, as it belongs to
    // this object and not to the page.
    if (view_) {
        page_->setUrlRequestInterceptor(nullptr);
        delete view_.data();
    }
}

QWidget* EngineBrowser::Widget() {
    return view_;
}

void EngineBrowser::Navigate(const std::string& address) {
    const QString text = FromCp949(address);
    // Text without a scheme is taken as a path from the working directory, even if no such file
    // exists, so a bare file name is not turned into a web address.
    view_->load(QUrl::fromUserInput(text, QDir::currentPath(), QUrl::AssumeLocalFile));
}

bool EngineBrowser::GoBack() {
    if (!page_->history()->canGoBack()) {
        return false;
    }
    page_->history()->back();
    return true;
}

bool EngineBrowser::GoForward() {
    if (!page_->history()->canGoForward()) {
        return false;
    }
    page_->history()->forward();
    return true;
}

void EngineBrowser::GoHome() {
    Navigate(BrowserHomePage());
}

void EngineBrowser::Stop() {
    page_->triggerAction(QWebEnginePage::Stop);
}

void EngineBrowser::Refresh() {
    // Marks the coming load as a refresh; OnLoadFinished reads and clears the mark.
    refreshing_ = true;
    page_->triggerAction(QWebEnginePage::Reload);
}

bool EngineBrowser::Exec(BrowserCommand command) {
    // An empty address means that no page has been loaded, and every command is refused then,
    // Options included.
    if (page_->url().isEmpty()) {
        return false;
    }
    switch (command) {
    case BrowserCommand::Print:
        return Print();
    case BrowserCommand::Undo:
        // triggerAction reports no result, so true here and in the editing cases below means that
        // the action was passed on, not that it changed something.
        page_->triggerAction(QWebEnginePage::Undo);
        return true;
    case BrowserCommand::Cut:
        page_->triggerAction(QWebEnginePage::Cut);
        return true;
    case BrowserCommand::Copy:
        page_->triggerAction(QWebEnginePage::Copy);
        return true;
    case BrowserCommand::Paste:
        page_->triggerAction(QWebEnginePage::Paste);
        return true;
    case BrowserCommand::SelectAll:
        page_->triggerAction(QWebEnginePage::SelectAll);
        return true;
    case BrowserCommand::SaveAs:
        return SaveAs();
    case BrowserCommand::Options:
        // Without an answer the home page stays as it is, and the command still counts as carried
        // out.
        if (const auto home = AskBrowserOptions(view_, BrowserHomePage())) {
            SetBrowserHomePage(*home);
        }
        return true;
    }
    return false;
}

// An output file takes precedence over a printer name, and without either the default printer is
// used. True means that the job was started: both ways finish later.
bool EngineBrowser::Print() {
    const PrintSetup& target = BrowserPrintTarget();
    if (!target.outputFile.empty()) {
        page_->printToPdf(FromCp949(target.outputFile));
        return true;
    }
    // On the heap because view_->print returns before the job is done and uses the printer until
    // printFinished.
    auto* printer = new QPrinter(QPrinter::HighResolution);
    if (!target.printerName.empty()) {
        printer->setPrinterName(FromCp949(target.printerName));
    }
    if (!printer->isValid()) {
        delete printer;
        return false;
    }
    // Connected before printing starts so that the signal cannot be missed. Single-shot, because a
    // connection that stayed would delete the same printer again after the next job.
    QObject::connect(
        view_.data(), &QWebEngineView::printFinished, view_.data(), [printer] { delete printer; },
        Qt::SingleShotConnection);
    view_->print(printer);
    return true;
}

bool EngineBrowser::SaveAs() {
    FileSaveRequest request;
    // Suggests the last part of the page's path: "/news/today.html" gives "today.html", and a path
    // ending in a slash gives an empty name.
    request.fileName = ToCp949(QFileInfo(page_->url().path()).fileName());
    request.defaultExt = "*.HTM";
    request.filter = "HTML|*.htm;*.html|";
    const auto path = ChooseFileToSave(view_, request);
    if (!path) {
        return false;
    }
    page_->save(FromCp949(*path), QWebEngineDownloadRequest::SingleHtmlSaveFormat);
    return true;
}

bool EngineBrowser::Zoom(double factor) {
    view_->setZoomFactor(factor);
    return true;
}

// The script answers later, so done is called after this returns. If a load starts in between, say
// serial 3 here and 4 at the answer, done is not called at all.
void EngineBrowser::WalkPictures(PictureWalkDone done) {
    const unsigned serial = loadSerial_;
    QPointer<QWebEngineView> view = view_;
    page_->runJavaScript(QString::fromLatin1(kWalkScript),
                         [this, view, serial, done](const QVariant& result) {
                             // view is tested first: the destructor deletes the view, so a null
                             // pointer can mean that this object is gone too and loadSerial_ must
                             // not be read.
                             if (!view || serial != loadSerial_) {
                                 return; // another page has begun; this walk's document is gone
                             }
                             if (!result.isValid() || result.isNull()) {
                                 // No value says that there was no list to read; a list without
                                 // entries gives an empty vector instead.
                                 done(std::nullopt);
                                 return;
                             }
                             std::vector<std::string> addresses;
                             for (const QVariant& item : result.toList()) {
                                 const QString text = item.toString();
                                 const QUrl url(text);
                                 // Only local files take the native form; other addresses keep
                                 // their percent-encoding. Empty entries, such as a table without
                                 // a background, are kept, so positions match the script's walk.
                                 addresses.push_back(url.isLocalFile() ? AddressText(url) : ToCp949(text));
                             }
                             done(std::move(addresses));
                         });
}

void EngineBrowser::OnLoadStarted() {
    loading_ = true;
    ++loadSerial_;
    if (failure_) {
        failure_->hide();
    }
}

void EngineBrowser::ShowLoadFailure(const QUrl& url, const QString& reason) {
    // Made at the first failure and reused afterwards; OnLoadStarted only hides it.
    if (!failure_) {
        failure_ = new FailureNotice(view_);
    }
    failure_->setText(FromCp949(kCannotShow) + QStringLiteral("\n\n") + FromCp949(kAddressLabel) +
                      url.toDisplayString() + QLatin1Char('\n') + FromCp949(kReasonLabel) + reason);
    // The event filter acts on resizes alone, so the first size has to be set here.
    failure_->setGeometry(view_->rect());
    failure_->show();
    // Brings the notice above the view's other child widgets, which could cover it.
    failure_->raise();
}

// A refresh raises neither completion: the page and its pictures are where they were.
void EngineBrowser::OnLoadFinished(bool) {
    loading_ = false;
    // Copied and cleared before the events go out, because the sink may call Refresh from inside
    // one. Clearing it afterwards would lose that new mark, and the reload would count as a
    // navigation.
    const bool refresh = refreshing_;
    refreshing_ = false;
    events_.OnDownloadComplete();
    // The generations part here: Newer gets OnDocumentComplete and no "Done", Older gets
    // OnNavigateComplete and then "Done".
    if (generation_ == BrowserGeneration::Newer) {
        if (!refresh) {
            events_.OnDocumentComplete(true);
        }
        return;
    }
    if (!refresh) {
        events_.OnNavigateComplete(AddressText(page_->url()));
        if (refreshing_) {
            return; // the sink reloads at once; that load says "Done"
        }
    }
    events_.OnStatusTextChange("Done");
}

// Names a picture relative to the page's folder, or by its full path without the first slash when
// it lies elsewhere. For the page /app/html/a.htm, /app/html/img/b.gif is shown as img/b.gif and
// /app/c.gif as app/c.gif. The slash added to folder keeps /app/html2 from passing as inside
// /app/html.
std::string EngineBrowser::PictureStatus(const QUrl& pageUrl, const QUrl& imageUrl) {
    const QString image = imageUrl.toLocalFile();
    const QString folder = QFileInfo(pageUrl.toLocalFile()).absolutePath() + QLatin1Char('/');
    const QString shown = image.startsWith(folder) ? image.mid(folder.size()) : image.mid(1);
    return "picture \\" + ToCp949(shown);
}

void EngineBrowser::OnImageRequested(const QUrl& url) {
    // Both must be local files, since PictureStatus works on their file paths.
    if (url.isLocalFile() && page_->url().isLocalFile()) {
        events_.OnStatusTextChange(PictureStatus(page_->url(), url));
    }
}

} // namespace platform
