// html_engine_test.cpp: the browser host control over the real engine, offscreen without a GPU, in
// the build this program is compiled for: a host page with pictures as a body, table and cell
// background, an image input alone and in a form, and images, sent by a stand-in host; every
// picture is found once, the page file is rewritten, the pictures are asked for one at a time and
// the page shows them; the service's link schemes become host requests.
#include "controls/webleaf/webleaf_interface.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/com_test_support.h"
#include "platform/web/tests/engine_test_program.h"
#include "tests/support/pump_until.h"
#include "tests/support/service_host.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWebEngineView>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;
using lumo::test::ServiceControlHost;
using Lines = std::vector<std::string>;

#ifdef WEBLEAF_OLDER_BROWSER
#define HtmlEngineTest Html30EngineTest
const std::string kModule = lumo::test::StageRoot() + "/BIN/WEBLEAF30.OCX";
#else
#define HtmlEngineTest Html40EngineTest
const std::string kModule = lumo::test::StageRoot() + "/BIN/WEBLEAF40.OCX";
#endif

bool WaitFor(const std::function<bool()>& done, int milliseconds = 20000) {
    return lumo::test::PumpUntil(done, milliseconds);
}

class HtmlEngineTest : public comtest::ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        ASSERT_TRUE(platform::test::kWebEnginePrepared);
        ASSERT_EQ(platform::RegisterServer(kModule), S_OK);
        fs::create_directories(root.path() / "IMAGEON");
        fs::create_directories(root.path() / "TIME");
        host.profile[{"Path", "ImageOnDir"}] = (root.path() / "IMAGEON").string();
        host.profile[{"Path", "TimeDir"}] = (root.path() / "TIME").string();
        ASSERT_EQ(host.Create(CLSID_HtmlCtrl, QRect(0, 0, 640, 480)), S_OK);
        host.resize(640, 480);
        host.show();
    }
    void TearDown() override {
        host.Destroy();
        ModuleTest::TearDown();
    }
    void CmdLine(const std::string& text) {
        host.Call(dispidHtmlCmdLineMsg, reinterpret_cast<LPARAM>(text.c_str()));
    }
    void Letter(char letter) {
        host.Call(dispidHtmlRecvMsg, LONG{1030}, WPARAM(letter), LPARAM(0), short{1});
    }
    void Answer(const fs::path& file) {
        host.serviceRing.Push("B|" + file.string() + "|" + std::to_string(fs::file_size(file)) + "|" + '\0');
        Letter('m');
    }
    Lines Requests() const {
        Lines lines;
        for (const auto& request : host.requests) {
            lines.push_back(std::string(1, request.letter) + " " + request.text);
        }
        return lines;
    }
    QWebEngineView* View() { return host.findChild<QWebEngineView*>(); }

    TempFolder root;
    ServiceControlHost host{kServiceControlId};
};

TEST_F(HtmlEngineTest, HostPagePicturesFoundRewrittenRequestedAndShown) {
    const fs::path page = root.path() / "IMAGEON" / "news.htm";
    fs::copy_file(lumo::test::SourcePath("platform/web/tests/pages/host.htm"), page);
    QImage dot(4, 4, QImage::Format_RGB32);
    dot.fill(Qt::red);
    dot.save(QString::fromStdString((root.path() / "IMAGEON" / "here.gif").string()), "PNG");
    CmdLine("news.htm");
    Letter('6');
    Answer(page);
    const Lines all{"m news.htm",       "m /img/bg.gif",   "m /img/table.gif", "m /img/cell.gif",
                    "m /img/input.gif", "m /img/form.gif", "m /img/pic.gif"};
    // Each request is answered with its picture, and only then does the next one go out.
    for (std::size_t answered = 1; WaitFor([&] { return host.requests.size() > answered; }, 4000);
         ++answered) {
        ASSERT_EQ(host.requests.size(), answered + 1) << "one request at a time";
        const std::string& entry = host.requests.back().text;
        const fs::path picture = root.path() / "IMAGEON" / entry.substr(entry.rfind('/') + 1);
        dot.save(QString::fromStdString(picture.string()), "PNG");
        Answer(picture);
    }
    std::ifstream in(page);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(text.size(), fs::file_size(lumo::test::SourcePath("platform/web/tests/pages/host.htm")));
#ifdef WEBLEAF_OLDER_BROWSER
    // The older build asks for the pictures in the order the engine loads them, each once.
    Lines requested = Requests();
    std::sort(requested.begin(), requested.end());
    EXPECT_TRUE(std::adjacent_find(requested.begin(), requested.end()) == requested.end());
    for (const char* must : {"m /img/input.gif", "m /img/form.gif", "m /img/pic.gif"}) {
        EXPECT_TRUE(std::count(requested.begin(), requested.end(), must) == 1) << must;
    }
    for (const std::string& request : requested) {
        EXPECT_TRUE(std::count(all.begin(), all.end(), request) == 1) << request;
    }
    EXPECT_EQ(text.find("/img/pic.gif"), std::string::npos) << text;
#else
    EXPECT_EQ(Requests(), all);
    EXPECT_EQ(text.find("/img/"), std::string::npos) << text;
#endif
    EXPECT_FALSE(host.LockHeld(6));
    // The reloaded page shows its pictures from beside it.
    bool shown = false;
    View()->page()->runJavaScript(
        "Array.from(document.images).every(i => i.complete && i.naturalWidth === 4)",
        [&](const QVariant& value) { shown = value.toBool(); });
    ASSERT_TRUE(WaitFor([&] { return shown; }, 5000));

    // The service's link schemes.
    host.requests.clear();
    View()->page()->runJavaScript("document.getElementById('orvane').click()");
    ASSERT_TRUE(WaitFor([&] { return !host.requests.empty(); }));
    EXPECT_EQ(Requests(), Lines{"m news.htm"});
    View()->page()->runJavaScript("document.getElementById('go').click()");
    ASSERT_TRUE(WaitFor([&] { return !host.goNames.empty(); }));
    // The engine's addresses carry the link's host part in lower case; Go names are upper-cased by
    // the client before they are sent.
    EXPECT_EQ(host.goNames, Lines{"stock"});
}

} // namespace
