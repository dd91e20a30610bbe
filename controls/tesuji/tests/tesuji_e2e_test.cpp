// tesuji_e2e_test.cpp: the Go problem service in the real client, headless, against the test host's
// problem service over loopback: the member logs in, the navigator (its recording stand-in) opens
// the problem page, the service-window library creates TESUJI.OCX, and its problem window lists the
// first level. A row opens on a cache miss (the host sends the file, the driver stores and announces
// it), the member solves it, takes a wrong line, a hint and the answer, reopens the first problem from
// the cache and closes the window; a second visit is ended by the client's Terminate, with the idle
// notice first.
// The problem files are written from hand-made SGF problems.
#include "client/session/service_manager.h"
#include "client/shell/install_paths.h"
#include "controls/linkward/host_frame.h"
#include "controls/tesuji/table_view.h"
#include "controls/tesuji/tests/dtp_writer.h"
#include "controls/tesuji/tests/sgf_problem.h"
#include "libs/panehost/tests/recording_control.h"
#include "veskutil/menuitem.h"

#include "client/session/tests/host_road_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <fstream>
#include <gmock/gmock.h>

namespace {

// Black to kill the corner: right at the corner point; a wrong line elsewhere.
constexpr char kCornerKill[] = "(;SZ[19]C[kill the corner]AB[ca][cb][bc][ac][dc]AW[ba][bb][ab]"
                               "(;B[aa]C[RIGHT])"
                               "(;B[dd];W[ee]))";
// Black to live: a right line of three moves and a wrong line of two.
constexpr char kLive[] = "(;SZ[19]C[live]AB[jj]AW[kk]"
                         "(;B[dd];W[ee];B[ff]C[RIGHT])"
                         "(;B[gg];W[hh]))";

std::string Json(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        out += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    }
    return out + "\"";
}

