// zvshost_engine_test.cpp: the control over the real presentation engine, offscreen, with the host's
// side played from the engine's fixture files: a page with a picture asked for and delivered in
// parts, the default menu of a node without a frame file (an entry asks for its page code), the
// channel frame when it is wanted, and screenshots of the page, the default menu and the context menu.
#include "controls/zvshost/tests/zvshost_test_support.h"
#include "controls/zvshost/zvs_core_engine.h"
#include "platform/core/clock.h"
#include "platform/prompt/popup_menu.h"
#include "tests/support/test_paths.h"
#include "zvscore/content_obj.h"
#include "zvscore/frame_obj.h"
#include "zvscore/spawn_zvs_mgr.h"
#include "zvscore/wnd_frame.h"
#include "zvscore/zvs_mgr.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <fstream>

namespace {

namespace E = ServiceEvent;

std::string Fixture(const std::string& name) {
    std::ifstream in(lumo::test::BinaryDir() + "/libs/zvscore/tests/fixtures/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Screenshot(QWidget* widget, const char* name) {
    widget->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name));
}

class ZvshostEngine : public ZvshostFixture {
protected:
    void TearDown() override {
        ZvshostFixture::TearDown();
        ZVSMgr::GetSpawnZVSMgr()->ResetAllSpawnZVS();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Plays the host until nothing more is asked: a frame file ('D') is answered in memory under 'G'
    // in two parts, a file ('b') is written into the picture cache and announced part by part.
    void Serve() {
        for (int round = 0; round < 50; ++round) {
            QCoreApplication::processEvents();
            if (host.requests.empty()) {
                QCoreApplication::processEvents();
                if (host.requests.empty()) {
                    return;
                }
            }
            const lumo::test::HostRequest request = host.requests.front();
            host.requests.erase(host.requests.begin());
            asked.push_back(std::string(1, request.letter) + " " + request.text);
            const std::string bytes = Fixture(request.text);
            if (request.letter == 'D') {
                const std::size_t half = bytes.size() / 2;
                host.serviceRing.Push(bytes.substr(0, half));
                ctrl->RecvMsg(kZvsHostEvent, 'G', 'E', 1);
                host.serviceRing.Push(bytes.substr(half));
                ctrl->RecvMsg(kZvsHostEvent, 'G', 'G', 1);
            } else if (request.letter == 'b') {
                const std::string path = Dir("IMAGEON") + "/" + request.text;
                std::ofstream(path, std::ios::binary) << bytes;
                const std::string size = std::to_string(bytes.size());
                for (const char* kind : {"A", "B"}) {
                    host.serviceRing.Push(std::string(kind) + "|" + path + "|" + size + "|" +
                                          std::string(1, '\0'));
                    ctrl->RecvMsg(kZvsHostEvent, 'b', *kind == 'B' ? 'G' : 'E', 1);
                }
            }
        }
    }

    std::vector<std::string> asked;
};

TEST_F(ZvshostEngine, APageWithItsPictureFromTheHost) {
    ASSERT_EQ(Create(std::make_unique<CZvsCoreEngine>()), S_OK);
    host.resize(400, 300);
    ctrl->resize(400, 300);
    auto node = std::make_unique<CMenuItem>();
    node->m_strPage = "NEWS";
    node->m_strScript = "ZVSHOST.ZVS";
    host.events.clear();
    ctrl->SetMenuItem(reinterpret_cast<LPARAM>(node.get()));
    Serve();
    // The default menu's units are asked for at creation (this host has none), then the page.
    EXPECT_EQ(asked, (std::vector<std::string>{"b DEFBTNMU.OCL", "b DEFLSTMU.OCL", "D ZVSHOST.ZVS",
                                               "b ZHBK.ZVS", "b ZHPG.ZVS", "b ZHPIC.BMP"}));
    EXPECT_FALSE(host.LockHeld(5)) << "slot 5 is free once the last part has come";
    EXPECT_FALSE(ctrl->IsBusy());
    EXPECT_FALSE(host.EventsOf(E::EventServiceReady).empty());
    const QImage shot = ctrl->grab().toImage();
    EXPECT_EQ(shot.pixelColor(200, 155), QColor(0x20, 0xA0, 0x30)) << "the picture is on the page";
    Screenshot(ctrl, "zvshost_page.png");

    // The context menu over the page.
    platform::TestClock clock;
    const platform::PopupMenuHook previous = platform::SetPopupMenuHook([](QMenu& menu, QPoint) -> QAction* {
        menu.adjustSize();
        Screenshot(&menu, "zvshost_context_menu.png");
        return nullptr;
    });
    ctrl->WindowProc(0x0204, 0, MAKELONG(50, 50));
    clock.Advance(2000);
    platform::SetPopupMenuHook(previous);
}

TEST_F(ZvshostEngine, DefaultMenuAndChannelFrame) {
    host.profile[{"Channel", "Use"}] = "1";
    ASSERT_EQ(Create(std::make_unique<CZvsCoreEngine>()), S_OK);
    ctrl->resize(640, 480);
    Serve();
    EXPECT_EQ(asked, (std::vector<std::string>{"b DEFBTNMU.OCL", "b DEFLSTMU.OCL", "D CHANNEL.ZVS"}));
    EXPECT_NE(ZVSMgr::GetSpawnZVSMgr()->SearchFrame(200), nullptr);
    EXPECT_EQ(ctrl->DMIsOpenableZVS(200), FALSE);

    auto node = std::make_unique<CMenuItem>();
    node->m_strPage = "HOBBY";
    node->m_strTitle = "Hobbies";
    node->m_strHeader = "Pick one";
    for (const auto& [kind, title, code] : {std::tuple{"0", "Books", "B1"}, std::tuple{"1", "Music", "B2"},
                                            std::tuple{"2", "Travel notes", "L1"}}) {
        CMenuItem* child = node->CreateSubItem();
        child->m_strItemValue4 = kind;
        child->m_strTitle = title;
        child->m_strPageCode = code;
        node->AddItem(child);
    }
    asked.clear();
    ctrl->SetMenuItem(reinterpret_cast<LPARAM>(node.get()));
    Serve();
    EXPECT_TRUE(asked.empty()) << "the default menu's frame file is written, not asked for";
    EXPECT_TRUE(std::filesystem::exists(Dir("ZVS") + "/DEFMENU0.ZVS"));
    CFrameObj* frame = ZVSMgr::GetSpawnZVSMgr()->SearchFrame(0);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetCurPage(), nullptr);
    EXPECT_FALSE(ctrl->IsDefaultMenuPending());
    QWidget* window = frame->GetFrameWnd();
    ASSERT_NE(window, nullptr);
    Screenshot(ctrl->GetEngineWindow(), "zvshost_default_menu.png");

