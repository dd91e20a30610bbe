// engine_browser_test.cpp: the Qt WebEngine browser itself, offscreen and without a GPU, against
// fixture pages served by Python's HTTP server on 127.0.0.1 and a host page on disk: the events of
// web browsing, back refused, zoom, printing to a PDF read back with pdftotext, the picture walk
// of a host page, the older profile's picture status texts, and the service's link schemes.
#include "platform/web/engine_browser.h"
#include "platform/web/tests/engine_test_program.h"
#include "platform/web/web_browser.h"
#include "tests/support/pump_until.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QWebEngineView>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The engine has its start-up settings before the application object exists.
class WebEngineEnvironment : public ::testing::Environment {
public:
    // googletest runs this once before the first test, so the application exists before a fixture
    // constructs its window. A fatal failure here keeps the tests from running.
    void SetUp() override {
        ASSERT_TRUE(platform::test::kWebEnginePrepared);
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override { app_.reset(); }

private:
    // QApplication keeps referring to argc and argv for its whole life, so they are members
    // declared ahead of app_ and outlive it.
    int argc_ = 1;
    char name_[16] = "engine_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// The registration has to happen during static initialization, before the tests run; the variable
// exists only to make that call. googletest takes ownership of the environment and deletes it.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new WebEngineEnvironment);

bool WaitFor(const std::function<bool()>& done, int milliseconds = 20000) {
    return lumo::test::PumpUntil(done, milliseconds);
}

struct Recorder : platform::WebBrowserEvents {
    void OnBeforeNavigate(const std::string& address, bool* cancel) override {
        navigations.push_back(address);
        *cancel = cancelAll || (address.find("://") != std::string::npos && address.rfind("http", 0) != 0);
    }
    void OnNavigateComplete(const std::string& address) override { completed.push_back(address); }
    void OnDocumentComplete(bool) override { ++documents; }
    void OnStatusTextChange(const std::string& text) override { statuses.push_back(text); }
    void OnProgressChange(long progress, long) override { lastProgress = progress; }
    void OnDownloadComplete() override { ++downloads; }
    void OnTitleChange(const std::string& text) override { title = text; }

    bool cancelAll = false;
    Lines navigations;
    Lines completed;
    Lines statuses;
    int documents = 0;
    int downloads = 0;
    // Minus one tells "no report yet" from a reported progress of 0.
    long lastProgress = -1;
    std::string title;
};

// The suite shares one page server, while each test gets its own window and recorder. Browsers are
// locals of the test bodies, so they are gone before the window that parents them and the recorder
// they report to.
class EngineBrowserTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = new QProcess;
        server_->setWorkingDirectory(
            QString::fromStdString(lumo::test::SourcePath("platform/web/tests/pages")));
        // Port 0 lets the system pick a free port, so parallel runs do not collide. Without -u
        // Python would buffer its output into the pipe, and the banner naming the port would not
        // arrive in time.
        server_->start("python3", {"-u", "-m", "http.server", "0", "--bind", "127.0.0.1"});
        ASSERT_TRUE(server_->waitForStarted());
        QString banner;
        ASSERT_TRUE(WaitFor([&] {
            // Output may arrive in pieces, so it is gathered across polls instead of testing each
            // piece alone.
            banner += QString::fromUtf8(server_->readAllStandardOutput());
            return banner.contains(QLatin1String("port "));
        }));
        const auto match = QRegularExpression(QStringLiteral("port (\\d+)")).match(banner);
        base_ = "http://127.0.0.1:" + match.captured(1).toStdString() + "/";
    }
    static void TearDownTestSuite() {
        server_->kill();
        // Waits for the killed process to end, so the QProcess is not destroyed while its child
        // still runs.
        server_->waitForFinished();
        delete server_;
    }
    void SetUp() override {
        window.resize(640, 480);
        window.show();
    }
    std::unique_ptr<platform::WebBrowser> Make(platform::BrowserGeneration generation) {
        auto browser = platform::CreateWebBrowser(&window, generation, events);
        browser->Widget()->setGeometry(0, 0, 640, 480);
        return browser;
    }

    static QProcess* server_;
    static std::string base_;
    QWidget window;
    Recorder events;
};

QProcess* EngineBrowserTest::server_ = nullptr;
std::string EngineBrowserTest::base_;

