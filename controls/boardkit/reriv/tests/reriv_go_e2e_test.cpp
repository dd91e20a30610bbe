// reriv_go_e2e_test.cpp: the Go-record review in the real client with the real Go control: the
// staged BOARDKIT.OCX created by the service-window library from the menu's "BADUKREVIEW" item, the
// test host's review (tests/host/host_kwd.py) over loopback with its record viewer on the raw line
// (tests/host/host_go_room.py, GNU Go's self-played records), and RERIV.OCX created by the review as
// its board. The member picks a board and a game; the host's "START" brings the Go control up in
// record viewing, the host's screens are drawn on its board and panel, the frame's copy and paste
// reach its windows, the member steps the record and stops it, and the list is back; a second game
// gets a new board, left through the game room's close box.
#include "client/shell/tests/app_fixture.h"

#include "controls/boardkit/reriv/tests/review_road_fixture.h"

#include "controls/boardkit/reriv/rerivreviewctrl.h"
#include "controls/linkward/host_frame.h"
#include "listwnd/headercombobox.h"
#include "listwnd/sortlistctrl.h"
#include "platform/prompt/prompt_recorder.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolButton>
#include <gmock/gmock.h>

namespace {

using linktest::TestHost;

// What the reader drew at one intersection: 'B', 'W' or '.'.
using Stones = std::map<std::pair<int, int>, char>;

class ReviewGoRoadTest : public ReviewRoadFixture {
protected:
    // The board's tiles, stones and background in the client's image folder.
    void CopyBoardPictures() {
        const std::filesystem::path images = app_->GetProfileString("Path", "ImageDir", "");
        std::filesystem::create_directories(images / "Reriv");
        std::filesystem::copy(
            std::filesystem::path(lumo::test::StageRoot()) / "IMAGE" / "Reriv", images / "Reriv",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    // The game room's dialog (template 2047) while it is shown.
    static QWidget* Room() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == "2047" && window->isVisible()) {
                return window;
            }
        }
        return nullptr;
    }
    static QString Panel(const char* id) {
        QLabel* label = Room() ? Room()->findChild<QLabel*>(id) : nullptr;
        return label ? label->text() : QString();
    }
    static QToolButton* Button(const char* id) {
        return Room() ? Room()->findChild<QToolButton*>(id) : nullptr;
    }

    // The stones the board view shows, read from its picture at four points a little off each
    // intersection (the grid lines run through it, the last move's mark sits near it): the tiles
    // stay between these two greys, whatever the stone size.
    static Stones DrawnStones() {
        Stones stones;
        QWidget* board = Room() ? Room()->findChild<QWidget*>("2005") : nullptr;
        if (!board) {
            return stones;
        }
        const QImage drawn = board->grab().toImage();
        const int cell = board->height() / 19;
        const int margin = (board->height() - 18 * cell) / 2;
        for (int x = 0; x < 19; ++x) {
            for (int y = 0; y < 19; ++y) {
                const QPoint centre(margin + x * cell, margin + y * cell);
                int dark = 0;
                int light = 0;
                for (const QPoint offset : {QPoint(-4, -4), QPoint(4, -4), QPoint(-4, 4), QPoint(4, 4)}) {
                    const int gray = qGray(drawn.pixel(centre + offset));
                    dark += gray < 120 ? 1 : 0;
                    light += gray > 200 ? 1 : 0;
                }
                if (dark >= 2 || light >= 2) {
                    stones[{x, y}] = dark >= 2 ? 'B' : 'W';
                }
            }
        }
        return stones;
    }

    // The member steps with a tool bar button until the panel's move number reads `move`.
    ::testing::AssertionResult Step(const char* button, int move, TestHost& host) {
        if (!Button(button) || !Button(button)->isVisible()) {
            return ::testing::AssertionFailure() << "no button " << button;
        }
        Button(button)->click();
        if (!PumpUntil([&] { return Panel("2065") == QString::number(move); }, 20000)) {
            return ::testing::AssertionFailure()
                   << "move " << Panel("2065").toStdString() << " for " << move << "\n"
                   << host.Diagnostics();
        }
        DrainEvents();
        return ::testing::AssertionSuccess();
    }

    // The member asks for the game of row `row`; the host's "START" brings up a new board.
    void ViewGame(CRerivReviewCtrl* review, int row, TestHost& host) {
        review->ReportList()->SelectRow(row, TRUE);
        review->ViewSelected(TRUE);
        ASSERT_TRUE(PumpUntil([&] { return review->BoardActive() && Room(); }, 20000)) << host.Diagnostics();
        ASSERT_TRUE(PumpUntil([&] { return Panel("2058") == "GNUGo-B"; }, 20000)) << host.Diagnostics();
    }
};