    // The first button asks for its page code; the node's child with it is clicked in the navigator.
    host.events.clear();
    auto* books = dynamic_cast<CContentObj*>(frame->SearchObjectByName("B1"));
    ASSERT_NE(books, nullptr);
    const RECT area = books->GetArea();
    const LPARAM at = MAKELONG((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    auto* frameWnd = frame->GetFrameWnd();
    frameWnd->WindowProc(0x0201, 1, at);
    frameWnd->WindowProc(0x0202, 0, at);
    QCoreApplication::processEvents();
    ASSERT_EQ(host.EventsOf(E::EventMenuClick).size(), 1u);
    EXPECT_EQ(PointerArg(E::EventMenuClick), reinterpret_cast<LPARAM>(node->GetItem(0)));
}

TEST_F(ZvshostEngine, ADefaultMenuOfTenThousandEntries) {
    ASSERT_EQ(Create(std::make_unique<CZvsCoreEngine>()), S_OK);
    Serve();
    auto node = std::make_unique<CMenuItem>();
    node->m_strPage = "MANY";
    node->m_strTitle = "\x01\"many\"\r\n";
    for (int i = 0; i < 10000; ++i) {
        CMenuItem* child = node->CreateSubItem();
        child->m_strItemValue4 = i % 2 == 0 ? "0" : "2";
        child->m_strTitle = "entry\x07" + std::to_string(i);
        child->m_strPageCode = std::to_string(i);
        node->AddItem(child);
    }
    ctrl->SetMenuItem(reinterpret_cast<LPARAM>(node.get()));
    Serve();
    CFrameObj* frame = ZVSMgr::GetSpawnZVSMgr()->SearchFrame(0);
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame->SearchObjectByName("9999"), nullptr);
    EXPECT_FALSE(ctrl->IsDefaultMenuPending());
}

} // namespace
