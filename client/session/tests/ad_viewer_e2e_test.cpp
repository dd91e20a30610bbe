// ad_viewer_e2e_test.cpp: the advertisement control and the viewer in the real client, started
// headless with the real driver, advertisement and viewer modules against the test host
// (tests/host/test_host.py) over loopback TCP. The login picture plays in the ad bar; the host's
// text block shows its lines; a rotating node requests its missing picture, which arrives, paints
// and gives back the lock; the frame's file-view command opens a picture whose window steps
// through a folder of mixed-case files. Screenshots of each stage go to the screenshots folder.
#include "client/shell/tests/app_fixture.h"

#include "client/connect/connect_dlg.h"
#include "client/session/service_manager.h"
#include "client/session/tests/recording_targets.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "client/shell/widgets/text_edit.h"
#include "controls/linkward/host_frame.h"
#include "platform/com/module_loader.h"
#include "platform/prompt/file_dialog.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include "client/session/tests/host_road_fixture.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QImageWriter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <fstream>
#include <gmock/gmock.h>

namespace {

using linktest::TestHost;

std::string Script(const std::string& picture) {
    return R"([
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},
    {"expect": "command", "letter": "q", "text": "CREATE_DLL|"},
    {"expect": "cue", "text": "READY"},
    {"event": "record", "ad_text": ["광고 첫째 줄입니다", "둘째 줄입니다"]},
    {"expect": "cue", "text": "TEXT"},
    {"expect": "picture", "name": "rot1.jpg", "path": ")" +
           picture + R"(", "date": "0612010000"},
    {"serve": true}])";
}

QByteArray NoiseJpeg(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    unsigned noise = 99;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            noise = noise * 1103515245 + 12345;
            image.setPixel(x, y, qRgb(200 - y, (noise >> 16) & 0x7F, 60 + x % 100));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "jpeg").write(image);
    return bytes;
}

int DarkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            dark += qGray(image.pixel(x, y)) < 100;
        }
    }
    return dark;
}

void Save(const QImage& image, const char* name) {
    image.save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name));
}

QWidget* PictureWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == "201" && widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

class AdViewerRoadTest : public HostRoadTest {
protected:
    void SetUp() override {
        HostRoadTest::SetUp();
        for (const char* module : {"LINKWARD.so", "AD.so", "VIEWER.so"}) {
            ASSERT_EQ(platform::RegisterServer(lumo::test::StagedModule(module)), S_OK) << module;
        }
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
        fs::create_directories(root_ / "IMAGEON");
        fs::copy_file(lumo::test::StageRoot() + "/IMAGEON/loginadv.gif", root_ / "IMAGEON" / "loginadv.gif");
    }
    void TearDown() override {
        platform::SetFileOpenHook({});
        if (g_pServiceManager) {
            g_pServiceManager->m_pServiceWnd = nullptr;
        }
        HostRoadTest::TearDown();
    }

    void LogIn(TestHost& host) {
        StartFor(host);
        ConnectAndWait(host);
    }
    QWidget* Ad() const { return frame_->m_wndAd.GetControl(); }
    bool LockHeld() {
        int held = 0;
        g_pServiceManager->ServiceStatus(6, 3, reinterpret_cast<LPARAM>(&held));
        return held != 0;
    }
};

