// song_road_fixture.h: the karaoke song list opened in the real client from the menu's "MBANG.ZVS"
// item, with the test host's five songs listed, and a timer answering the dialogs a test expects.
#pragma once

#include "controls/boardkit/tests/hosted_road_fixture.h"

#include "controls/boardkit/singbox/singboxctrl.h"
#include "listwnd/sortlistctrl.h"
#include "veskutil/menuitem.h"

#include <QTimer>

class SongRoadFixture : public HostedRoadTest {
protected:
    void OpenSongList(linktest::TestHost& host, CSingboxCtrl** shown) {
        node_.m_strType = "L";
        node_.m_strPage = "TOP.SONG";
        node_.m_strScript = "MBANG.ZVS";
        ASSERT_TRUE(StartService(node_, 2)) << host.Diagnostics();
        ASSERT_TRUE(PumpUntil([&] { return ShownControl<CSingboxCtrl>() != nullptr; }, 20000))
            << Finish(host);
        CSingboxCtrl* songs = ShownControl<CSingboxCtrl>();
        ASSERT_TRUE(
            PumpUntil([&] { return !songs->IsBusy() && songs->ReportList()->GetItemCount() == 5; }, 20000))
            << Finish(host);
        *shown = songs;
    }

    std::string Finish(linktest::TestHost& host) {
        answerer_.stop();
        return HostedRoadTest::Finish(host);
    }

    // The client keeps the started node as its current item for the whole service.
    CMenuItem node_;
    QTimer answerer_;
};