class TesujiRoadTest : public HostRoadTest {
protected:
    void SetUp() override {
        HostRoadTest::SetUp();
        RegisterModulesWithRecordingNavigator();
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
        const fs::path stage = lumo::test::StageRoot();
        fs::copy(stage / "IMAGE" / "Reriv", root_ / "IMAGE" / "Reriv", fs::copy_options::recursive);
        fs::create_directories(root_ / "VOICE");
        for (const char* sound : {"Chimes.wav", "Stone.wav", "Ding.wav", "End.wav"}) {
            fs::copy_file(stage / "VOICE" / sound, root_ / "VOICE" / sound);
        }
        for (const auto& [name, sgf] :
             {std::pair{"x1100001.dtp", kCornerKill}, std::pair{"x1110002.dtp", kLive}}) {
            std::ofstream(tmp_ / name, std::ios::binary) << DtpBytes(sgf_test::ProblemFromSgf(sgf));
        }
        QObject::connect(&boxCloser_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && (modal->objectName() == "332" || modal->objectName() == "226" ||
                          modal->objectName() == "333")) {
                if (modal->objectName() == "226") {
                    scores_.push_back(modal->findChild<QLabel*>("205")->text().toStdString());
                    Shoot(modal, "tesuji_e2e_score");
                }
                boxes_.push_back(modal->objectName().toStdString());
                static_cast<QDialog*>(modal)->accept();
            }
        });
        boxCloser_.start(10);
    }
    void TearDown() override {
        boxCloser_.stop();
        HostRoadTest::TearDown();
    }
    std::string Script() const {
        const std::string levels =
            R"({"1": [["1", "a", "kill", "x1100001.dtp"], ["2", "b", "live", "x1110002.dtp"]]})";
        return R"([
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},
    {"expect": "command", "letter": "q", "text": "MEMO9830.CAB|"},
    {"event": "ready"},
    {"event": "record", "letter": "E", "fields": ["MENU"]},
    {"goprob": {"levels": )" +
               levels + R"(, "files": {"x1100001.dtp": )" + Json((tmp_ / "x1100001.dtp").string()) +
               R"(, "x1110002.dtp": )" + Json((tmp_ / "x1110002.dtp").string()) +
               R"(}}},
    {"serve": true}])";
    }
    void LogIn(linktest::TestHost& host) {
        StartFor(host);
        programFolder_ = app_->GetProfileString("Path", "ExeDir", "");
        fs::create_directories(programFolder_);
        fs::copy_file(lumo::test::StagedModule(install::kServiceWindowLibrary),
                      programFolder_ / install::kServiceWindowLibrary);
        fs::copy_file(fs::path(lumo::test::BinaryDir()) / "bin" / "recording" / "NAVIGATOR.OCX",
                      programFolder_ / "NAVIGATOR.OCX");
        fs::copy_file(lumo::test::StagedModule("TESUJI.OCX"), programFolder_ / "TESUJI.OCX");
        fs::create_directories(programFolder_ / "res" / "TESUJI");
        fs::copy(fs::path(lumo::test::StageRoot()) / "BIN" / "res" / "TESUJI",
                 programFolder_ / "res" / "TESUJI",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        ConnectAndWait(host);
        CloseNoticesAsTheyOpen();
    }
    void OpenService(linktest::TestHost& host) {
        RecordingState& navigators = RecordingStateOf("NAVIGATOR.OCX");
        ASSERT_TRUE(PumpUntil([&] { return navigators.Find("CNavigator") != nullptr; }, 20000))
            << host.Diagnostics();
        // The session start has reached the navigator.
        ASSERT_TRUE(PumpUntil(
            [&] {
                return std::find(navigators.calls.begin(), navigators.calls.end(),
                                 "CNavigator msg 1030 69 0") != navigators.calls.end();
            },
            20000))
            << host.Diagnostics();
        ASSERT_TRUE(PumpUntil([&] { return !g_pServiceManager->IsBusy(); }, 20000)) << host.Diagnostics();
        item_.m_strType = "A";
        item_.m_strPage = "TOP.TESUJI";
        item_.m_strScript = "###TESUJI.EXE";
        navigators.Find("CNavigator")
            ->Raise(403, {Variant(2), Variant(reinterpret_cast<long>(item_.m_strPage.c_str())),
                          Variant(reinterpret_cast<long>(&item_))});
        ASSERT_TRUE(PumpUntil([&] { return Window() != nullptr; }, 20000)) << host.Diagnostics();
    }
    static QWidget* Window() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == "RerivFrame" && widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }
    static QTreeWidget* List() { return Window() ? Window()->findChild<QTreeWidget*>("114") : nullptr; }
    static tesuji::CTableView* Board() {
        // The same class as the module's: its layout is read through this build's copy of the code.
        return Window() ? static_cast<tesuji::CTableView*>(Window()->findChild<QWidget*>("TableView"))
                        : nullptr;
    }
    static QString Info() { return Window()->findChild<QLabel*>("201")->text(); }
    static void Press(int command) { Window()->findChild<QToolButton*>(QString::number(command))->click(); }
    void ClickPoint(const std::string& sgfPoint) {
        QRect box;
        Board()->PointRect(sgfPoint[0] - 'a', sgfPoint[1] - 'a', box);
        QTest::mouseClick(Board(), Qt::LeftButton, Qt::NoModifier, box.center());
    }
    QRgb BoardPixel(const std::string& sgfPoint) {
        QRect box;
        Board()->PointRect(sgfPoint[0] - 'a', sgfPoint[1] - 'a', box);
        return Board()->BoardImage().pixel(box.center());
    }
    int SoundCount(const std::string& name) const {
        int count = 0;
        for (const std::string& line : sink_->Lines()) {
            count += line.find("/" + name) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    void Shoot(QWidget* widget, const char* name) {
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_TRUE(
            widget->grab().save(QString::fromStdString(lumo::test::ScreenshotDir()) + "/" + name + ".png"));
    }
    static int Count(const std::string& text, const std::string& part) {
        int count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
            ++count;
        }
        return count;
    }

    CMenuItem item_;
    QTimer boxCloser_;
    std::vector<std::string> boxes_;
    std::vector<std::string> scores_;
};

