// zvshost_e2e_test.cpp: the presentation-service control in the real client: with the real
// service-window library, navigator (NAVIGATOR.OCX), communication driver and ZVSHOST.OCX in the
// program folder, the member logs in to the test host; the navigator opens the top page, a
// presentation page, whose control asks the host for its frame file ('D', answered in memory under
// 'G') and then for its back, page and picture ('b', downloads announced part by part); the page
// shows its picture and lock slot 5 is free again. On a page below the top a right double click
// leaves the service. Screenshot of the page in the frame. A menu page without a frame file shows the
// default menu with the node's pictures, and its entries open the children. A page's button script
// with a class, With, date functions and the prompts runs and is answered through the prompt hook.
#include "client/shell/tests/app_fixture.h"

#include "client/session/service_manager.h"
#include "client/shell/install_paths.h"
#include "client/shell/mainfrm.h"
#include "client/shell/module_registration.h"
#include "controls/linkward/host_frame.h"
#include "libs/panehost/service_wnd.h"
#include "platform/com/control.h"
#include "platform/prompt/prompt_recorder.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include "client/session/tests/host_road_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidget>
#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace {

using linktest::TestHost;

const char kLogin[] = R"(
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},)";

class ZvshostRoadTest : public HostRoadTest {
protected:
    void SetUp() override {
        HostRoadTest::SetUp();
        ASSERT_THAT(RegisterModulesIn(lumo::test::StageRoot() + "/BIN"), ::testing::IsEmpty());
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
    }

    void LogIn(TestHost& host) {
        PresetDword("MENU NAVIGATOR", "Show", 1);
        StartFor(host);
        const fs::path folder = app_->GetProfileString("Path", "ExeDir", "");
        fs::create_directories(folder / "res" / "NAVIGATOR");
        fs::copy_file(lumo::test::StagedModule(install::kServiceWindowLibrary),
                      folder / install::kServiceWindowLibrary);
        fs::copy_file(lumo::test::StagedModule("NAVIGATOR.OCX"), folder / "NAVIGATOR.OCX");
        fs::copy_file(lumo::test::StagedModule("res/NAVIGATOR/bitmap-201.png"),
                      folder / "res" / "NAVIGATOR" / "bitmap-201.png");
        fs::copy_file(lumo::test::StagedModule("ZVSHOST.OCX"), folder / "ZVSHOST.OCX");
        ConnectAndWait(host);
        CloseNoticesAsTheyOpen();
    }