TEST_F(EngineBrowserTest, WebBrowsingEventsBackZoomAndPrint) {
    auto browser = Make(platform::BrowserGeneration::Newer);
    // A new browser has no history, so both directions are refused.
    EXPECT_FALSE(browser->GoBack());
    EXPECT_FALSE(browser->GoForward());
    browser->Navigate(base_ + "a.html");
    ASSERT_TRUE(WaitFor([&] { return events.documents == 1; }));
    EXPECT_EQ(events.navigations, Lines{base_ + "a.html"});
    EXPECT_EQ(events.title, "Page A");
    // This is a wait, not a plain check, because the final progress report need not have come by
    // the time the document is complete.
    EXPECT_TRUE(WaitFor([&] { return events.lastProgress == 100; }));
    EXPECT_FALSE(browser->Busy());
    browser->Navigate(base_ + "b.html");
    ASSERT_TRUE(WaitFor([&] { return events.documents == 2; }));
    EXPECT_TRUE(browser->GoBack());
    // Going back counts as a further document, the third here, and the title must return to that
    // of the first page.
    ASSERT_TRUE(WaitFor([&] { return events.documents == 3 && events.title == "Page A"; }));
    // A refresh completes no document.
    const int downloads = events.downloads;
    browser->Refresh();
    // Earlier loads have already raised this count, so the wait compares with the value taken just
    // before the refresh. It is the signal to wait for, as the document count stays at 2 + 1 = 3.
    ASSERT_TRUE(WaitFor([&] { return events.downloads == downloads + 1; }));
    EXPECT_EQ(events.documents, 3);

    EXPECT_TRUE(browser->Zoom(1.5));
    // The cast is unchecked and relies on Widget() returning the web view itself.
    EXPECT_DOUBLE_EQ(static_cast<QWebEngineView*>(browser->Widget())->zoomFactor(), 1.5);

    TempFolder out;
    const fs::path pdf = out.path() / "page.pdf";
    platform::SetBrowserPrintTarget({"", pdf.string()});
    bool printed = false;
    // Connected before the print command, because the PDF is written asynchronously and only this
    // signal tells when it is finished. A failed print leaves printed false, and the wait then
    // times out.
    QObject::connect(static_cast<QWebEngineView*>(browser->Widget())->page(),
                     &QWebEnginePage::pdfPrintingFinished,
                     [&](const QString&, bool success) { printed = success; });
    EXPECT_TRUE(browser->Exec(platform::BrowserCommand::Print));
    ASSERT_TRUE(WaitFor([&] { return printed; }));
    // The target is set outside this browser, so it is cleared before it can reach later prints.
    platform::SetBrowserPrintTarget({});
    const fs::path text = out.path() / "page.txt";
    ASSERT_EQ(std::system(("pdftotext " + pdf.string() + " " + text.string()).c_str()), 0);
    std::ifstream in(text);
    const std::string words{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(words.find("First page of the fixture"), std::string::npos) << words;
}

// A page that cannot load leaves no blank view: the failure, its address and reason show until the
// next page loads.
TEST_F(EngineBrowserTest, APageThatCannotLoadSaysSoUntilTheNextLoads) {
    auto browser = Make(platform::BrowserGeneration::Newer);
    const auto notice = [&] { return browser->Widget()->findChild<QLabel*>("LoadFailure"); };
    // Relies on nothing listening on port 1 of the local machine, which makes the connection fail
    // without any outside network.
    const std::string refused = "http://127.0.0.1:1/nothing.html";
    browser->Navigate(refused);
    // A failed load also ends with a download-complete event, so that count marks the moment the
    // notice can be checked.
    ASSERT_TRUE(WaitFor([&] { return events.downloads == 1; }));
    ASSERT_NE(notice(), nullptr);
    EXPECT_TRUE(notice()->isVisible());
    // The label's geometry is in its parent's coordinates, so equality with the view's rect means
    // it covers the whole view.
    EXPECT_EQ(notice()->geometry(), browser->Widget()->rect());
    const std::string text = notice()->text().toStdString();
    // toStdString yields UTF-8, so this literal matches only while the source is compiled as
    // UTF-8.
    EXPECT_NE(text.find("페이지를 표시할 수 없습니다."), std::string::npos) << text;
    EXPECT_NE(text.find(refused), std::string::npos) << text;
    browser->Navigate(base_ + "a.html");
    ASSERT_TRUE(WaitFor([&] { return events.title == "Page A"; }));
    // The label is looked up again and dereferenced, so it must still exist after the new load,
    // hidden and not deleted.
    EXPECT_FALSE(notice()->isVisible());
}

TEST_F(EngineBrowserTest, HostPageWalkFindsEveryPictureAndSchemesReachTheHook) {
    TempFolder cache;
    // The page is copied to a temporary folder so the test knows the directory its neighbouring
    // picture resolves to, which the expected here.gif path below is built from.
    const fs::path page = cache.path() / "IMAGEON" / "host.htm";
    fs::create_directories(page.parent_path());
    fs::copy_file(lumo::test::SourcePath("platform/web/tests/pages/host.htm"), page);
    auto browser = Make(platform::BrowserGeneration::Newer);
    browser->Navigate(page.string());
    ASSERT_TRUE(WaitFor([&] { return events.documents == 1; }));
    std::optional<std::vector<std::string>> found;
    // A separate flag is needed because found is empty both before the answer and when the answer
    // is nullopt.
    bool answered = false;
    browser->WalkPictures([&](std::optional<std::vector<std::string>> addresses) {
        found = std::move(addresses);
        answered = true;
    });
    ASSERT_TRUE(WaitFor([&] { return answered; }));
    ASSERT_TRUE(found);
    const std::string here = (cache.path() / "IMAGEON" / "here.gif").string();
    // Order and repeats are part of the result: form.gif and pic.gif are each expected twice, so
    // the walk must not drop duplicates.
    EXPECT_EQ(*found, (Lines{"/img/bg.gif", "/img/table.gif", "/img/cell.gif", "/img/input.gif",
                             "/img/form.gif", "/img/form.gif", "/img/pic.gif", "/img/pic.gif", here}));

    // Each link reaches the hook with its page name as written (the scheme as the engine has it).
    Lines reached;
    for (const char* id : {"orvane", "go", "close"}) {
        // Cleared before each click, so the wait below cannot be satisfied by the host page's own
        // navigation or the previous link.
        events.navigations.clear();
        static_cast<QWebEngineView*>(browser->Widget())
            ->page()
            ->runJavaScript(QStringLiteral("document.getElementById('%1').click()").arg(QLatin1String(id)));
        ASSERT_TRUE(WaitFor([&] { return !events.navigations.empty(); })) << id;
        reached.push_back(events.navigations.back());
    }
    EXPECT_EQ(reached, (Lines{"orvane://News.HTM/", "go://STOCK/", "close://veskaroend"}));
    // The count is still 1 from the host page, as the recorder cancels addresses of these schemes.
    EXPECT_EQ(events.documents, 1) << "the scheme links were cancelled";
}

TEST_F(EngineBrowserTest, OlderProfileAnnouncesPicturesAndDone) {
    TempFolder cache;
    const fs::path page = cache.path() / "IMAGEON" / "host.htm";
    fs::create_directories(page.parent_path());
    fs::copy_file(lumo::test::SourcePath("platform/web/tests/pages/host.htm"), page);
    auto browser = Make(platform::BrowserGeneration::Older);
    browser->Navigate(page.string());
    // Waits on navigation completion, because this profile is expected to report no completed
    // document at all.
    ASSERT_TRUE(WaitFor([&] { return !events.completed.empty(); }));
    ASSERT_TRUE(WaitFor([&] {
        return std::find(events.statuses.begin(), events.statuses.end(), "Done") != events.statuses.end();
    }));
    // The condition is never true, so this simply lets events run for half a second. The next two
    // checks are about what must not happen, and a late second completion or document would
    // otherwise go unseen.
    WaitFor([] { return false; }, 500);
    EXPECT_EQ(events.completed, Lines{page.string()});
    EXPECT_EQ(events.documents, 0);
    const auto has = [&](const std::string& text) {
        return std::find(events.statuses.begin(), events.statuses.end(), text) != events.statuses.end();
    };
    // The escaped backslash is a single character, so the status reads "picture \img/pic.gif". The
    // picture beside the page is announced by its bare name, without the temporary folder.
    EXPECT_TRUE(has("picture \\img/pic.gif"));
    EXPECT_TRUE(has("picture \\here.gif"));
}

} // namespace
