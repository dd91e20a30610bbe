// stock_e2e_test.cpp: the stock control in the real client against the test host's stock service
// (tests/host/host_stock.py), over the real driver and service-window library, headless. The
// recording navigator opens "###STOCK.EXE 21"; the host starts the service ('6', 'A' "STOCK"),
// answers the date query, sends the five code files one by one, checks the screen request byte for
// byte and answers it with records cut at arbitrary points and a notice. A host that never confirms
// the service lets the control time out. Screens 42, 44, 51, 56 and 75 of list view A fill from the
// fixture's records as the host serves them (screenshots of each), and so do 21 and 37. Table view
// B's screen 22 brings its second page with "다음" and saves the expected file; the industry view C
// fills screen 31 and the multi-company view D screen 25 for two companies chosen in the select
// dialog. Screen 29 takes its second page into the right list, prints two pages of 45 lines from the
// frame's print command and saves the expected file. The chart view E shows screen 24's days and chart; the
// disclosure view F pages through screen 73's titles, opens one, pages its text and goes back to the next
// page of titles.
#include "client/shell/tests/app_fixture.h"

#include "client/session/service_manager.h"
#include "client/shell/install_paths.h"
#include "client/shell/mainfrm.h"
#include "client/shell/resource.h"
#include "controls/linkward/host_frame.h"
#include "controls/stock/stock_requests.h"
#include "libs/panehost/tests/recording_control.h"
#include "platform/com/module_loader.h"
#include "platform/files/atomic_file.h"
#include "platform/print/print_device.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include "client/session/tests/host_road_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gmock/gmock.h>

namespace {

using linktest::TestHost;

const char kLogin[] = R"(
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},
    {"expect": "command", "letter": "q", "text": "MEMO9830.CAB|"},)";

std::string Hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

class StockRoadTest : public HostRoadTest {
protected:
    void SetUp() override {
        HostRoadTest::SetUp();
        RegisterModulesWithRecordingNavigator();
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
    }

    void LogIn(TestHost& host) {
        StartFor(host);
        programFolder_ = app_->GetProfileString("Path", "ExeDir", "");
        fs::create_directories(programFolder_);
        fs::copy_file(lumo::test::StagedModule(install::kServiceWindowLibrary),
                      programFolder_ / install::kServiceWindowLibrary);
        fs::copy_file(fs::path(lumo::test::BinaryDir()) / "bin" / "recording" / "NAVIGATOR.OCX",
                      programFolder_ / "NAVIGATOR.OCX");
        fs::copy_file(lumo::test::StageRoot() + "/BIN/STOCK.OCX", programFolder_ / "STOCK.OCX");
        fs::create_directories(programFolder_ / "res");
        fs::copy(lumo::test::StageRoot() + "/BIN/res/STOCK", programFolder_ / "res" / "STOCK");
        ConnectAndWait(host);
        CloseNoticesAsTheyOpen();
    }
    RecordingControl* Navigator() {
        navigators_ = &RecordingStateOf("NAVIGATOR.OCX");
        PumpUntil([&] { return navigators_->Find("CNavigator") != nullptr; }, 20000);
        return navigators_->Find("CNavigator");
    }
    void Open(RecordingControl* navigator, CMenuItem& node) {
        navigator->Raise(403, {Variant(2), Variant(reinterpret_cast<long>(node.m_strPage.c_str())),
                               Variant(reinterpret_cast<long>(&node))});
    }
    template <typename T> T* Child(const char* id) {
        CServiceManager* manager = g_pServiceManager;
        if (!manager || !manager->m_pServiceWnd || !manager->m_pServiceWnd->IsWindowAlive()) {
            return nullptr;
        }
        return manager->m_pServiceWnd->findChild<T*>(id);
    }
    // The stock host's model: the fixture's code files, every date newer than none.
    static std::string Model(const std::string& expect, const char* confirm,
                             const char* screens = R"({"21": [0, 1]})") {
        return std::string(R"({"stock": {"confirm": )") + confirm + R"(, "code_dir": ")" +
               lumo::test::SourcePath("tests/fixtures/stock") + R"(",
            "dates": {"JONGCODE.DAT": "19990101000000", "UPJONGCODE.DAT": "19990101000000",
                      "GROUPCODE.DAT": "19990101000000", "PRICECODE.DAT": "19990101000000",
                      "KOSDAQCODE.DAT": "19990101000000"},
            "screens": )" +
               screens + R"(, "notices": {"21": ["장 마감 안내"]}, "cuts": [7, 40, 3],
            "expect": [)" +
               expect + "]}}";
    }
    void Shot(const char* name) {
        DrainEvents();
        frame_->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name));
    }

    RecordingState* navigators_ = nullptr;
};

