// zmodem_peer.cpp: our ZMODEM end for bench/term/zmodem_compare.sh: receives into a folder, or sends
// a file, over a serial device (a pseudo-terminal of the script's relay) through the terminal's own
// serial link, and prints the status and the seconds the transfer took.
//   bench_zmodem_peer receive <device> <folder>
//   bench_zmodem_peer send <device> <file>
#include "controls/term/core/gf_serial.h"
#include "controls/term/core/sr_com_win32.h"
#include "controls/term/zmodem/le_term_zmodem.h"
#include "platform/registry/registry.h"
#include "platform/serial/port_names.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[1], "receive") != 0 && std::strcmp(argv[1], "send") != 0)) {
        std::fprintf(stderr, "usage: %s receive|send <device> <folder|file>\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    const std::string registry = (std::filesystem::temp_directory_path() / "zmodem-bench-registry").string();
    std::filesystem::create_directories(registry);
    setenv("LUMOWIN_REGISTRY_DIR", registry.c_str(), 1);
    HKEY key = nullptr;
    RegCreateKey(HKEY_LOCAL_MACHINE, platform::kSerialCommKey, &key);
    RegSetValueEx(key, "COM9", 0, REG_SZ, reinterpret_cast<const BYTE*>(argv[2]),
                  static_cast<DWORD>(std::strlen(argv[2]) + 1));
    RegCloseKey(key);

    term::SRComWin32 link(9, 1 << 20, 1 << 16);
    if (link.Status() != 0) {
        std::fprintf(stderr, "cannot open %s\n", argv[2]);
        return 1;
    }
    term::GFSerial port(&link);
    term::LETermZmodem zmodem(HWND(), &port, nullptr);
    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    if (std::strcmp(argv[1], "receive") == 0) {
        zmodem.Monitor().SetFolder(argv[3]);
        status = zmodem.ReceiveFile("");
    } else {
        zmodem.SetUseWindow(0); // as the terminal view sends
        status = zmodem.SendFile(argv[3]);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d %.3f\n", status, seconds);
    return status == 0 ? 0 : 1;
}
