// kwd_order_e2e_test.cpp: an order in the keyword search with the real browser host control: the
// staged BOARDKIT.OCX created from the menu's "KWD8.LST" item, the test host's keyword services
// (tests/host/host_kwd.py) over loopback, and the staged browser host control over the real web
// engine under its class id. The member reads an item and orders it; the host answers with the order
// page, which the driver writes into the picture folder and the browser view shows; the edit verbs
// act on the page; the page's close link ends the view at the next idle update and the text comes
// back; going back to the list tells the host the text is closed. Screenshot of the order view.
#include "client/shell/tests/app_fixture.h"

#include "controls/boardkit/tests/hosted_road_fixture.h"

#include "controls/boardkit/kwd/kwdctrl.h"
#include "controls/linkward/host_frame.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/textviewwnd.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/web/web_browser.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWebEngineView>
#include <fstream>
#include <gmock/gmock.h>

// The engine's own code frees some objects through a base of another size and keeps its caches to
// the end; neither is this program's to fix.
extern "C" const char* __asan_default_options() {
    return "new_delete_type_mismatch=0:detect_leaks=0";
}

namespace {

using linktest::TestHost;

// Before the application object of the test program exists.
const bool kPrepared = [] {
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-dev-shm-usage", 0);
    platform::PrepareWebBrowsers();
    return true;
}();

class KwdOrderRoadTest : public HostedRoadTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(kPrepared);
        HostedRoadTest::SetUp();
    }

    // The newer build in place as HTML.OCX, registered as the install check leaves it.
    void InstallBrowserControl() {
        fs::copy_file(lumo::test::StagedModule("WEBLEAF40.OCX"), programFolder_ / "HTML.OCX");
        ASSERT_EQ(platform::RegisterServer((programFolder_ / "HTML.OCX").string()), S_OK);
    }

    // The quantity prompt (718) is answered with two.
    void AnswerQuantity() {
        QObject::connect(&answerer_, &QTimer::timeout, [] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->objectName() == "718") {
                modal->findChild<QLineEdit*>("210")->setText("2");
                modal->findChild<QPushButton*>("1")->click();
            }
        });
        answerer_.start(50);
    }

    std::string Finish(TestHost& host) {
        answerer_.stop();
        return HostedRoadTest::Finish(host);
    }

    // The answer of a script run in the view's page, as text ("" while there is none).
    std::string Evaluate(CKwdCtrl* kwd, const QString& script) {
        QWebEngineView* view = kwd ? kwd->findChild<QWebEngineView*>() : nullptr;
        if (!view) {
            return {};
        }
        auto answer = std::make_shared<std::optional<std::string>>();
        view->page()->runJavaScript(
            script, [answer](const QVariant& result) { *answer = result.toString().toStdString(); });
        PumpUntil([&] { return answer->has_value(); }, 5000);
        return answer->value_or("");
    }

    // The control's own dispatch member, as the service window calls it.
    static long Call(CKwdCtrl* kwd, DISPID id) {
        Variant result;
        kwd->Invoke(id, DISPATCH_METHOD, {}, &result);
        long value = 0;
        result.Get(&value);
        return value;
    }

    QTimer answerer_;
};