    CMenuItem* Node(const char* page) {
        CNavigatorProxy* navigator = frame_->GetNavigatorProxy();
        CMenuItem* top = navigator ? navigator->GetTopMenu() : nullptr;
        return top ? top->FindItemByPageName(page) : nullptr;
    }
    QTreeWidget* Tree() { return frame_->GetNavigatorBar().findChild<QTreeWidget*>("300"); }
    void DoubleClick(const char* page) {
        QTreeWidget* tree = Tree();
        auto* item = static_cast<QTreeWidgetItem*>(Node(page)->m_hTreeItem);
        tree->scrollToItem(item);
        const QPoint at = tree->visualItemRect(item).center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                        QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, tree->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(tree->viewport(), &event);
        }
    }

    // The presentation-service control wherever the service-window library keeps it.
    platform::Control* Presentation() {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* control = dynamic_cast<platform::Control*>(widget);
            if (control != nullptr && control->isVisible() && ShowsThePage(control)) {
                return control;
            }
        }
        return nullptr;
    }
    static bool ShowsThePage(QWidget* control) {
        const QImage shot = control->grab().toImage();
        return !shot.isNull() && shot.width() > 300 && shot.height() > 230 &&
               shot.pixelColor(shot.width() / 2, shot.height() / 2) == QColor(0x20, 0xA0, 0x30);
    }
    bool SlotFree(int slot) { return g_pServiceManager->Status().SlotCount(slot) <= 0; }

    // Logs in, shows the frame and waits until the navigator holds TOP.NEWS and nothing runs.
    void LogInForNews(TestHost& host) {
        ASSERT_NE(host.port, 0) << host.Diagnostics();
        LogIn(host);
        frame_->resize(1024, 768);
        frame_->show();
        ASSERT_TRUE(PumpUntil([&] { return Tree() != nullptr && Node("TOP.NEWS") != nullptr; }, 20000))
            << host.Diagnostics();
        ASSERT_TRUE(PumpUntil([&] { return !g_pServiceManager->IsBusy(); }, 20000)) << host.Diagnostics();
    }

    // Opens TOP.NEWS and waits until find() sees its page and lock slot 5 is free again.
    void OpenNews(TestHost& host, const std::function<platform::Control*()>& find, platform::Control*& page) {
        DoubleClick("TOP.NEWS");
        ASSERT_TRUE(PumpUntil([&] { return (page = find()) != nullptr; }, 30000)) << host.Diagnostics();
        EXPECT_TRUE(PumpUntil([&] { return SlotFree(5); }, 5000));
    }
    // The frame's picture in the screenshot folder, once pending events are handled.
    void Shot(const char* name) {
        DrainEvents();
        frame_->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name));
    }
    // Each of the requests appears in the host's log.
    static void ExpectAsked(const std::string& log, std::initializer_list<const char*> requests) {
        for (const char* asked : requests) {
            EXPECT_NE(log.find(asked), std::string::npos) << asked;
        }
    }

    // Left-button messages at a point of the control, to the window there.
    static void MouseAt(QWidget* control, QPoint p, std::initializer_list<QEvent::Type> types) {
        QWidget* target = control->childAt(p);
        ASSERT_NE(target, nullptr);
        const QPoint local = target->mapFrom(control, p);
        for (const QEvent::Type type : types) {
            QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(target, &event);
        }
    }
};

TEST_F(ZvshostRoadTest, ThePresentationPageComesFromTheHostAndADoubleClickLeavesIt) {
    TestHost host(hostframe::kConnTcp, std::string("[") + kLogin + R"(
        {"serve_menu": {"until": {"letter": "N", "text": "TOP.NEWS"}, "menu": {"TOP.NEWS": {"zvs": "NEWS.ZVS",
            "items": [["L", "TODAY", "오늘의 뉴스", "NEWS.LST"], ["M", "ECON", "경제"]]}}}},
        {"event": "started"},
        {"serve_menu": {}}])");
    ASSERT_NO_FATAL_FAILURE(LogInForNews(host));
    CServiceManager* manager = g_pServiceManager;

    // The news menu is a presentation page: its frame file, back, page and picture come from the host.
    platform::Control* page = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenNews(
        host, [this] { return Presentation(); }, page));
    EXPECT_EQ(manager->m_pCurrentItem, Node("TOP.NEWS"));
    Shot("zvshost_e2e_page.png");
    ExpectAsked(host.Diagnostics(),
                {"ZVS D NEWS.ZVS", "ZVS b ZHBK.ZVS", "ZVS b ZHPG.ZVS", "ZVS b ZHPIC.BMP"});

    // A right double click on the page leaves the service: the navigator goes back to the node
    // without starting it, and no service window is left.
    ::PostMessage(page->GetSafeHwnd(), 0x0206, 0, 0);
    DrainEvents();
    EXPECT_TRUE(PumpUntil([&] { return manager->m_pCurrentItem != Node("TOP.NEWS"); }, 5000))
        << host.Diagnostics();
}

// A menu page without a frame file of its own shows the default menu: the node's two pictures come
// from the host; the first menu is built as the control is made, while the default units download,
// so its entry is the menu's own (or, had the units come first, the unit's), and a click on it opens
// the child; the child's menu is built from the downloaded button unit, and a click on its entry runs
// the unit's action, which opens the grandchild.
class DefaultMenuRoadTest : public ZvshostRoadTest {
protected:
    // The bounding box of the pixels of that colour in the widget's picture; empty when none.
    static QRect Box(QWidget* widget, const QColor& colour) {
        const QImage shot = widget->grab().toImage();
        QRect box;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (shot.pixelColor(x, y) == colour) {
                    box |= QRect(x, y, 1, 1);
                }
            }
        }
        return box;
    }
    // The visible control that shows something of that colour.
    static platform::Control* Showing(const QColor& colour) {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* control = dynamic_cast<platform::Control*>(widget);
            if (control != nullptr && control->isVisible() && control->width() > 300 &&
                !Box(control, colour).isEmpty()) {
                return control;
            }
        }
        return nullptr;
    }
    static void Click(QWidget* control, QPoint p) {
        MouseAt(control, p, {QEvent::MouseButtonPress, QEvent::MouseButtonRelease});
    }
};