TEST_F(TesujiRoadTest, AMemberSolvesProblemsFromTheHostAndTheCache) {
    linktest::TestHost host(hostframe::kConnTcp, Script());
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    CServiceManager* manager = g_pServiceManager;
    OpenService(host);
    EXPECT_NE(item_.m_nItemData, 0);

    // The first list arrives in three pieces; a row opens on a cache miss.
    ASSERT_TRUE(PumpUntil([&] { return List() && List()->topLevelItemCount() == 2; }, 20000))
        << host.Diagnostics();
    EXPECT_TRUE(host.Saw("GOPROB REQUEST U DEATHLIST|1|1|50|"));
    List()->itemDoubleClicked(List()->topLevelItem(0), 0);
    ASSERT_TRUE(PumpUntil([&] { return Info().contains(QString::fromUtf8("번호 : 1")); }, 20000))
        << host.Diagnostics();
    EXPECT_TRUE(host.Saw("GOPROB REQUEST S 1|x1100001.dtp|"));
    EXPECT_TRUE(fs::exists(root_ / "IMAGEON" / "x1100001.dtp"));
    ASSERT_TRUE(PumpUntil([&] { return Board()->isEnabled(); }, 20000));

    // The corner is killed: the success picture, End.wav and the score.
    const QRgb emptyCorner = BoardPixel("aa");
    ClickPoint("aa");
    ASSERT_TRUE(PumpUntil([&] { return SoundCount("End.wav") == 1; }, 5000));
    EXPECT_NE(BoardPixel("aa"), emptyCorner);
    Shoot(Window(), "tesuji_e2e_window");
    Press(107);
    ASSERT_TRUE(PumpUntil([&] { return !scores_.empty(); }, 5000));
    EXPECT_EQ(scores_.back(), "1승 0패 (승률 : 100%)");

    // The next problem: a wrong line ends in failure after the host-side reply.
    Press(103);
    ASSERT_TRUE(PumpUntil([&] { return Info().contains(QString::fromUtf8("번호 : 2")); }, 20000))
        << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return Board()->isEnabled(); }, 20000));
    ClickPoint("gg");
    ASSERT_TRUE(PumpUntil([&] { return SoundCount("End.wav") == 2; }, 5000));
    // A hint after a restart plays the first right move and its reply; the answer then plays the line.
    Press(110);
    Press(106);
    ASSERT_TRUE(PumpUntil([&] { return SoundCount("Stone.wav") >= 4; }, 5000));
    Press(105);
    ASSERT_TRUE(PumpUntil([&] { return SoundCount("End.wav") == 3; }, 10000));
    Shoot(Window(), "tesuji_e2e_answer");

    // Back to the first problem: from the cache, nothing is sent.
    Press(102);
    ASSERT_TRUE(PumpUntil([&] { return Info().contains(QString::fromUtf8("번호 : 1")); }, 5000));
    DrainEvents();
    EXPECT_EQ(Count(host.Output(), "GOPROB REQUEST S 1|x1100001.dtp|"), 1);

    // Closing the window ends the service.
    Press(109);
    ASSERT_TRUE(
        PumpUntil([&] { return !manager->m_pServiceWnd || !manager->m_pServiceWnd->IsWindowAlive(); }, 20000))
        << host.Diagnostics();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_THAT(boxes_, ::testing::Not(::testing::Contains("332")));

    // A second visit, ended by the client's Terminate: the idle notice comes first.
    OpenService(host);
    ASSERT_TRUE(PumpUntil([&] { return List() && List()->topLevelItemCount() == 2; }, 20000))
        << host.Diagnostics();
    manager->TerminateService();
    ASSERT_TRUE(
        PumpUntil([&] { return !manager->m_pServiceWnd || !manager->m_pServiceWnd->IsWindowAlive(); }, 20000))
        << host.Diagnostics();
    EXPECT_THAT(boxes_, ::testing::Contains("332"));

    manager->SendMoveCommand("GOPROB_DONE");
    // The host's script ends on this command: the client stays until it has gone out.
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("GOPROB REQUEST N GOPROB_DONE"); }, 20000))
        << host.Diagnostics();
    noticeCloser_.stop();
    Stop();
    app_.reset();
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    EXPECT_THAT(log, ::testing::Not(::testing::HasSubstr("TESUJI9830.CAB")));
}

} // namespace
