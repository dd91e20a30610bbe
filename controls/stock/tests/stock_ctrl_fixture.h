// stock_ctrl_fixture.h: the stock control in a recording host for the control's tests: the test
// module (recording views) registered, a program folder with the fixture's code files and the
// module's pictures, host blocks played as letters, and the requests read back as a transcript.
#pragma once

#include "controls/stock/stock_ctrl.h"
#include "controls/stock/stock_input_bar.h"
#include "controls/stock/stock_interface.h"
#include "controls/stock/stock_profile.h"
#include "controls/stock/stock_toolbar.h"
#include "controls/stock/tests/recording_stock_view.h"
#include "controls/stock/tests/stock_test_support.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/com_test_support.h"
#include "platform/core/clock.h"
#include "platform/prompt/prompt_recorder.h"
#include "tests/support/service_host.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include <QCoreApplication>
#include <QToolButton>
#include <gtest/gtest.h>

inline const std::string& StockTestModule() {
    static const std::string path = lumo::test::BinaryDir() + "/bin/recording/STOCK.OCX";
    return path;
}

class StockCtrlTest : public comtest::ModuleTest {
protected:
    void SetUp() override {
        ModuleTest::SetUp();
        ASSERT_EQ(platform::RegisterServer(StockTestModule()), S_OK);
        exeDir = root.path() / "BIN";
        std::filesystem::create_directories(exeDir / "res");
        std::filesystem::create_directories(root.path() / "DOWN");
        std::filesystem::copy(lumo::test::StageRoot() + "/BIN/res/STOCK", exeDir / "res" / "STOCK");
        stocktest::WriteCodeFiles(exeDir);
        host.profile[{"Path", "ExeDir"}] = exeDir.string();
        host.profile[{"Path", "DownDir"}] = (root.path() / "DOWN").string();
        Profile("Code", "comp",
                CStockUtil::FormatCodeLine(stocktest::Cp("A005930 1 005930 거래소 삼성전자"), 1, true));
        node.m_strPage = "STK.21";
    }
    void TearDown() override {
        host.Destroy();
        ModuleTest::TearDown();
    }

    void Create(const char* screen) {
        host.events.clear();
        host.requests.clear();
        host.sent.clear();
        ASSERT_EQ(host.Create(CLSID_StockCtrl, QRect(0, 0, 640, 480)), S_OK);
        host.resize(640, 480);
        host.show();
        Variant value(reinterpret_cast<LPARAM>(&node));
        host.Site().Invoke(StockMethod::pMenuItem, DISPATCH_PROPERTYPUT, std::span<Variant>(&value, 1),
                           nullptr);
        screenText = screen;
        host.Call(StockMethod::CmdLineMsg, reinterpret_cast<LPARAM>(screenText.c_str()));
    }
    CStockCtrl& Ctrl() { return *dynamic_cast<CStockCtrl*>(host.Control()); }
    RecordingStockView* RecordingView(StockView view) {
        return dynamic_cast<RecordingStockView*>(Ctrl().View(view));
    }

    // The bytes into the ring, then the letter with the block's length and kind, handled at once.
    void Deliver(char letter, const std::string& bytes, char kind = 'G') {
        host.serviceRing.Push(bytes);
        host.Call(StockMethod::RecvMsg, LONG{1030}, LONG{letter},
                  static_cast<LONG>((static_cast<long>(bytes.size()) << 16) | kind), short{1});
    }
    // The letter for everything in the ring, sent or posted.
    void Letter(char letter, short send, char kind = 'G') {
        host.Call(StockMethod::RecvMsg, LONG{1030}, LONG{letter},
                  static_cast<LONG>((static_cast<long>(host.serviceRing.Bytes().size()) << 16) | kind), send);
    }
    // '6', 'A' "STOCK" and the date record with the dates held: the first screen request goes out.
    void StartService() {
        Deliver('6', "");
        Deliver('A', std::string("STOCK\0", 6));
        Deliver('L', stocktest::Record("S-SCD", DateBody("19980828182356", "19980209101600", "19971028175355",
                                                         "19971028175355", "19980904100019")));
    }
    static std::string DateBody(const char* jong, const char* upjong, const char* group, const char* price,
                                const char* kosdaq) {
        std::string body = "5\x0B";
        int entry = 1;
        for (const char* date : {jong, upjong, group, price, kosdaq}) {
            body += std::to_string(entry++) + "|" + date + "|\x0B";
        }
        return body;
    }
    static std::string ScreenBody80() {
        return "80\x0B"
               "A005930\x0B"
               "1\x0B";
    }
    void Command(UINT id) { Ctrl().SendMessage(WM_COMMAND, id, 0); }
    void TypeEnter(const std::string& cp949) {
        Ctrl().InputBar()->Edit()->SetText(cp949);
        Ctrl().InputBar()->Edit()->OnEnter();
    }
    void Pump() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }
    std::vector<std::string> Transcript() const {
        std::vector<std::string> lines;
        for (const auto& request : host.requests) {
            lines.push_back(std::string(1, request.letter) + " " + request.text);
        }
        return lines;
    }
    std::vector<int> EnabledButtons() {
        std::vector<int> ids;
        for (int id = 33302; id <= 33309; ++id) {
            if (QToolButton* button = Ctrl().ToolBar()->Button(id);
                button != nullptr && button->isEnabled()) {
                ids.push_back(id);
            }
        }
        return ids;
    }
    static void Profile(const std::string& section, const std::string& key, const std::string& value) {
        CStockRegistryProfile().WriteProfileString(section, key, value);
    }
    static std::string ProfileValue(const std::string& section, const std::string& key) {
        return CStockRegistryProfile().GetProfileString(section, key);
    }

    platform::TestClock clock;
    platform::PromptRecorder prompts;
    TempFolder root;
    std::filesystem::path exeDir;
    CMenuItem node;
    std::string screenText;
    lumo::test::ServiceControlHost host{kServiceControlId};
};