TEST_F(DefaultMenuRoadTest, TheDefaultMenuShowsItsPicturesAndItsEntriesOpenTheChildren) {
    const QColor first(0x20, 0xA0, 0x30), second(0xC0, 0x40, 0x40);
    const QColor ownFace(0xD0, 0xE0, 0xF0), unitFace(0x40, 0x80, 0xC0);
    TestHost host(hostframe::kConnTcp, std::string("[") + kLogin + R"(
        {"serve_menu": {"until": {"letter": "N", "text": "TOP.NEWS"}, "menu": {
            "TOP.NEWS": {"back": ["1", "ZHPIC.BMP", "MENUPIC", "jldef.bmp", ""], "items": [["M", "ECON", "경제"]]},
            "TOP.NEWS.ECON": {"items": [["M", "BONDS", "채권"]]}}}},
        {"event": "started"},
        {"serve_menu": {"until": {"letter": "N", "text": "TOP.NEWS.ECON"}}},
        {"event": "started"},
        {"serve_menu": {"until": {"letter": "N", "text": "TOP.NEWS.ECON.BONDS"}}},
        {"event": "started"},
        {"serve_menu": {}}])");
    ASSERT_NO_FATAL_FAILURE(LogInForNews(host));
    CServiceManager* manager = g_pServiceManager;

    platform::Control* page = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenNews(
        host, [&] { return Showing(second); }, page));
    Shot("zvshost_e2e_default_menu.png");
    EXPECT_EQ(Box(page, first).size(), QSize(160, 120)) << "the first picture";
    EXPECT_EQ(Box(page, second).size(), QSize(160, 120)) << "the second picture";
    ExpectAsked(host.Diagnostics(),
                {"ZVS b DEFBTNMU.OCL", "ZVS b DEFLSTMU.OCL", "ZVS b ZHPIC.BMP", "ZVS b MENUPIC00"});

    // The entry opens the child: the menu's own while the units still download, else the unit's.
    QRect entry = Box(page, ownFace);
    if (entry.isEmpty()) {
        entry = Box(page, unitFace);
    }
    ASSERT_FALSE(entry.isEmpty());
    Click(page, entry.center());
    ASSERT_TRUE(PumpUntil([&] { return manager->m_pCurrentItem == Node("TOP.NEWS.ECON"); }, 10000))
        << host.Diagnostics();

    // The child's entry is the button unit's, and its action opens the grandchild.
    ASSERT_TRUE(PumpUntil([&] { return (page = Showing(unitFace)) != nullptr && SlotFree(5); }, 30000))
        << host.Diagnostics();
    Shot("zvshost_e2e_default_menu_unit.png");
    Click(page, Box(page, unitFace).center());
    EXPECT_TRUE(PumpUntil([&] { return manager->m_pCurrentItem == Node("TOP.NEWS.ECON.BONDS"); }, 10000))
        << host.Diagnostics();
}

