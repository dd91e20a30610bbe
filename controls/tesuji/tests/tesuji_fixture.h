// tesuji_fixture.h: the Go problem control on the service-control test site, in process: the control
// is made directly (so a test reaches its problem window) and its events go to a recording
// ServiceControlHost. Host deliveries are pushed into the host's service ring and announced with
// RecvMsg as the main client does. The registry lives in a temporary folder with the client's
// "Path" values pointing at the staged pictures and sounds and at a temporary cache folder; time runs
// on the test clock, sounds go to a recording sink, the screen is 1,024 x 768, and modal boxes are
// answered by a handler the test may replace (by default: recorded, then closed).
#pragma once

#include "controls/tesuji/control_pad.h"
#include "controls/tesuji/death_host_wnd.h"
#include "controls/tesuji/death_list_ctrl.h"
#include "controls/tesuji/death_message_dlg.h"
#include "controls/tesuji/death_table_view.h"
#include "controls/tesuji/reriv_frame.h"
#include "controls/tesuji/screen_area.h"
#include "controls/tesuji/tests/dtp_writer.h"
#include "controls/tesuji/tesuji_ctrl.h"
#include "libs/panehost/service_contract.h"
#include "platform/core/clock.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_values.h"
#include "platform/sound/silent_sink.h"
#include "platform/text/cp949.h"
#include "tests/support/service_host.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace tesujitest {

inline std::string K(std::string_view utf8) {
    return platform::Utf8ToCp949(utf8);
}

class TesujiTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("LUMOWIN_REGISTRY_DIR", registry.path().c_str(), 1);
        platform::ResetRegistryForTests();
        const std::string path = "Software\\Orvane\\LumoWin\\Path";
        platform::WriteRegistryString(HKEY_CURRENT_USER, path, "ImageDir",
                                      lumo::test::StageRoot() + "/IMAGE");
        platform::WriteRegistryString(HKEY_CURRENT_USER, path, "ImageOnDir", cache.path().string());
        platform::WriteRegistryString(HKEY_CURRENT_USER, path, "VoiceDir",
                                      lumo::test::StageRoot() + "/VOICE");
        platform::WriteRegistryString(HKEY_CURRENT_USER, path, "ExeDir", lumo::test::StageRoot() + "/BIN");
        platform::WriteRegistryString(HKEY_CURRENT_USER, "Software\\Orvane\\LumoWin\\Services", K("회원번호"),
                                      "77");
        tesuji::SetScreenForTests(1024, QRect(0, 0, 1024, 740));
        host.resize(640, 480);
        host.show();
        QObject::connect(&modalWatch, &QTimer::timeout, [this] {
            // A box is answered once; a new box may take the address of one gone, so it is marked.
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && !modal->property("answered").toBool()) {
                modal->setProperty("answered", true);
                onModal(modal);
            }
        });
        modalWatch.start(5);
        onModal = [this](QWidget* modal) { CloseModal(modal); };
    }
    void TearDown() override {
        Destroy();
        modalWatch.stop();
        tesuji::ResetScreenForTests();
        platform::ResetRegistryForTests();
        unsetenv("LUMOWIN_REGISTRY_DIR");
    }

    // Records the box's name and text and closes it as OK.
    void CloseModal(QWidget* modal) {
        std::string text;
        if (auto* box = dynamic_cast<tesuji::CDeathMessageDlg*>(modal)) {
            text = box->Text().toStdString();
        }
        modals.push_back(modal->objectName().toStdString() + ":" + text);
        QMetaObject::invokeMethod(
            modal, [modal] { static_cast<QDialog*>(modal)->accept(); }, Qt::QueuedConnection);
    }

    void Create() {
        control = new tesuji::CTesujiCtrl;
        alive = control;
        ASSERT_EQ(control->Activate(&host, QRect(0, 0, 640, 480), true, &sink), S_OK);
        control->CmdLineMsg(reinterpret_cast<LPARAM>("-p"));
        Pump();
    }
    // Started, with the first list of level 1 answered by two rows.
    void CreateWithList() {
        Create();
        Deliver('L', List(1, {{"1", "a", "b", "x1110001.dtp"}, {"2", "c", "d", "x1110002.dtp"}}));
    }
    void Destroy() {
        if (alive) {
            control->Deactivate();
            delete control;
        }
        control = nullptr;
    }
    tesuji::CDeathHostWnd& HostWnd() { return *control->HostWnd(); }
    tesuji::CRerivFrame& Frame() { return *control->HostWnd()->Frame(); }
    tesuji::CDeathTableView& Board() { return Frame().TableView(); }
    tesuji::CDeathListCtrl& List(int level) { return Frame().ControlPad().LevelTab().List(level); }

    // A "DEATHLIST" record of that level with its rows, with its NUL.
    static std::string List(int levelCode, const std::vector<std::array<std::string, 4>>& rows) {
        std::string record = "DEATHLIST|" + std::to_string(levelCode) + "|" + std::to_string(rows.size()) +
                             "|" + K("번호") + "|" + K("등급") + "|" + K("유형") + "|";
        for (const auto& row : rows) {
            for (const std::string& field : row) {
                record += field + "|";
            }
        }
        return record + std::string(1, '\0');
    }
    // Pieces of letter: bytes pushed to the ring, each announced ('E', last 'G').
    void Deliver(char letter, std::string_view bytes, int pieces = 1, short send = 1) {
        const std::size_t step = (bytes.size() + pieces - 1) / pieces;
        for (std::size_t at = 0; at < bytes.size() || at == 0; at += step) {
            const std::string_view part = bytes.substr(at, step);
            const bool last = at + step >= bytes.size();
            host.serviceRing.Push(part);
            const LPARAM lParam = static_cast<LPARAM>((part.size() & 0xFFFF) << 16) | (last ? 'G' : 'E');
            control->RecvMsg(static_cast<LONG>(WM_HOSTEVENT), static_cast<WPARAM>(letter), lParam, send);
            if (bytes.empty()) {
                break;
            }
        }
        Pump();
    }
    // A problem file in the cache folder.
    std::string WriteProblem(const std::string& name, const DtpProblem& problem) {
        const std::string path = (cache.path() / name).string();
        std::ofstream(path, std::ios::binary) << DtpBytes(problem);
        return path;
    }
    void Notice(const std::string& path) { Deliver('N', "B|" + path + "|100|" + std::string(1, '\0')); }
    void Pump() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }
    // Advances the test clock in steps, letting posted work run between them.
    void Advance(DWORD ms) {
        clock.Advance(ms);
        Pump();
    }
    std::vector<std::string> Requests() const {
        std::vector<std::string> texts;
        for (const auto& request : host.requests) {
            texts.push_back(std::string(1, request.letter) + " " + std::to_string(request.option) + " " +
                            request.text);
        }
        return texts;
    }
    std::vector<std::string> Sounds() const {
        std::vector<std::string> names;
        for (const std::string& line : sounds.Lines()) {
            const std::string name = line.substr(line.find_last_of('/') + 1);
            names.push_back(name.substr(0, name.find(' ')));
        }
        return names;
    }
    std::size_t Exits() const { return host.EventsOf(lumo::test::kEventServiceExit).size(); }
    void Shoot(QWidget& widget, const char* name) {
        EXPECT_TRUE(
            widget.grab().save(QString::fromStdString(lumo::test::ScreenshotDir()) + "/" + name + ".png"));
    }

    TempFolder registry;
    TempFolder cache;
    platform::TestClock clock;
    platform::SilentSoundSink sounds;
    lumo::test::ServiceControlHost host{kServiceControlId};
    lumo::test::HostSink sink{host, kServiceControlId};
    tesuji::CTesujiCtrl* control = nullptr;
    QPointer<tesuji::CTesujiCtrl> alive;
    QTimer modalWatch;
    std::function<void(QWidget*)> onModal;
    std::vector<std::string> modals;
};

} // namespace tesujitest