TEST_F(ReviewGoRoadTest, TheHostsRecordIsViewedOnTheRealGoBoardAndTheListReturns) {
    const std::string service = R"js({"board": 3, "count": 4, "boards": [[3, "Games of the week"]],
        "script": "BADUKREVIEW", "record": {"seed": 3, "moves": 12}, "until": "KWD_DONE"})js";
    TestHost host(hostframe::kConnTcp, Script(service));
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    CopyBoardPictures();
    platform::PromptRecorder prompts(platform::IDOK);

    CRerivReviewCtrl* review = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenReview(host, 4, &review));

    // The host's "START": the Go control in record viewing, the record's fields on its panel.
    ASSERT_NO_FATAL_FAILURE(ViewGame(review, 0, host));
    EXPECT_EQ(review->Board()->Window()->parentWidget(), review);
    EXPECT_EQ(review->Board()->Window()->geometry(), review->rect());
    EXPECT_EQ(Room()->windowTitle(), QString::fromUtf8("Kirravan 바둑 서비스"));
    EXPECT_EQ(Panel("2059"), "GNUGo-W");
    EXPECT_EQ(Panel("2064"), "1998-03-04");
    EXPECT_EQ(Panel("2056"), "1234");
    EXPECT_EQ(Panel("2055"), QString::fromUtf8("GNU Go self-play   제1국"));
    EXPECT_EQ(Panel("2065"), "0");
    EXPECT_THAT(DrawnStones(), ::testing::IsEmpty());

    // "수동진행" shows the first move; "다음수" and "물리기" step the record.
    ASSERT_TRUE(Step("33301", 1, host));
    const Stones first = DrawnStones();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first.begin()->second, 'B');
    ASSERT_TRUE(Step("33304", 2, host));
    ASSERT_TRUE(Step("33304", 3, host));
    const Stones third = DrawnStones();
    EXPECT_EQ(std::count_if(third.begin(), third.end(), [](const auto& s) { return s.second == 'B'; }), 2);
    EXPECT_EQ(std::count_if(third.begin(), third.end(), [](const auto& s) { return s.second == 'W'; }), 1);
    EXPECT_EQ(third.at(first.begin()->first), 'B');
    ASSERT_TRUE(Step("33305", 2, host));
    EXPECT_EQ(DrawnStones().size(), 2u);
    EXPECT_TRUE(Room()->grab().save(QString::fromStdString(lumo::test::ScreenshotDir()) +
                                    "/review_e2e_go_record.png"));

    // The frame's copy and paste reach the board through the review: the output window's text
    // copied, pasted into the input window.
    auto* output = Room()->findChild<QPlainTextEdit*>("502");
    auto* input = Room()->findChild<QPlainTextEdit*>("501");
    ASSERT_TRUE(output && input);
    Room()->activateWindow();
    QApplication::setActiveWindow(Room());
    output->selectAll();
    output->setFocus();
    CServiceWnd* window = g_pServiceManager->m_pServiceWnd;
    EXPECT_TRUE(window->IsCopyable());
    window->Copy();
    input->setFocus();
    EXPECT_TRUE(window->IsPasteable());
    window->Paste();
    EXPECT_THAT(input->toPlainText().toStdString(), ::testing::HasSubstr("번호/p/r/q >"));

    // "중단" quits the viewer; the board exits and the list takes the host's traffic again.
    Button("33307")->click();
    ASSERT_TRUE(PumpUntil([&] { return Room() == nullptr && review->Board() == nullptr; }, 20000))
        << host.Diagnostics();
    EXPECT_FALSE(review->BoardActive());
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("GO ROOM 'q'"); }, 20000)) << host.Diagnostics();

    // A second game: a new board with its own record, left by the game room's close box; the
    // forced close, confirmed, stops the viewer as "중단" does.
    ASSERT_NO_FATAL_FAILURE(ViewGame(review, 1, host));
    EXPECT_EQ(Panel("2065"), "0");
    ASSERT_TRUE(Step("33301", 1, host));
    EXPECT_EQ(DrawnStones().size(), 1u);
    Room()->close();
    ASSERT_TRUE(PumpUntil([&] { return Room() == nullptr && review->Board() == nullptr; }, 20000))
        << host.Diagnostics();
    EXPECT_FALSE(review->BoardActive());
    EXPECT_THAT(prompts.Texts(), ::testing::ElementsAre(::testing::StartsWith("Veskaro98 ")));

    review->CloseService();
    g_pServiceManager->SendMoveCommand("KWD_DONE");
    const std::string log = Finish(host);
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U RET|3|4|"));
    EXPECT_THAT(log, ::testing::HasSubstr("LISTREQ U RET|3|3|"));
}

} // namespace