// The sample presentation service's scripted page (tests/host/zvml_sample.py), through the client:
// its frame text, streams, list text and frame script come over the wire and the page shows; the send
// button's script changes the title and sends the record FORM, which the host sees; the page's poll
// of NEWS brings the host's colour into the field; the ask button's operand question is answered and
// the frame script sends the answer back;
// a list item turns the page; Escape ends the service; a second visit comes from the cache.
class SamplePageRoadTest : public ZvshostRoadTest {
protected:
    // The control's point of a point of the sample frame (400 x 300, centred in the control).
    static QPoint At(QWidget* control, int x, int y) {
        return {std::max(0, (control->width() - 400) / 2) + x,
                std::max(0, (control->height() - 300) / 2) + y};
    }
    static QColor Pixel(QWidget* control, int x, int y) {
        const QPoint p = At(control, x, y);
        return control->grab().toImage().pixelColor(p);
    }
    // The visible page of a 400 x 300 frame whose back has that colour.
    platform::Control* PageWithBack(const QColor& back) {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* control = dynamic_cast<platform::Control*>(widget);
            if (control != nullptr && control->isVisible() && control->width() >= 400 &&
                control->height() >= 300 && Pixel(control, 200, 250) == back) {
                return control;
            }
        }
        return nullptr;
    }
    platform::Control* SamplePage() { return PageWithBack(QColor(0xE0, 0xEC, 0xF4)); }
    static void Mouse(QWidget* control, int x, int y, std::initializer_list<QEvent::Type> types) {
        MouseAt(control, At(control, x, y), types);
    }
    static std::size_t Count(const std::string& log, const std::string& text) {
        std::size_t n = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) {
            ++n;
        }
        return n;
    }
};

TEST_F(SamplePageRoadTest, TheScriptedPageWorksThroughTheClient) {
    TestHost host(hostframe::kConnTcp, std::string("[") + kLogin + R"(
        {"serve_menu": {"until": {"letter": "N", "text": "TOP.NEWS"}}},
        {"event": "started"},
        {"serve_menu": {"until": {"letter": "N", "text": "TOP.NEWS"}}},
        {"event": "started"},
        {"serve_menu": {}}])");
    ASSERT_NO_FATAL_FAILURE(LogInForNews(host));
    CServiceManager* manager = g_pServiceManager;

    platform::Control* page = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenNews(
        host, [this] { return SamplePage(); }, page));
    Shot("zvshost_sample_page.png");
    ExpectAsked(host.Diagnostics(), {"ZVS D SAMPLE.ZVS", "ZVS b SAMPLEBK.ZVS", "ZVS b SAMPLE1.ZVS",
                                     "ZVS b SAMPLE.TXT", "ZVS b SAMPLE.LB"});

    // The send button's script.
    Mouse(page, 250, 100, {QEvent::MouseButtonPress, QEvent::MouseButtonRelease});
    EXPECT_TRUE(PumpUntil(
        [&] { return host.Diagnostics().find("ZVS F FORM|3|1|guest|") != std::string::npos; }, 10000))
        << host.Diagnostics();
    // The polled record NEWS colours the field.
    EXPECT_TRUE(PumpUntil([&] { return Pixel(page, 300, 190) == QColor(0, 0, 255); }, 10000))
        << host.Diagnostics();
    // The ask button's operand.
    Mouse(page, 350, 100, {QEvent::MouseButtonPress, QEvent::MouseButtonRelease});
    EXPECT_TRUE(PumpUntil([&] { return host.Diagnostics().find("|ask") != std::string::npos; }, 10000))
        << host.Diagnostics();
    // The frame script hears the host's reply and sends it back in FORM.
    EXPECT_TRUE(PumpUntil(
        [&] { return host.Diagnostics().find("ZVS F FORM|3|1|done|") != std::string::npos; }, 10000))
        << host.Diagnostics();
    Shot("zvshost_sample_page_used.png");

    // The list's first item turns to the second page.
    Mouse(page, 50, 132,
          {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
           QEvent::MouseButtonRelease});
    EXPECT_TRUE(
        PumpUntil([&] { return host.Diagnostics().find("ZVS b SAMPLE2.ZVS") != std::string::npos; }, 10000))
        << host.Diagnostics();

    // Escape ends the service (once the second page is in: keys wait for downloads).
    EXPECT_TRUE(PumpUntil([&] { return SlotFree(5); }, 10000)) << host.Diagnostics();
    DrainEvents();
    QWidget* frameWnd = page->childAt(At(page, 200, 250));
    ASSERT_NE(frameWnd, nullptr);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
    QCoreApplication::sendEvent(frameWnd, &escape);
    EXPECT_TRUE(PumpUntil([&] { return manager->m_pCurrentItem != Node("TOP.NEWS"); }, 5000))
        << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return !manager->IsBusy() && SlotFree(5); }, 10000)) << host.Diagnostics();

    // A second visit: the host is asked for none of the service's files.
    const char kStartNews[] = "REQUEST N 544f502e4e45575300"; // "TOP.NEWS"
    ASSERT_TRUE(PumpUntil([&] { return !manager->IsBusy() && SlotFree(5); }, 10000)) << host.Diagnostics();
    DrainEvents();
    const std::string before = host.Diagnostics();
    DoubleClick("TOP.NEWS");
    ASSERT_TRUE(PumpUntil([&] { return Count(host.Diagnostics(), kStartNews) == 2; }, 10000))
        << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return SamplePage() != nullptr && SlotFree(5); }, 30000))
        << host.Diagnostics();
    DrainEvents();
    const std::string after = host.Diagnostics();
    EXPECT_EQ(Count(after, "ZVS D SAMPLE"), 1u);
    EXPECT_EQ(Count(after, "ZVS b SAMPLE"), Count(before, "ZVS b SAMPLE")) << after.substr(before.size());
}