TEST_F(StockRoadTest, CodeFilesComeOneByOneAndATypedCompanyIsRequested) {
    std::string expect = "\"" + Hex(BuildStockFrame("S-RCD", CodeDatesBody())) + "\"";
    for (const char* name :
         {"JONGCODE.DAT", "GROUPCODE.DAT", "UPJONGCODE.DAT", "PRICECODE.DAT", "KOSDAQCODE.DAT"}) {
        expect += ", \"" + Hex(name) + "\"";
    }
    expect += ", \"" + Hex(BuildStockFrame("S-RST", ScreenRequestBody(21, "A005930", 1))) + "\"";
    TestHost host(hostframe::kConnTcp, std::string("[") + kLogin + Model(expect, "\"STOCK\"") + "]");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    RecordingControl* navigator = Navigator();
    ASSERT_NE(navigator, nullptr) << host.Diagnostics();

    CMenuItem service;
    service.m_strType = "L";
    service.m_strPage = "STK.21";
    service.m_strScript = "###STOCK.EXE 21";
    Open(navigator, service);
    // The edit is enabled once all five code files are in the program folder.
    const auto edit = [&] { return Child<QLineEdit>("505"); };
    // The edit's own state: the view around it is still under the frame's modal lock (below).
    if (!PumpUntil([&] { return edit() != nullptr && edit()->isEnabledTo(edit()->parentWidget()); }, 30000)) {
        std::string log;
        host.Finish(&log);
        FAIL() << log;
    }
    for (const char* name :
         {"JONGCODE.DAT", "GROUPCODE.DAT", "UPJONGCODE.DAT", "PRICECODE.DAT", "KOSDAQCODE.DAT"}) {
        EXPECT_TRUE(fs::exists(programFolder_ / name)) << name;
    }
    Shot("stock_e2e_ready.png");
    // The frame's modal lock (slot 9) is still held from the login: the memo control is missing from
    // the program folder, so the client asked for its cabinet, and this host never sends it. That
    // lock keeps the service window disabled: released as a whole here.
    g_pServiceManager->ServiceStatus(6, 2, 100);
    ASSERT_TRUE(PumpUntil([&] { return edit()->isEnabled(); }, 5000));

    edit()->setText("005930");
    QTest::keyClick(edit(), Qt::Key_Return);
    const auto notice = [&] { return Child<QLabel>("3046"); };
    if (!PumpUntil([&] { return notice() != nullptr && edit()->isEnabled(); }, 20000)) {
        std::string log;
        host.Finish(&log);
        FAIL() << log;
    }
    EXPECT_EQ(platform::ToCp949(notice()->text()), platform::Utf8ToCp949("장 마감 안내"));
    Shot("stock_e2e_notice.png");
    g_pServiceManager->SendMoveCommand("STOCK_DONE");
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    noticeCloser_.stop();
}

TEST_F(StockRoadTest, AHostThatNeverConfirmsTimesOut) {
    TestHost host(hostframe::kConnTcp, std::string("[") + kLogin + Model("", "null") + "]");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    RecordingControl* navigator = Navigator();
    ASSERT_NE(navigator, nullptr);
    CMenuItem service;
    service.m_strType = "L";
    service.m_strPage = "STK.29";
    service.m_strScript = "###STOCK.EXE 29";
    Open(navigator, service);
    ASSERT_TRUE(PumpUntil([&] { return Child<QWidget>("502") != nullptr; }, 20000));
    // The time-out's message box ends the service.
    ASSERT_TRUE(PumpUntil(
        [&] {
            const auto texts = ShownTexts();
            return std::find(texts.begin(), texts.end(), "시간초과로 증권 서비스를 할 수 없습니다!!") !=
                   texts.end();
        },
        60000)); // the control's own 20 s wait, with room for a loaded test machine
    const std::string call = "CNavigator 6 " + std::to_string(reinterpret_cast<long>(&service)) + " 0";
    EXPECT_TRUE(PumpUntil(
        [&] {
            return std::find(navigators_->calls.begin(), navigators_->calls.end(), call) !=
                   navigators_->calls.end();
        },
        20000));
    g_pServiceManager->SendMoveCommand("STOCK_DONE");
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    noticeCloser_.stop();
}

