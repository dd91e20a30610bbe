// lobby_panes_fixture.h: the Go lobby on the test site with its waiting-room face filled (three
// waiting members, two valid rooms and a broken row), a way into room 7 with its three members,
// popup menus answered through the menu hook (their items recorded, optionally photographed)
// and screenshots.
#pragma once

#include "controls/reriv/tests/reriv_fixture.h"
#include "controls/reriv/waitroom/lobby_panes.h"
#include "platform/prompt/popup_menu.h"

#include <QMenu>

namespace rerivtest {

class LobbyPanes : public RerivTest {
protected:
    void TearDown() override {
        platform::SetPopupMenuHook(previousMenuHook);
        RerivTest::TearDown();
    }
    // The lobby with its members and two rooms shown, the lock released.
    void CreateFilled() {
        CreateStarted();
        Deliver('L', Records({"WR|" + K("민수") + " minsu," + K("길동") + " hong,zz aaa,|"}));
        Deliver('L', Records({"W|", "CR|", K("7|O|3|5급(30분)|대국중|철수 cs(P),영희 yh(P),구경 gg,|"),
                              K("8|S|1|18급(10분)|휴식|혼자 solo,|"), "9|O|2|broken|row|a b,|"}));
        host.requests.clear();
    }
    // Chooses menu command id from the next popup menu (0: none), recording the items.
    void ChooseFromMenu(int id) {
        previousMenuHook = platform::SetPopupMenuHook([this, id](QMenu& menu, QPoint) -> QAction* {
            menuItems.clear();
            if (!menuShot.empty()) {
                menu.adjustSize();
                Shot(menu, menuShot.c_str());
                menuShot.clear();
            }
            QAction* chosen = nullptr;
            for (QAction* action : menu.actions()) {
                if (action->isSeparator()) {
                    continue;
                }
                menuItems.push_back(std::to_string(action->data().toInt()) +
                                    (action->isEnabled() ? "+" : "-") + platform::ToCp949(action->text()));
                if (action->data().toInt() == id) {
                    chosen = action;
                }
            }
            return chosen;
        });
    }
    void Shot(QWidget& widget, const char* name) {
        EXPECT_TRUE(
            widget.grab().save(QString::fromStdString(lumo::test::ScreenshotDir()) + "/" + name + ".png"));
    }
    // The room face of room 7 with its members.
    void EnterRoom() {
        Lobby()->RoomList()->setCurrentItem(Lobby()->RoomList()->topLevelItem(0));
        Lobby()->RoomList()->JoinSelected();
        Pump();
        Deliver('A', Records({"C|" + K("7번 대국실에 입실하였습니다") + "|"}));
        Deliver('L', Records({"W|", "CR|",
                              K("7|공개|3|5급(30분)|대국중|철수 cs(P) C,영희 yh(P) D,lumo lumo01 E,|")}));
    }

    std::vector<std::string> menuItems;
    // The name of a screenshot of the next popup menu.
    std::string menuShot;
    platform::PopupMenuHook previousMenuHook;
};

} // namespace rerivtest