// A page whose button script uses a class, With, date functions, InputBox and MsgBox with its named
// constants (tests/host/zvml_script_page.py): the member answers both prompts, and the script's
// greeting reaches the title and the host.
class ScriptPageRoadTest : public SamplePageRoadTest {
protected:
    platform::Control* ScriptPage() { return PageWithBack(QColor(0xEC, 0xF4, 0xE0)); }
};

TEST_F(ScriptPageRoadTest, TheButtonScriptAsksTheMemberAndSendsItsGreeting) {
    TestHost host(hostframe::kConnTcp, std::string("[") + kLogin + R"(
        {"serve_menu": {"until": {"letter": "N", "text": "TOP.NEWS"},
            "menu": {"TOP.NEWS": {"zvs": "SCRIPT.ZVS", "items": [["M", "ECON", "경제"]]}}}},
        {"event": "started"},
        {"serve_menu": {}}])");
    ASSERT_NO_FATAL_FAILURE(LogInForNews(host));
    platform::Control* page = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenNews(
        host, [this] { return ScriptPage(); }, page));
    ExpectAsked(host.Diagnostics(), {"ZVS D SCRIPT.ZVS", "ZVS b SCRIPTBK.ZVS", "ZVS b SCRIPT1.ZVS"});

    const std::size_t before = prompts_->Shown().size();
    prompts_->QueueReply(platform::IDOK); // the name
    prompts_->QueueInput("Kim");
    prompts_->QueueReply(platform::IDYES); // send it
    Mouse(page, 255, 102, {QEvent::MouseButtonPress, QEvent::MouseButtonRelease});
    // The greeting: the name, a month after 2001-01-31 in the Korean short form, the days since New
    // Year and the weekday counted from Monday.
    EXPECT_TRUE(PumpUntil(
        [&] { return host.Diagnostics().find("ZVS F FORM|3|1|Kim 2001-02-28 58 3|") != std::string::npos; },
        10000))
        << host.Diagnostics();
    ASSERT_EQ(prompts_->Shown().size(), before + 2) << ::testing::PrintToString(ShownTexts());
    const platform::PromptRequest& ask = prompts_->Shown()[before];
    EXPECT_EQ(ask.kind, platform::PromptKind::TextInput);
    EXPECT_EQ(ask.text, "Name?");
    EXPECT_EQ(ask.caption, "Script page");
    EXPECT_EQ(ask.input, "guest");
    const platform::PromptRequest& confirm = prompts_->Shown()[before + 1];
    EXPECT_EQ(confirm.kind, platform::PromptKind::MessageBox);
    EXPECT_EQ(confirm.text, "Send Kim 2001-02-28 58 3?");
    EXPECT_EQ(confirm.type, platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2);
    Shot("zvshost_script_page.png");
}

} // namespace