// One screen of list view A: what the member types (nothing for a screen without input), the
// fixture's records the host answers with, and the rows the left list then holds.
struct ViewAScreen {
    const char* screen;
    const char* typed;
    const char* records;
    int leftRows;
};

class StockViewARoadTest : public StockRoadTest, public testing::WithParamInterface<ViewAScreen> {};

TEST_P(StockViewARoadTest, ScreenFillsFromTheHostsRecords) {
    const ViewAScreen& c = GetParam();
    const std::string screens = std::string("{\"") + c.screen + "\": " + c.records + "}";
    TestHost host(hostframe::kConnTcp,
                  std::string("[") + kLogin + Model("", "\"STOCK\"", screens.c_str()) + "]");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    RecordingControl* navigator = Navigator();
    ASSERT_NE(navigator, nullptr) << host.Diagnostics();
    CMenuItem service;
    service.m_strType = "L";
    service.m_strPage = std::string("STK.") + c.screen;
    service.m_strScript = std::string("###STOCK.EXE ") + c.screen;
    Open(navigator, service);
    if (*c.typed != '\0') {
        const auto edit = [&] { return Child<QLineEdit>("505"); };
        ASSERT_TRUE(PumpUntil(
            [&] { return edit() != nullptr && edit()->isEnabledTo(edit()->parentWidget()); }, 30000))
            << host.Diagnostics();
        // The lock of the unanswered cabinet request (above).
        g_pServiceManager->ServiceStatus(6, 2, 100);
        ASSERT_TRUE(PumpUntil([&] { return edit()->isEnabled(); }, 5000));
        edit()->setText(c.typed);
        QTest::keyClick(edit(), Qt::Key_Return);
    }
    const auto left = [&] { return Child<QTreeWidget>("526"); };
    if (!PumpUntil([&] { return left() != nullptr && left()->topLevelItemCount() >= c.leftRows; }, 30000)) {
        std::string log;
        host.Finish(&log);
        FAIL() << c.screen << ": " << (left() ? left()->topLevelItemCount() : -1) << " rows\n" << log;
    }
    EXPECT_EQ(left()->topLevelItemCount(), c.leftRows);
    if (std::string(c.screen) == "21") {
        // The host's notice for screen 21 follows the records: it is taken before the service ends.
        EXPECT_TRUE(PumpUntil([&] { return Child<QLabel>("3046") != nullptr; }, 20000)) << host.Diagnostics();
    }
    g_pServiceManager->ServiceStatus(6, 2, 100);
    Shot((std::string("stock_e2e_view_a_") + c.screen + ".png").c_str());
    g_pServiceManager->SendMoveCommand("STOCK_DONE");
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    noticeCloser_.stop();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, StockViewARoadTest,
    testing::Values(ViewAScreen{"42", "", R"(["limit42-page1", "limit42-page2"])", 4},
                    ViewAScreen{"44", "", R"(["admin44-page1", "admin44-page2"])", 4},
                    ViewAScreen{"51", "005930", R"(["quote51"])", 9},
                    ViewAScreen{"56", "0930", R"(["minute56-page1", "minute56-page2"])", 22},
                    ViewAScreen{"75", "005930", R"(["broker75"])", 7},
                    ViewAScreen{"21", "005930", R"(["quote21"])", 7},
                    ViewAScreen{"37", "", R"(["rank37-page1"])", 4}),
    [](const testing::TestParamInfo<ViewAScreen>& info) { return std::string("S") + info.param.screen; });