TEST_F(AdViewerRoadTest, TheAdBarShowsLoginPictureHostTextAndARequestedPictureAndTheViewerSteps) {
    const fs::path picture = tmp_ / "rot1.jpg";
    const QByteArray jpeg = NoiseJpeg(QSize(300, 44));
    std::ofstream(picture, std::ios::binary).write(jpeg.constData(), jpeg.size());
    TestHost host(hostframe::kConnTcp, Script(picture.string()));
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    ASSERT_NE(Ad(), nullptr);

    // The login picture was put in the bar when the connect dialog opened; it plays there.
    const QImage login = Ad()->grab().toImage();
    Save(login, "e2e_ad_bar_login.png");
    EXPECT_NE(login.pixel(Ad()->width() / 2, Ad()->height() / 2) & 0xFFFFFF, 0xFFFFFFu);

    // The host's text block: its two lines show.
    g_pServiceManager->SendMoveCommand("READY");
    ASSERT_TRUE(PumpUntil(
        [this] {
            const QImage shot = Ad()->grab().toImage();
            return (shot.pixel(200, 2) & 0xFFFFFF) == 0xFFFFFF && DarkPixels(shot) > 50;
        },
        20000))
        << host.Diagnostics();
    Save(Ad()->grab().toImage(), "e2e_ad_bar_text.png");
    g_pServiceManager->SendMoveCommand("TEXT");

    // A rotating node as the navigator gives it: a cached entry and a missing one, one second apart.
    QImage cached(120, 30, QImage::Format_RGB32);
    cached.fill(qRgb(0, 120, 0));
    ASSERT_TRUE(cached.save(QString::fromStdString((root_ / "IMAGEON" / "Cached.BMP").string()), "BMP"));
    WriteRootFile("TIME/cached.tim", "0612010000");
    CMenuItem node;
    node.m_strAdMode = "R";
    node.m_nAdCount = 2;
    node.m_nAdValue = 1;
    node.m_arrAds.resize(2);
    node.m_arrAds[0].m_strValue1 = "GO1";
    node.m_arrAds[0].m_strValue2 = "cached.bmp";
    node.m_arrAds[0].m_strValue3 = "0612010000";
    node.m_arrAds[1].m_strValue1 = "GO2";
    node.m_arrAds[1].m_strValue2 = "rot1.jpg";
    node.m_arrAds[1].m_strValue3 = "0612010000";
    // No service window is open (the menus show only the presentation window): the ad bar's
    // picture still reaches it.
    ASSERT_EQ(g_pServiceManager->m_pServiceWnd, nullptr);
    // The request for the service-window library this install lacks holds the frame's lock; a
    // session with its library would not, and a held lock stops the rotation at its tick.
    g_pServiceManager->m_nPendingKind = 0;
    for (int slot = 0; slot <= 16; ++slot) {
        g_pServiceManager->Unlock(slot);
    }
    ASSERT_FALSE(LockHeld());
    frame_->m_wndAd.Start(reinterpret_cast<LPARAM>(&node));
    // The first tick shows the cached entry; the second requests the missing one, which arrives
    // and gives the lock back.
    const QPoint centre(Ad()->width() / 2, Ad()->height() / 2);
    ASSERT_TRUE(PumpUntil([&] { return Ad()->grab().toImage().pixel(centre) == qRgb(0, 120, 0); }, 5000));
    const QImage decoded = QImage::fromData(jpeg).convertToFormat(QImage::Format_RGB32);
    // 300 x 44 in a bar less high than the picture: centred across, from the top down.
    const QPoint corner((Ad()->width() - 300) / 2, 0);
    ASSERT_TRUE(PumpUntil(
        [&] { return Ad()->grab().toImage().pixel(corner + QPoint(150, 20)) == decoded.pixel(150, 20); },
        20000))
        << host.Diagnostics();
    EXPECT_TRUE(PumpUntil([this] { return !LockHeld(); }, 5000));
    Save(Ad()->grab().toImage(), "e2e_ad_bar_picture.png");
    EXPECT_TRUE(fs::exists(root_ / "IMAGEON" / "rot1.jpg"));
    EXPECT_EQ(ReadFile(root_ / "TIME" / "rot1.tim").substr(0, 10), "0612010000");

    // Once cached, a new start shows it without asking the host.
    frame_->m_wndAd.Reset();
    node.m_nAdValue = 0;
    frame_->m_wndAd.Start(reinterpret_cast<LPARAM>(&node));
    DrainEvents();
    EXPECT_FALSE(LockHeld());

    // The frame's file view: the member picks a picture of a folder of mixed-case files.
    const std::pair<const char*, QRgb> pictures[] = {{"a.jpg", qRgb(200, 0, 0)},
                                                     {"B.JPG", qRgb(0, 0, 200)},
                                                     {"c.bmp", qRgb(0, 150, 0)},
                                                     {"D.BMP", qRgb(90, 90, 0)}};
    fs::create_directories(root_ / "DOWN" / "pics");
    for (const auto& [name, colour] : pictures) {
        QImage image(160, 90, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(
            QString::fromStdString((root_ / "DOWN" / "pics" / name).string()),
            fs::path(name).extension() == ".bmp" || fs::path(name).extension() == ".BMP" ? "BMP" : "JPG"));
    }
    const std::string first = (root_ / "DOWN" / "pics" / "a.jpg").string();
    platform::SetFileOpenHook(
        [&first](QWidget*, const platform::FileOpenRequest&) { return std::optional<std::string>(first); });
    QTimer runner;
    QObject::connect(&runner, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            dialog && dialog->objectName() == "102") {
            Save(dialog->grab().toImage(), "e2e_viewer_open_with.png");
            dialog->findChild<QPushButton*>("1")->click();
        }
    });
    runner.start(10);
    frame_->PostMessage(WM_COMMAND, ID_FILE_VIEW, 0);
    ASSERT_TRUE(PumpUntil([] { return PictureWindow() != nullptr; }, 10000));
    runner.stop();
    QWidget* window = PictureWindow();
    const auto title = [window] { return fs::path(window->windowTitle().toStdString()).filename().string(); };
    EXPECT_EQ(title(), "a.jpg");
    Save(window->grab().toImage(), "e2e_viewer_picture_window.png");
    // The tool bar's commands are posted to the window.
    const auto click = [window](const char* command) {
        window->findChild<QToolButton*>(command)->click();
        DrainEvents();
    };
    // The JPG group in name order (B.JPG before a.jpg), then the BMP group.
    click("32769");
    EXPECT_EQ(title(), "D.BMP");
    click("32768");
    click("32768");
    EXPECT_EQ(title(), "B.JPG");
    EXPECT_FALSE(window->findChild<QToolButton*>("32768")->isEnabled());
    click("32770");
    EXPECT_TRUE(PumpUntil([&] { return title() == "a.jpg"; }, 5000)) << "the slide show steps on";

    Stop();
    app_.reset();
    frame_ = nullptr;
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    // One picture request only: the cached copy needed none.
    EXPECT_EQ(log.find("REQUEST b", log.find("REQUEST b") + 1), std::string::npos) << log;
}

} // namespace
