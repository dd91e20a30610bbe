// picture_feed_fuzz.cpp: a picture file that grows while it is shown, as the list controls meet a
// host's picture. The first byte seeds the sizes of the pieces the file grows by; after each piece
// the load is fed as the driver's "next part" notice would, then the last part ends it. The whole
// file then goes through the file information, the whole load and the BMP conversion. The decoded
// picture keeps to the side limit and nothing is drawn outside the window.
#include "animimage/imaging.h"
#include "animimage/picture_holder.h"
#include "animimage/picture_window.h"
#include "animimage/progressive_load.h"

#include <QApplication>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

class FeedWindow final : public QWidget, public animimage::PictureWindow {
public:
    FeedWindow() : animimage::PictureWindow(static_cast<QWidget&>(*this)) { resize(200, 150); }
};

std::filesystem::path g_root;

} // namespace

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libfreetype\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    g_root = std::filesystem::temp_directory_path() / ("picture-feed-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(g_root);
    new QApplication(*argc, *argv);
    std::atexit([] { std::filesystem::remove_all(g_root); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::filesystem::path file = g_root / "picture.jpg";
    std::ofstream(file, std::ios::binary | std::ios::trunc).flush();
    FeedWindow window;
    {
        animimage::PictureHolder holder;
        holder.loadSized = [](animimage::PictureHolder& h) { h.loadDestination = QRect(10, 10, 120, 90); };
        Check(animimage::StartProgressiveLoad(holder, file, window));
        unsigned seed = data[0];
        std::size_t at = 1;
        while (at < size) {
            seed = seed * 1103515245u + 12345u;
            const std::size_t piece = std::min<std::size_t>(1 + (seed >> 16) % 3000, size - at);
            std::ofstream(file, std::ios::binary | std::ios::app)
                .write(reinterpret_cast<const char*>(data + at), static_cast<std::streamsize>(piece));
            at += piece;
            animimage::FeedProgressiveLoad(holder, animimage::FeedNotice::kNextPart);
        }
        animimage::FeedProgressiveLoad(holder, animimage::FeedNotice::kLastPart);
        animimage::FinishProgressiveLoad(holder);
        Check(holder.picture.isNull() ||
              static_cast<long long>(holder.picture.width()) * holder.picture.height() <=
                  static_cast<long long>(animimage::kAllocationLimitMb) * 1024 * 1024);
    }
    Check(window.Retained().isNull() || window.Retained().size() == window.size());
    if (const auto info = animimage::ReadPictureInfo(file)) {
        Check(info->width >= 0 && info->height >= 0 && info->pages >= 0);
    }
    animimage::LoadBitmap(file, (data[0] & 1) ? 8 : 0);
    const std::filesystem::path bmp = g_root / "picture.bmp";
    if (animimage::ConvertToBmp(file, bmp)) {
        Check(animimage::ReadPictureInfo(bmp).has_value());
    }
    std::filesystem::remove(bmp);
    return 0;
}
