// hosted_road_fixture.h: the road tests of the list controls that host another control (keyword
// search and news, Go-record review, karaoke song list): the login script of the test host, the
// recording stand-ins of the browser, Go and karaoke player controls registered in the client,
// and a service started from a menu node by the recording navigator.
#pragma once

#include "controls/boardkit/tests/boardkit_road_fixture.h"

#include "controls/linkward/host_frame.h"
#include "libs/panehost/tests/recording_control.h"
#include "platform/com/module_loader.h"
#include "veskutil/menuitem.h"

#include <string>

// The test host's login, up to the session's ready event; a service step follows.
inline constexpr char kHostedLogin[] = R"(
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},
    {"expect": "command", "letter": "q", "text": "MEMO9830.CAB|"},
    {"event": "ready"},)";

class HostedRoadTest : public BoardkitRoadTest {
protected:
    // The script: the login, then {"serve_kwd": service}.
    static std::string Script(const std::string& service) {
        return std::string("[") + kHostedLogin + R"({"serve_kwd": )" + service + "}]";
    }

    // The stand-ins in the program folder, registered over the real controls' class ids.
    RecordingState& RegisterStandIns() {
        const std::filesystem::path standIns = programFolder_ / "HOSTED.OCX";
        std::filesystem::copy_file(
            std::filesystem::path(lumo::test::BinaryDir()) / "bin" / "recording" / "HOSTED.OCX", standIns);
        EXPECT_EQ(platform::RegisterServer(standIns.string()), S_OK);
        return RecordingStateOf("HOSTED.OCX");
    }

    // The recording navigator asks for the node's service (request type 1 a list, 2 a service node).
    bool StartService(CMenuItem& node, int type) {
        RecordingState& navigators = RecordingStateOf("NAVIGATOR.OCX");
        if (!PumpUntil([&] { return navigators.Find("CNavigator") != nullptr; }, 20000)) {
            return false;
        }
        PumpUntil([] { return false; }, 2000);
        navigators.Find("CNavigator")
            ->Raise(403, {Variant(type), Variant(reinterpret_cast<long>(node.m_strPage.c_str())),
                          Variant(reinterpret_cast<long>(&node))});
        return true;
    }
};
