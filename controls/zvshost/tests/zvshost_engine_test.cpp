// zvshost_engine_test.cpp: the control over the real presentation engine, offscreen, with the host's
// side played from the engine's fixture files: a page with a picture asked for and delivered in
// parts, the default menu of a node without a frame file (its pictures, the quick picture, entries
// made from the downloaded units or, without one, of the menu's own; a click asks for the entry's page
// code), the channel frame when it is wanted, and screenshots of the page, the default menu and the
// context menu.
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
    // in two parts, a file ('b') is written into the picture cache and announced part by part, and a
    // file the fixtures lack is answered with 'Q'.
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
            if (bytes.empty()) {
                ctrl->RecvMsg(kZvsHostEvent, 'Q', 'G', 1);
            } else if (request.letter == 'D') {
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
    node->m_strBackImage1 = "ZHPIC.BMP";
    node->m_strBackValue3 = "MENUPIC";
    for (const auto& [kind, title, code, unit] :
         {std::tuple{"0", "Books", "B1", ""}, std::tuple{"1", "Music", "B2", ""},
          std::tuple{"0", "Films", "B3", "NOPE.OCL"}, std::tuple{"2", "Travel notes", "L1", ""}}) {
        CMenuItem* child = node->CreateSubItem();
        child->m_strItemValue4 = kind;
        child->m_strTitle = title;
        child->m_strPageCode = code;
        child->m_strItemValue6 = unit;
        node->AddItem(child);
    }
    asked.clear();
    host.events.clear();
    ctrl->SetMenuItem(reinterpret_cast<LPARAM>(node.get()));
    Serve();
    // The frame file is written, not asked for; the entry's own unit is not on the host, and its
    // failure is the load's last answer, which makes the menu; then come the node's pictures.
    EXPECT_EQ(asked, (std::vector<std::string>{"b NOPE.OCL", "b ZHPIC.BMP", "b MENUPIC00"}));
    EXPECT_TRUE(std::filesystem::exists(Dir("ZVS") + "/DEFMENU0.ZVS"));
    EXPECT_FALSE(ctrl->IsDefaultMenuPending());
    EXPECT_FALSE(host.LockHeld(5));
    EXPECT_EQ(host.EventsOf(E::EventServiceReady).size(), 1u);
    CFrameObj* frame = ZVSMgr::GetSpawnZVSMgr()->SearchFrame(0);
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->GetCurPage(), nullptr);
    CWndFrame* frameWnd = frame->GetFrameWnd();
    ASSERT_NE(frameWnd, nullptr);
    Screenshot(ctrl->GetEngineWindow(), "zvshost_default_menu.png");

    // Both pictures are drawn; the button entries wear the button unit's face, the entry whose unit
    // never came is the menu's own text entry.
    const QImage shot = frameWnd->grab().toImage();
    EXPECT_EQ(shot.pixelColor(100, 100), QColor(0x20, 0xA0, 0x30)) << "the first picture";
    EXPECT_EQ(shot.pixelColor(270, 100), QColor(0xC0, 0x40, 0x40)) << "the second picture";
    const auto entry = [&](const char* code) {
        return dynamic_cast<CContentObj*>(frame->SearchObjectByName(code));
    };
    for (const char* code : {"B1", "B2", "B3", "L1"}) {
        ASSERT_NE(entry(code), nullptr) << code;
    }
    const RECT books = entry("B1")->GetArea();
    EXPECT_EQ(shot.pixelColor(books.left + 3, books.top + 3), QColor(0x40, 0x80, 0xC0));
    EXPECT_NE(entry("B3")->GetBackColor(), entry("B1")->GetBackColor());

    // A click on an entry asks for its page code; the node's child with it is clicked in the
    // navigator: through the unit's action and through the menu's own.
    for (const auto& [code, child] : {std::pair{"B1", 0}, std::pair{"B3", 2}, std::pair{"L1", 3}}) {
        SCOPED_TRACE(code);
        host.events.clear();
        const RECT area = entry(code)->GetArea();
        const LPARAM at = MAKELONG((area.left + area.right) / 2, (area.top + area.bottom) / 2);
        frameWnd->WindowProc(0x0201, 1, at);
        frameWnd->WindowProc(0x0202, 0, at);
        QCoreApplication::processEvents();
        ASSERT_EQ(host.EventsOf(E::EventMenuClick).size(), 1u);
        EXPECT_EQ(PointerArg(E::EventMenuClick), reinterpret_cast<LPARAM>(node->GetItem(child)));
    }
}

// The quick picture lies outside the picture cache: the menu copies it in and the engine shows it
// without asking the host.
TEST_F(ZvshostEngine, TheQuickPictureInTheDefaultMenu) {
    QImage quick(160, 120, QImage::Format_RGB32);
    quick.fill(QColor(0x30, 0x60, 0xC0));
    ASSERT_TRUE(quick.save(QString::fromStdString(Dir("IMAGE") + "/98QUICKDEF.JPG"), "JPG"));
    host.profile[{"Default Menu Image", "Use"}] = "1";
    ASSERT_EQ(Create(std::make_unique<CZvsCoreEngine>()), S_OK);
    ctrl->resize(640, 480);
    Serve();
    auto node = std::make_unique<CMenuItem>();
    node->m_strPage = "QUICK";
    node->m_strTitle = "Quick";
    asked.clear();
    ctrl->SetMenuItem(reinterpret_cast<LPARAM>(node.get()));
    Serve();
    EXPECT_TRUE(asked.empty()) << asked.front();
    EXPECT_TRUE(std::filesystem::exists(Dir("IMAGEON") + "/98QUICKDEF.JPG"));
    CFrameObj* frame = ZVSMgr::GetSpawnZVSMgr()->SearchFrame(0);
    ASSERT_NE(frame, nullptr);
    const QColor shown = frame->GetFrameWnd()->grab().toImage().pixelColor(100, 100);
    EXPECT_NEAR(shown.red(), 0x30, 8);
    EXPECT_NEAR(shown.green(), 0x60, 8);
    EXPECT_NEAR(shown.blue(), 0xC0, 8);
    Screenshot(ctrl->GetEngineWindow(), "zvshost_default_menu_quick.png");

    // A node's picture names come from the host: a path to a file that is no picture is not copied,
    // and a second picture of the suffix alone is none.
    host.profile[{"Default Menu Image", "Use"}] = "0";
    auto other = std::make_unique<CMenuItem>();
    other->m_strPage = "OTHER";
    other->m_strBackImage1 = Dir("ZVS") + "/DEFMENU0.ZVS";
    other->m_strBackValue3 = "";
    ctrl->SetMenuItem(reinterpret_cast<LPARAM>(other.get()));
    Serve();
    EXPECT_TRUE(asked.empty()) << asked.front();
    EXPECT_FALSE(std::filesystem::exists(Dir("IMAGEON") + "/DEFMENU0.ZVS"));
    EXPECT_FALSE(ctrl->IsDefaultMenuPending());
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
