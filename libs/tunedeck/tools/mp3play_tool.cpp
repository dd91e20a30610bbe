// mp3play_tool.cpp: plays an MPEG audio file with the player, for trying it by hand. Without
// options the file plays from disk; with --online it is copied into a cache file in chunks while
// the player plays it, as a download would, and the progress window shows. The program ends with
// the player's end message. Sound goes to the machine's output (LUMOWIN_SOUND=silent: none).
//   tunedeck_play [--online] FILE
#include "tunedeck/mp3_play.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class EndWatcher : public MessageWindow {
public:
    LRESULT WindowProc(UINT msg, WPARAM, LPARAM) override {
        if (msg == WM_MP3_END)
            QApplication::quit();
        return 0;
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool online = !args.empty() && args[0] == "--online";
    if (args.size() != (online ? 2u : 1u)) {
        std::fprintf(stderr, "usage: tunedeck_play [--online] FILE\n");
        return 2;
    }
    const std::string source = args.back();
    EndWatcher watcher;
    CMP3Play player;
    std::string path = source;
    std::ifstream in;
    std::ofstream cache;
    std::error_code error;
    const auto total = static_cast<unsigned long>(std::filesystem::file_size(source, error));
    if (error) {
        std::fprintf(stderr, "cannot read %s\n", source.c_str());
        return 1;
    }
    unsigned long received = 0;
    // 16 KB every 100 ms: slow enough to watch the bar move.
    const auto copyChunk = [&] {
        std::vector<char> chunk(16384);
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        cache.write(chunk.data(), in.gcount());
        cache.flush();
        received += static_cast<unsigned long>(in.gcount());
    };
    if (online) {
        path = (std::filesystem::temp_directory_path() / "tunedeck_play_cache.mp3").string();
        in.open(source, std::ios::binary);
        cache.open(path, std::ios::binary | std::ios::trunc);
        player.SetOnlineConfig(static_cast<long>(total), 32768);
        while (received <= 32768 && received < total)
            copyChunk();
    }
    if (player.Init(&watcher, path.c_str(), nullptr) != 1) {
        std::fprintf(stderr, "%s is not an MPEG audio file\n", source.c_str());
        return 1;
    }
    tagMPEGINFO info;
    player.GetMPEGInfo(&info);
    std::printf("%s layer %s, %s, %s, %s, %s frames\n", info.szVersion, info.szLayer, info.szMode,
                info.szFrequency, info.szBitrate, info.szFrames);
    player.DoPlay();
    QTimer download;
    if (online) {
        player.SetOnlineData(total, received);
        QObject::connect(&download, &QTimer::timeout, [&] {
            if (received < total)
                copyChunk();
            player.SetOnlineData(total, received);
        });
        download.start(100);
    }
    return app.exec();
}