// Table view B and the industry and multi-company views through the real client.
class StockSideViewsRoadTest : public StockRoadTest {
protected:
    // Logs in, opens the screen and waits for its edit (released from the login's lock).
    QLineEdit* OpenScreen(TestHost& host, const char* screen) {
        LogIn(host);
        RecordingControl* navigator = Navigator();
        EXPECT_NE(navigator, nullptr) << host.Diagnostics();
        if (navigator == nullptr) {
            return nullptr;
        }
        service_.m_strType = "L";
        service_.m_strPage = std::string("STK.") + screen;
        service_.m_strScript = std::string("###STOCK.EXE ") + screen;
        Open(navigator, service_);
        const auto edit = [&] { return Child<QLineEdit>("505"); };
        if (!PumpUntil([&] { return edit() != nullptr && edit()->isEnabledTo(edit()->parentWidget()); },
                       30000)) {
            return nullptr;
        }
        g_pServiceManager->ServiceStatus(6, 2, 100);
        PumpUntil([&] { return edit()->isEnabled(); }, 5000);
        return edit();
    }
    // The report list with that id once it holds rows rows.
    QTreeWidget* ListWithRows(const char* id, int rows) {
        const auto list = [&] { return Child<QTreeWidget>(id); };
        PumpUntil([&] { return list() != nullptr && list()->topLevelItemCount() >= rows; }, 30000);
        return list();
    }
    void Finish(TestHost& host, const char* shot) {
        g_pServiceManager->ServiceStatus(6, 2, 100);
        Shot(shot);
        g_pServiceManager->SendMoveCommand("STOCK_DONE");
        std::string log;
        EXPECT_TRUE(host.Finish(&log)) << log;
        noticeCloser_.stop();
    }
    CMenuItem service_;
};

TEST_F(StockSideViewsRoadTest, TableScreenPagesOnAndSaves) {
    TestHost host(hostframe::kConnTcp,
                  std::string("[") + kLogin +
                      Model("", "\"STOCK\"", R"({"22": [["table22-page1"], ["table22-page2"]]})") + "]");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    QLineEdit* edit = OpenScreen(host, "22");
    ASSERT_NE(edit, nullptr) << host.Diagnostics();
    edit->setText("005930");
    QTest::keyClick(edit, Qt::Key_Return);
    QTreeWidget* list = ListWithRows("526", 3);
    ASSERT_NE(list, nullptr) << host.Diagnostics();
    EXPECT_EQ(list->topLevelItemCount(), 3);
    // "다음" asks for the second page, whose repeated first row is skipped.
    ASSERT_TRUE(PumpUntil(
        [&] { return Child<QToolButton>("33305") && Child<QToolButton>("33305")->isEnabled(); }, 10000));
    g_pServiceManager->ServiceStatus(6, 2, 100);
    Child<QToolButton>("33305")->click();
    ASSERT_TRUE(PumpUntil([&] { return list->topLevelItemCount() == 5; }, 30000)) << host.Diagnostics();

    const fs::path saved = programFolder_.parent_path() / "table22.txt";
    const platform::FileSaveHook old = platform::SetFileSaveHook(
        [&](QWidget*, const platform::FileSaveRequest&) -> std::optional<std::string> {
            return saved.string();
        });
    ASSERT_TRUE(PumpUntil([&] { return Child<QToolButton>("33308")->isEnabled(); }, 10000));
    Child<QToolButton>("33308")->click();
    ASSERT_TRUE(PumpUntil([&] { return fs::exists(saved); }, 10000));
    platform::SetFileSaveHook(old);
    std::string text;
    std::string expected;
    ASSERT_TRUE(platform::ReadWholeFile(saved.string(), text));
    ASSERT_TRUE(
        platform::ReadWholeFile(lumo::test::SourcePath("tests/fixtures/stock/saved/table22.utf8"), expected));
    EXPECT_EQ(text, platform::Utf8ToCp949(expected));
    Finish(host, "stock_e2e_view_b_22.png");
}

TEST_F(StockSideViewsRoadTest, IndustryIndexesFillThreeLists) {
    TestHost host(hostframe::kConnTcp,
                  std::string("[") + kLogin + Model("", "\"STOCK\"", R"({"31": ["industry31"]})") + "]");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    RecordingControl* navigator = Navigator();
    ASSERT_NE(navigator, nullptr) << host.Diagnostics();
    service_.m_strType = "L";
    service_.m_strPage = "STK.31";
    service_.m_strScript = "###STOCK.EXE 31";
    Open(navigator, service_);
    // The fixture's sector file names five sectors: all in the left list.
    QTreeWidget* left = ListWithRows("526", 5);
    ASSERT_NE(left, nullptr) << host.Diagnostics();
    EXPECT_EQ(left->topLevelItemCount(), 5);
    EXPECT_EQ(left->topLevelItem(1)->text(0).toStdString(), "음식료품");
    ASSERT_NE(Child<QTreeWidget>("528"), nullptr);
    EXPECT_EQ(Child<QTreeWidget>("528")->topLevelItemCount(), 0);
    Finish(host, "stock_e2e_view_c_31.png");
}

