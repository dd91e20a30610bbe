// progress_test.cpp: online play: a download written while the player plays it, the progress
// window's bar, marker, cursor and buttons, the end message passed on to the owner, and a stop
// during the wait for data.
#include "platform/sound/recording_wave_out.h"
#include "player_fixture.h"
#include "temp_folder.h"
#include "test_paths.h"
#include "tunedeck/mp3_play.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using mp3test::PumpUntil;
using mp3test::RecordingOwner;

CMP3ProgressWidget* ProgressWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<CMP3ProgressWidget*>(w); p && p->isVisible())
            return p;
    return nullptr;
}

void Mouse(QWidget* w, QEvent::Type type, QPoint at) {
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// A pixel of the window's client area, inside its one-pixel border.
QColor Pixel(QWidget* w, int x, int y) {
    return w->grab().toImage().pixelColor(x + 1, y + 1);
}

// Copies the first `bytes` of `from` to `to` (appending what is not there yet).
void GrowTo(const std::string& from, const std::string& to, std::size_t bytes) {
    std::ifstream in(from, std::ios::binary);
    std::vector<char> data(bytes);
    in.read(data.data(), static_cast<std::streamsize>(bytes));
    const std::size_t have = std::filesystem::exists(to) ? std::filesystem::file_size(to) : 0;
    std::ofstream out(to, std::ios::binary | std::ios::app);
    out.write(data.data() + have, static_cast<std::streamsize>(bytes - have));
}

class OnlinePlay : public testing::Test {
protected:
    TempFolder folder_;
    platform::RecordingWaveOut device_;
    RecordingOwner owner_;
    CMP3Play player_;
};

TEST_F(OnlinePlay, TheWindowFollowsDownloadAndPlayAndPassesTheEndOn) {
    // 180 frames of 24 ms: 4 s, so frame 95 (2 s) is half the play time.
    constexpr std::size_t kTotal = 180 * mp3test::kFrameBytes48k;
    const std::string source = mp3test::MakeFrames48k(folder_.path().string(), 180);
    ASSERT_FALSE(source.empty());
    const std::string cache = (folder_.path() / "cache.mp3").string();
    GrowTo(source, cache, 20000);

    device_.SetManualCompletion(true);
    player_.SetOnlineConfig(kTotal, 16384);
    ASSERT_EQ(player_.Init(&owner_, cache.c_str(), reinterpret_cast<void*>(5)), 1);
    CMP3ProgressWidget* window = ProgressWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(player_.Owner(), window->GetSafeHwnd());
    EXPECT_EQ(window->size(), QSize(100, 32));
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    player_.SetOnlineData(kTotal, 20000);
    EXPECT_EQ(window->DownloadWidth(), 19);
    EXPECT_EQ(window->cursor().shape(), Qt::BusyCursor);

    player_.DoPlay();
    // 20,000 bytes hold 52 frames; the reader waits there for more than the pre-buffer.
    mp3test::Pump(150);
    EXPECT_EQ(player_.GetCurrentPosition(), 52 * 100 / 179); // frame 52 of an estimated 179
    EXPECT_TRUE(device_.Lines().size() == 1u); // the first buffer is held back, nothing more came

    std::thread writer([&] {
        for (std::size_t size = 28000; size < kTotal; size += 8000) {
            GrowTo(source, cache, size);
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        GrowTo(source, cache, kTotal);
    });
    EXPECT_TRUE(PumpUntil([&] {
        const auto size = static_cast<unsigned long>(std::filesystem::file_size(cache));
        player_.SetOnlineData(kTotal, size);
        return size == kTotal;
    }));
    writer.join();
    EXPECT_EQ(window->DownloadWidth(), 69);
    EXPECT_TRUE(window->DownloadComplete());
    EXPECT_EQ(window->cursor().shape(), Qt::ArrowCursor);

    // Three buffers out: the thread waits after frame 95.
    ASSERT_TRUE(device_.WaitQueued(3, 5000));
    SendMessage(window->GetSafeHwnd(), WM_MP3_POSITION, 95, 0);
    EXPECT_EQ(window->PlayPosition(), 34);
    EXPECT_EQ(Pixel(window, 26 + 35, 22), QColor(255, 0, 0));
    EXPECT_EQ(Pixel(window, 40, 22), QColor(0, 255, 255));
    EXPECT_EQ(Pixel(window, 25 + 69, 17), QColor(0, 0, 0)); // the outline
    EXPECT_EQ(Pixel(window, -1, 5), QColor(0, 0, 0));       // the window's border
    EXPECT_EQ(Pixel(window, 98, 29), QColor(0, 0, 0));
    window->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/mp3_progress_wnd.png"));

    // The pause button toggles pause and play.
    Mouse(window, QEvent::MouseButtonPress, {17, 21});
    EXPECT_EQ(player_.Flags(), 0x33u);
    Mouse(window, QEvent::MouseButtonRelease, {17, 21});
    Mouse(window, QEvent::MouseButtonPress, {17, 21});
    EXPECT_EQ(player_.Flags(), 0x55u);
    Mouse(window, QEvent::MouseButtonRelease, {17, 21});

    // The stop button stops only when released over it.
    Mouse(window, QEvent::MouseButtonPress, {7, 21});
    Mouse(window, QEvent::MouseButtonRelease, {60, 21});
    EXPECT_EQ(player_.Flags(), 0x55u);
    EXPECT_TRUE(owner_.got.empty()); // the window takes the position messages
    Mouse(window, QEvent::MouseButtonPress, {7, 21});
    Mouse(window, QEvent::MouseButtonRelease, {8, 22});
    EXPECT_EQ(player_.Flags(), 0x01u);
    EXPECT_TRUE(PumpUntil([&] { return !ProgressWindow() && owner_.Got(WM_MP3_END); }));
    EXPECT_EQ(owner_.got, (std::vector<std::pair<UINT, WPARAM>>{{WM_MP3_END, 5}}));
}

TEST_F(OnlinePlay, AModalWindowDisablesTheProgressWindowWhileItIsOpen) {
    const std::string source = mp3test::MakeFrames48k(folder_.path().string(), 40);
    ASSERT_FALSE(source.empty());
    player_.SetOnlineConfig(static_cast<long>(std::filesystem::file_size(source)), 0);
    ASSERT_EQ(player_.Init(&owner_, source.c_str(), nullptr), 1);
    CMP3ProgressWidget* window = ProgressWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isEnabled());
    {
        QWidget modal;
        modal.setWindowModality(Qt::ApplicationModal);
        modal.show();
        EXPECT_TRUE(PumpUntil([&] { return !window->isEnabled(); }));
        // A click while disabled does nothing.
        Mouse(window, QEvent::MouseButtonPress, {17, 21});
        EXPECT_FALSE(window->Paused());
    }
    EXPECT_TRUE(PumpUntil([&] { return window->isEnabled(); }));
    player_.Reset();
}

TEST_F(OnlinePlay, StopDuringTheWaitForDataEndsAtOnce) {
    const std::string source = mp3test::MakeFrames48k(folder_.path().string(), 20);
    ASSERT_FALSE(source.empty());
    player_.SetOnlineConfig(1000000, 4096);
    // An earlier window goes when Init runs again, passing nothing on.
    ASSERT_EQ(player_.Init(&owner_, source.c_str(), nullptr), 1);
    const HWND first = player_.Owner();
    ASSERT_EQ(player_.Init(&owner_, source.c_str(), reinterpret_cast<void*>(9)), 1);
    EXPECT_FALSE(IsWindow(first));

    CMP3ProgressWidget* window = ProgressWindow();
    ASSERT_TRUE(window);
    player_.SetOnlineData(1000000, 0);
    EXPECT_EQ(Pixel(window, 27, 22), QColor(255, 0, 0)); // marker at the left edge
    EXPECT_EQ(Pixel(window, 50, 22), QColor(0, 0, 255)); // nothing has arrived
    EXPECT_EQ(window->cursor().shape(), Qt::BusyCursor);

    player_.DoPlay();
    mp3test::Pump(200);
    const auto start = std::chrono::steady_clock::now();
    player_.Reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
    EXPECT_TRUE(PumpUntil([&] { return !ProgressWindow() && owner_.Got(WM_MP3_END); }));
    EXPECT_EQ(owner_.got, (std::vector<std::pair<UINT, WPARAM>>{{WM_MP3_END, 9}}));
}

TEST_F(OnlinePlay, OddSizesNeitherCrashNorHang) {
    const std::string source = mp3test::MakeFrames48k(folder_.path().string(), 20);
    ASSERT_FALSE(source.empty());
    struct Sizes {
        long total;
        int prebuffer;
    };
    for (const Sizes& s : {Sizes{-5, 0}, Sizes{1000, 0}, Sizes{0x7FFFFFFFL, 0}, Sizes{3000, 100000}}) {
        owner_.got.clear();
        player_.SetOnlineConfig(s.total, s.prebuffer);
        if (player_.Init(&owner_, source.c_str(), nullptr) != 1)
            continue;
        player_.SetOnlineData(static_cast<unsigned long>(s.total), 7680);
        player_.DoPlay();
        mp3test::Pump(100);
        player_.DoStop();
        player_.Reset();
        EXPECT_TRUE(PumpUntil([&] { return !ProgressWindow(); })) << s.total;
    }
    player_.ResetOnlineConfig();
}

} // namespace
