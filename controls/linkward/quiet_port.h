// quiet_port.h: a driver port that fires nothing and only queues what the driver posts to itself,
// for the programs that run the host link without a control (benchmarks, fuzz targets).
#pragma once

#include "controls/linkward/driver_port.h"

#include <deque>
#include <string>

class QuietPort : public DriverPort {
public:
    struct Message {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
    };

    void FireSendMsg(short, LONG, WPARAM, LPARAM, short) override {}
    void FireServiceStatus(LONG, LONG, LPARAM) override {}
    void FireProgress(LONG, LONG) override {}
    void FireConnectionPanic() override {}
    void FireFileTransferState(LONG) override {}
    void FirePowerOff() override {}
    // No program folder: a host program resolves to nothing that exists.
    std::string GetProfileString(const char*, const char*, const char*) override { return "/nonexistent"; }
    HWND DriverWindow() override { return {}; }
    LinePort& LineSettings() override { return line; }
    void PostToDriver(UINT msg, WPARAM wParam, LPARAM lParam) override {
        posted.push_back({msg, wParam, lParam});
    }
    void StartDriverTimer(UINT, UINT) override {}
    void StopDriverTimer(UINT) override {}
    int RoutingMode() override { return 10; }
    void ShowMessageBox(std::string_view, std::string_view, UINT) override {}

    std::deque<Message> posted;
    LinePort line;
};