TEST_F(StockSideViewsRoadTest, TwoChosenCompaniesSideBySide) {
    TestHost host(hostframe::kConnTcp,
                  std::string("[") + kLogin + Model("", "\"STOCK\"", R"({"25": ["multi25"]})") + "]");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    ASSERT_NE(OpenScreen(host, "25"), nullptr) << host.Diagnostics();
    ASSERT_TRUE(PumpUntil(
        [&] { return Child<QToolButton>("33303") && Child<QToolButton>("33303")->isEnabled(); }, 10000));
    // The select dialog runs its own loop: the two companies are found by name there.
    bool chosen = false;
    QTimer chooser;
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(window);
            if (dialog == nullptr || dialog->objectName() != "2009" || !dialog->isVisible() || chosen) {
                continue;
            }
            auto* search = dialog->findChild<QLineEdit*>("2010");
            auto* ok = dialog->findChild<QPushButton*>("1");
            if (search == nullptr || ok == nullptr) {
                continue;
            }
            chosen = true;
            for (const char* name : {"삼성전자", "현대전자"}) {
                search->setText(QString::fromUtf8(name));
                QTest::keyClick(search, Qt::Key_Return);
            }
            ok->click();
        }
    });
    chooser.start(50);
    Child<QToolButton>("33303")->click();
    QTreeWidget* second = ListWithRows("527", 12);
    chooser.stop();
    ASSERT_TRUE(chosen);
    ASSERT_NE(second, nullptr) << host.Diagnostics();
    EXPECT_EQ(Child<QTreeWidget>("526")->topLevelItemCount(), 12);
    EXPECT_EQ(second->topLevelItem(1)->text(1).toStdString(), "A000660");
    EXPECT_EQ(Child<QTreeWidget>("528"), nullptr);
    Finish(host, "stock_e2e_view_d_25.png");
}

TEST_F(StockSideViewsRoadTest, FourWeekChartShowsDaysAndChart) {
    TestHost host(hostframe::kConnTcp,
                  std::string("[") + kLogin + Model("", "\"STOCK\"", R"({"24": ["chart24"]})") + "]");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    QLineEdit* edit = OpenScreen(host, "24");
    ASSERT_NE(edit, nullptr) << host.Diagnostics();
    edit->setText("005930");
    QTest::keyClick(edit, Qt::Key_Return);
    QTreeWidget* list = ListWithRows("526", 25);
    ASSERT_NE(list, nullptr) << host.Diagnostics();
    EXPECT_EQ(list->topLevelItemCount(), 25);
    EXPECT_EQ(list->topLevelItem(0)->text(0).toStdString(), "현재");
    ASSERT_NE(Child<QWidget>("520"), nullptr);
    EXPECT_GT(Child<QWidget>("520")->width(), 200);
    Finish(host, "stock_e2e_view_e_24.png");
}

