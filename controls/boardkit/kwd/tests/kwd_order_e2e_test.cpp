// kwd_order_e2e_test.cpp: an order in the keyword search with the real browser host control: the
// staged BOARDKIT.OCX created from the menu's "KWD8.LST" item, the test host's keyword services
// (tests/host/host_kwd.py) over loopback, and the staged browser host control over the real web
// engine under its class id. The member orders an item; the host answers with the order
// page, which the driver writes into the picture folder and the browser view shows; the edit verbs
// act on the page; the page's close link ends the view at the next idle update and the list comes
// back. An order from an item's text gives the text back; going back to the list tells the host the
// text is closed. Screenshot of the order view.
#include "client/shell/tests/app_fixture.h"

#include "controls/boardkit/tests/hosted_road_fixture.h"

#include "controls/boardkit/kwd/kwdctrl.h"
#include "controls/linkward/host_frame.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/textviewwnd.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/web/tests/engine_test_program.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWebEngineView>
#include <fstream>
#include <gmock/gmock.h>

namespace {

using linktest::TestHost;

class KwdOrderRoadTest : public HostedRoadTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::test::kWebEnginePrepared);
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

    // Orders the selected row; true once the host's page shows in the view.
    bool OrderAndSeeThePage(CKwdCtrl* kwd) {
        kwd->PostMessage(WM_COMMAND, 157, 0);
        bool shown = false;
        PumpUntil(
            [&] {
                return shown =
                           shown || Evaluate(kwd, "(document.getElementById('sum') || {}).innerText") == kSum;
            },
            30000);
        return shown;
    }

    // The page's close link asks the view to close; the next idle update ends it.
    bool CloseByTheLink(QPointer<CKwdCtrl>& kwd) {
        Evaluate(kwd, "document.getElementById('close').click(); 1");
        return PumpUntil([&] { return !kwd || kwd->BrowserView() == nullptr; }, 20000) && kwd;
    }

    static constexpr char kSum[] = "two baskets of apples";

    QTimer answerer_;
};

TEST_F(KwdOrderRoadTest, AnOrderPageFromTheHostIsShownEditedAndClosedByTheRealBrowser) {
    const fs::path page = tmp_ / "order.htm";
    std::ofstream(page) << "<html><head><title>Order</title></head><body style=\"font-family: sans-serif\">"
                           "<h1>Your order</h1><p><img id=\"pic\" src=\"/img/apples.png\" width=\"120\" "
                           "height=\"80\"></p><p id=\"sum\">"
                        << kSum << "</p><a id=\"close\" href=\"close://veskaroend\">close</a></body></html>";
    QImage apples(40, 40, QImage::Format_RGB32);
    apples.fill(qRgb(200, 40, 40));
    ASSERT_TRUE(apples.save(QString::fromStdString((tmp_ / "apples.png").string()), "PNG"));
    const std::string service = R"js({"board": 1, "count": 5, "order_page": ")js" + page.string() +
                                R"js(", "order_files": {"/img/apples.png": ")js" +
                                (tmp_ / "apples.png").string() + R"js("}, "until": "KWD_DONE"})js";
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

    // An order from the list: the view covers the control and got the menu node, which now names it.
    kwd->ReportList()->SelectRow(0, TRUE);
    ASSERT_TRUE(OrderAndSeeThePage(kwd))
        << Evaluate(kwd, "document.location.href") << " " << ::testing::PrintToString(prompts.Texts()) << "\n"
        << Finish(host);
    ASSERT_NE(kwd->BrowserView(), nullptr);
    QWidget* view = kwd->BrowserView()->Window();
    EXPECT_EQ(view->geometry(), kwd->rect());
    EXPECT_EQ(keyword.m_nItemData, reinterpret_cast<LPARAM>(dynamic_cast<platform::Control*>(view)));
    EXPECT_TRUE(kwd->ReportList()->isHidden());
    EXPECT_FALSE(kwd->IsBusy());
    // The view asks for the page's picture through the control, and shows it.
    bool pictured = false;
    PumpUntil(
        [&] {
            return pictured = pictured || Evaluate(kwd, "(i => i && i.complete && i.naturalWidth)"
                                                        "(document.getElementById('pic'))") == "40";
        },
        30000);
    EXPECT_TRUE(pictured);
    PumpUntil([] { return false; }, 1000);
    Shot("kwd_e2e_order_view.png");

    // The edit verbs reach the page once the member is in it: everything selected and copied.
    QApplication::clipboard()->clear();
    EXPECT_EQ(Call(kwd, 14), 1);
    EXPECT_EQ(Call(kwd, 10), 1);
    frame_->activateWindow();
    kwd->findChild<QWebEngineView*>()->setFocus();
    EXPECT_TRUE(PumpUntil([&] { return Evaluate(kwd, "document.hasFocus()") == "true"; }, 5000));
    Call(kwd, 15);
    bool selected = false;
    PumpUntil(
        [&] {
            return selected = selected || Evaluate(kwd, "window.getSelection().toString()").find(kSum) !=
                                              std::string::npos;
        },
        5000);
    EXPECT_TRUE(selected);
    Call(kwd, 11);
    EXPECT_TRUE(PumpUntil([] { return QApplication::clipboard()->text().contains(kSum); }, 5000))
        << QApplication::clipboard()->text().toStdString();

    // The view's exit brings the list back, with no hold on the frame left behind.
    ASSERT_TRUE(CloseByTheLink(kwd)) << Finish(host);
    for (int slot = 0; slot < CAppStatus::kSlotCount; ++slot) {
        EXPECT_EQ(g_pServiceManager->Status().SlotCount(slot), 0) << slot;
    }
    EXPECT_TRUE(kwd->IsListMode());
    EXPECT_FALSE(kwd->ReportList()->isHidden());
    EXPECT_EQ(kwd->findChild<QWebEngineView*>(), nullptr);

    // An order from an item's text: the text is hidden meanwhile and comes back; going back to the
    // list closes the text at the host.
    kwd->ReportList()->SelectRow(1, TRUE);
    kwd->OnListOpen();
    ASSERT_TRUE(PumpUntil(
        [&] { return !kwd->IsBusy() && kwd->TextPane() && !kwd->TextPane()->toPlainText().isEmpty(); },
        20000))
        << Finish(host);
    ASSERT_TRUE(OrderAndSeeThePage(kwd)) << Finish(host);
    EXPECT_TRUE(kwd->TextPane()->isHidden());
    ASSERT_TRUE(CloseByTheLink(kwd)) << Finish(host);
    EXPECT_FALSE(kwd->IsListMode());
    EXPECT_FALSE(kwd->TextPane()->isHidden());
    kwd->BackToList();
    ASSERT_TRUE(PumpUntil([&] { return kwd->IsListMode() && !kwd->ReportList()->isHidden(); }, 20000))
        << Finish(host);

    EXPECT_TRUE(prompts.Texts().empty()) << prompts.Texts().front();
    kwd->CloseService();
    g_pServiceManager->SendMoveCommand("KWD_DONE");
    const std::string log = Finish(host);
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U ORDER|1|1|5:2|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U ORDER|1|1|4:2|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U TEXTCLOSE|"));
    EXPECT_THAT(log, ::testing::ContainsRegex("LISTREQ m [^\n]*apples.png"));
}

} // namespace