TEST_F(KwdOrderRoadTest, AnOrderPageFromTheHostIsShownEditedAndClosedByTheRealBrowser) {
    const fs::path page = tmp_ / "order5.htm";
    std::ofstream(page) << "<html><head><title>Order 5</title></head><body style=\"font-family: sans-serif\">"
                           "<h1>Your order</h1><p id=\"sum\">two baskets of apples</p>"
                           "<a id=\"close\" href=\"close://veskaroend\">close</a></body></html>";
    const std::string service = R"js({"board": 1, "count": 5, "order": "ORDER|1|1|5:2|", "order_page": ")js" +
                                page.string() + R"js(", "until": "KWD_DONE"})js";
    TestHost host(hostframe::kConnTcp, Script(service));
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    InstallBrowserControl();
    platform::PromptRecorder prompts(platform::IDOK);
    AnswerQuantity();

    CMenuItem keyword;
    keyword.m_strType = "L";
    keyword.m_strPage = "TOP.KWD";
    keyword.m_strScript = "KWD8.LST";
    ASSERT_TRUE(StartService(keyword, 2)) << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return ShownControl<CKwdCtrl>() != nullptr; }, 20000)) << Finish(host);
    QPointer<CKwdCtrl> kwd = ShownControl<CKwdCtrl>();
    EXPECT_EQ(kwd->ServiceType(), 26);
    ASSERT_TRUE(PumpUntil([&] { return !kwd->IsBusy() && kwd->ReportList()->GetItemCount() == 5; }, 20000))
        << Finish(host);

    // The member reads the first item, then orders it from the text.
    kwd->ReportList()->SelectRow(0, TRUE);
    kwd->OnListOpen();
    ASSERT_TRUE(PumpUntil(
        [&] { return !kwd->IsBusy() && kwd->TextPane() && !kwd->TextPane()->toPlainText().isEmpty(); },
        20000))
        << Finish(host);
    kwd->PostMessage(WM_COMMAND, 157, 0);
    bool shown = false;
    PumpUntil(
        [&] {
            return shown = shown || Evaluate(kwd, "document.getElementById('sum').innerText") ==
                                        "two baskets of apples";
        },
        30000);
    ASSERT_TRUE(shown) << Evaluate(kwd, "document.location.href") << " "
                       << ::testing::PrintToString(prompts.Texts()) << "\n"
                       << Finish(host);
    ASSERT_NE(kwd->BrowserView(), nullptr);
    EXPECT_EQ(kwd->BrowserView()->Window()->geometry(), kwd->rect());
    EXPECT_TRUE(kwd->TextPane()->isHidden());
    PumpUntil([] { return false; }, 1000);
    Shot("kwd_e2e_order_view.png");

    // The edit verbs reach the page: everything selected and copied.
    QApplication::clipboard()->clear();
    EXPECT_EQ(Call(kwd, 14), 1);
    EXPECT_EQ(Call(kwd, 10), 1);
    frame_->activateWindow();
    kwd->findChild<QWebEngineView*>()->setFocus();
    PumpUntil([] { return false; }, 300);
    Call(kwd, 15);
    bool selected = false;
    PumpUntil(
        [&] {
            return selected =
                       selected ||
                       Evaluate(kwd, "window.getSelection().toString()").find("two baskets of apples") !=
                           std::string::npos;
        },
        5000);
    EXPECT_TRUE(selected);
    Call(kwd, 11);
    EXPECT_TRUE(
        PumpUntil([] { return QApplication::clipboard()->text().contains("two baskets of apples"); }, 5000))
        << QApplication::clipboard()->text().toStdString();

    // The close link asks the view to close; the next idle update ends it and the text is back.
    Evaluate(kwd, "document.getElementById('close').click(); 1");
    ASSERT_TRUE(PumpUntil([&] { return !kwd || kwd->BrowserView() == nullptr; }, 20000)) << Finish(host);
    ASSERT_TRUE(kwd) << Finish(host);
    EXPECT_FALSE(kwd->IsListMode());
    EXPECT_FALSE(kwd->TextPane()->isHidden());
    EXPECT_EQ(kwd->findChild<QWebEngineView*>(), nullptr);

    kwd->BackToList();
    ASSERT_TRUE(PumpUntil([&] { return kwd->IsListMode() && !kwd->ReportList()->isHidden(); }, 20000))
        << Finish(host);
    EXPECT_TRUE(prompts.Texts().empty()) << prompts.Texts().front();
    kwd->CloseService();
    g_pServiceManager->SendMoveCommand("KWD_DONE");
    const std::string log = Finish(host);
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U ORDER|1|1|5:2|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U TEXTCLOSE|"));
}

} // namespace