TEST_F(StockSideViewsRoadTest, DisclosuresPageThroughTitlesAndText) {
    TestHost host(
        hostframe::kConnTcp,
        std::string("[") + kLogin +
            Model("", "\"STOCK\"",
                  R"({"73": [["disc73-titles1"], ["disc73-text1"], ["disc73-text2"], ["disc73-titles2"]]})") +
            "]");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    QLineEdit* edit = OpenScreen(host, "73");
    ASSERT_NE(edit, nullptr) << host.Diagnostics();
    edit->setText("005930");
    QTest::keyClick(edit, Qt::Key_Return);
    QTreeWidget* list = ListWithRows("526", 2);
    ASSERT_NE(list, nullptr) << host.Diagnostics();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    Shot("stock_e2e_view_f_73_titles.png");
    const auto pane = [&] { return Child<QTextEdit>("523"); };
    ASSERT_NE(pane(), nullptr);
    const auto button = [&](const char* id) { return Child<QToolButton>(id); };
    // Enter on the first title asks for its text once the answer is in.
    ASSERT_TRUE(PumpUntil([&] { return button("33305") && button("33305")->isEnabled(); }, 10000));
    g_pServiceManager->ServiceStatus(6, 2, 100);
    list->setFocus();
    list->setCurrentItem(list->topLevelItem(0));
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(PumpUntil([&] { return pane()->toPlainText().contains("배정 기준일"); }, 30000))
        << host.Diagnostics();
    // "다음" brings the text's second page below the first.
    ASSERT_TRUE(PumpUntil([&] { return button("33305")->isEnabled(); }, 10000));
    g_pServiceManager->ServiceStatus(6, 2, 100);
    button("33305")->click();
    ASSERT_TRUE(PumpUntil([&] { return pane()->toPlainText().contains("100만주"); }, 30000))
        << host.Diagnostics();
    EXPECT_TRUE(pane()->toPlainText().startsWith("날 짜 : 1998/10/21"));
    Shot("stock_e2e_view_f_73_text.png");
    // "다음목록" empties the pane and adds the next titles below the first ones.
    ASSERT_TRUE(PumpUntil([&] { return button("33306") && button("33306")->isEnabled(); }, 10000));
    g_pServiceManager->ServiceStatus(6, 2, 100);
    button("33306")->click();
    ASSERT_TRUE(PumpUntil([&] { return list->topLevelItemCount() == 3; }, 30000)) << host.Diagnostics();
    EXPECT_TRUE(pane()->toPlainText().isEmpty());
    Finish(host, "stock_e2e_view_f_73_next_list.png");
}

TEST_F(StockSideViewsRoadTest, IndexScreenPrintsTwoPagesAndSavesTheExpectedFile) {
    TestHost host(
        hostframe::kConnTcp,
        std::string("[") + kLogin +
            Model("", "\"STOCK\"", R"({"29": [["index29-rows40-page1"], ["index29-rows40-page2"]]})") + "]");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    RecordingControl* navigator = Navigator();
    ASSERT_NE(navigator, nullptr) << host.Diagnostics();
    service_.m_strType = "L";
    service_.m_strPage = "STK.29";
    service_.m_strScript = "###STOCK.EXE 29";
    Open(navigator, service_);
    ASSERT_NE(ListWithRows("526", 40), nullptr) << host.Diagnostics();
    // "다음" brings the second page into the right list.
    const auto button = [&](const char* id) { return Child<QToolButton>(id); };
    // The lock of the unanswered cabinet request (above).
    g_pServiceManager->ServiceStatus(6, 2, 100);
    ASSERT_TRUE(PumpUntil([&] { return button("33305") && button("33305")->isEnabled(); }, 10000));
    button("33305")->click();
    QTreeWidget* right = ListWithRows("527", 40);
    ASSERT_NE(right, nullptr) << host.Diagnostics();
    EXPECT_EQ(right->topLevelItemCount(), 40);
    EXPECT_EQ(Child<QTreeWidget>("526")->topLevelItemCount(), 40);

    // The frame's print command: 90 lines on two pages of 45.
    {
        platform::PrintRecorder printers({"P"});
        const platform::PrintDeviceDialogHook old = platform::SetPrintDeviceDialogHook(
            [](QWidget*, const platform::PrintDialogOptions&) -> std::optional<platform::PrintDeviceChoice> {
                return platform::PrintDeviceChoice{"P", "", "", 1};
            });
        ASSERT_TRUE(PumpUntil([&] { return button("33308")->isEnabled(); }, 10000));
        frame_->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
        platform::SetPrintDeviceDialogHook(old);
        ASSERT_EQ(printers.jobs.size(), 1u);
        ASSERT_EQ(printers.jobs[0].pages.size(), 2u);
        EXPECT_EQ(printers.jobs[0].pages[0].size(), 45u);
        EXPECT_EQ(printers.jobs[0].pages[1].size(), 45u);
    }

    const fs::path saved = programFolder_.parent_path() / "index29.txt";
    const platform::FileSaveHook old = platform::SetFileSaveHook(
        [&](QWidget*, const platform::FileSaveRequest&) -> std::optional<std::string> {
            return saved.string();
        });
    button("33308")->click();
    ASSERT_TRUE(PumpUntil([&] { return fs::exists(saved); }, 10000));
    platform::SetFileSaveHook(old);
    std::string text;
    std::string expected;
    ASSERT_TRUE(platform::ReadWholeFile(saved.string(), text));
    ASSERT_TRUE(
        platform::ReadWholeFile(lumo::test::SourcePath("tests/fixtures/stock/saved/index29.utf8"), expected));
    EXPECT_EQ(text, platform::Utf8ToCp949(expected));
    Finish(host, "stock_e2e_view_a_29.png");
}

// The member's way: the session's menu in the real navigator, whose stock node opens the screen of
// price changes (22) against the preset stock host of the menu server. A company is typed, its rows
// come, and the frame's print command prints them: first to a printer whose job cannot start (both
// copies are skipped, nothing is printed and nothing is asked), then to one that prints.
class StockNavigatorRoadTest : public HostRoadTest {
protected:
    void SetUp() override {
        HostRoadTest::SetUp();
        ASSERT_THAT(RegisterModulesIn(lumo::test::StageRoot() + "/BIN"), ::testing::IsEmpty());
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
    }
    template <typename T> T* Child(const char* id) {
        CServiceManager* manager = g_pServiceManager;
        if (!manager || !manager->m_pServiceWnd || !manager->m_pServiceWnd->IsWindowAlive()) {
            return nullptr;
        }
        return manager->m_pServiceWnd->findChild<T*>(id);
    }
    // Prints through the frame's command on the printer the print dialog is answered with.
    void PrintOn(const std::string& printer, int copies) {
        const platform::PrintDeviceDialogHook old = platform::SetPrintDeviceDialogHook(
            [&](QWidget*, const platform::PrintDialogOptions&) -> std::optional<platform::PrintDeviceChoice> {
                return platform::PrintDeviceChoice{printer, "", "", copies};
            });
        frame_->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
        platform::SetPrintDeviceDialogHook(old);
    }
};

TEST_F(StockNavigatorRoadTest, APrintJobThatCannotStartPrintsNothingAndTheNextPrints) {
    TestHost host(hostframe::kConnTcp, std::string("[") + kMenuSessionLogin + R"(
        {"serve_menu": {"menu": {"TOP": {"category": "HOME", "items": [["A", "STK22", "변동내역", "###STOCK.EXE 22"]]}},
            "until": {"letter": "N", "text": "STOCK_DONE"}}}])");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    PresetDword("MENU NAVIGATOR", "Show", 1);
    StartFor(host);
    PutNavigatorInProgramFolder();
    InstallModule("STOCK");
    ConnectAndWait(host);
    CloseNoticesAsTheyOpen();
    platform::PromptRecorder prompts(platform::IDOK);
    frame_->show();
    OpenFromNavigator(host, "TOP.STK22");
    const auto edit = [&] { return Child<QLineEdit>("505"); };
    ASSERT_TRUE(PumpUntil([&] { return edit() != nullptr && edit()->isEnabled(); }, 30000))
        << host.Diagnostics();
    edit()->setText("005930");
    QTest::keyClick(edit(), Qt::Key_Return);
    const auto list = [&] { return Child<QTreeWidget>("526"); };
    ASSERT_TRUE(PumpUntil([&] { return list() != nullptr && list()->topLevelItemCount() > 0; }, 30000))
        << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return !g_pServiceManager->IsBusy() && edit()->isEnabled(); }, 20000));
    DrainEvents();
    frame_->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/stock_nav_e2e_22.png"));

    platform::PrintRecorder printers({});
    const fs::path nowhere = programFolder_ / "no such folder" / "stock.pdf";
    const fs::path pdf = programFolder_.parent_path() / "stock22.pdf";
    printers.pdfPrinters = {{"Gone", nowhere.string()}, {"PDF", pdf.string()}};
    PrintOn("Gone", 2);
    EXPECT_FALSE(fs::exists(nowhere));
    EXPECT_THAT(prompts.Texts(), ::testing::IsEmpty());
    PrintOn("PDF", 1);
    ASSERT_TRUE(fs::exists(pdf));
    QProcess pdfText;
    pdfText.start("pdftotext", {QString::fromStdString(pdf.string()), "-"});
    pdfText.waitForFinished(20000);
    const QString printed = QString::fromUtf8(pdfText.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QString::fromUtf8("체결가/호가")) &&
                printed.contains(QString::fromUtf8("삼성전자")) && printed.contains("62,100"))
        << printed.toStdString();

    g_pServiceManager->SendMoveCommand("STOCK_DONE");
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    noticeCloser_.stop();
}

} // namespace
