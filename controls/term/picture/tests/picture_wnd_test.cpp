// picture_wnd_test.cpp: the picture windows over a scripted line: a baseline and a progressive JPEG
// received, placed at the header's cell, grown to the picture and saved byte for byte; damaged
// packets with the abort and drain; window numbering; closing by a cleared screen; cancelling with
// the question, Escape, and a picture that does not decode.
#include "controls/term/core/tests/term_rig.h"
#include "controls/term/picture/picture_view.h"
#include "controls/term/picture/picture_wnd.h"
#include "controls/term/picture/tests/picture_packets.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/popup_menu.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>

namespace term {
namespace {

using namespace test;

std::string Title(const QWidget& window) {
    return platform::ToCp949(window.windowTitle());
}

// The fixture drives a blocking transfer from a single thread: OpenPictureWindow returns only when
// the transfer is over, so the packets, the test's hook and the window's events are all served
// from the link's idle step.
class PictureWindowTest : public ::testing::Test {
protected:
    PictureWindowTest() {
        terminalView.resize(640, 400);
        terminalView.move(100, 50);
        terminalView.show();
        // Each idle step hands over one packet and runs the window's events, as the client's idle
        // step does; a dry line closes, so no read waits.
        rig.link.SetIdleStep([this] {
            // The hook runs before the step's packet is handed over, so it sees the window as the
            // earlier packets left it, and may itself close windows.
            if (onIdle) {
                onIdle();
            }
            if (!rig.pending.empty()) {
                rig.Put(rig.pending.front());
                rig.pending.pop_front();
            } else {
                rig.link.Close();
            }
            QApplication::processEvents();
        });
    }
    // The windows go before the members do, since each frame's receiver was built on rig's
    // terminal; cancelled windows wait for a deferred delete, which is sent by hand as no event
    // loop runs.
    ~PictureWindowTest() override {
        ClosePictureWindows();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Runs one transfer over the packets; the new window, or null once it is gone.
    CPictureFrame* Receive(std::deque<std::string> packets) {
        rig.pending = std::move(packets);
        rig.written.clear();
        // A new window takes the slot after the last one in use, so the count before the call is
        // its index.
        const int index = PictureWindows().Count();
        OpenPictureWindow(rig.terminal, kCellWidth, kCellHeight, &terminalView);
        return PictureWindows().At(index);
    }

    static constexpr int kCellWidth = 8;
    static constexpr int kCellHeight = 16;
    test::TermRig rig;
    QWidget terminalView;
    std::function<void()> onIdle;
};

TEST_F(PictureWindowTest, PictureIsPlacedGrowsAndSavesTheReceivedBytes) {
    const QImage source = TestPicture(240, 160);
    for (const bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        const std::string jpeg = Jpeg(source, progressive);
        const QPoint viewAt = terminalView.mapToGlobal(QPoint(0, 0));
        std::vector<int> heightsSeen;
        CPictureFrame* watched = nullptr;
        onIdle = [&] {
            // The first step comes before any packet: the window still has its first place, 20 * 2
            // = 40 pixels down the view, its default size and the transfer suffix in its title.
            if (watched == nullptr) {
                watched = PictureWindows().At(PictureWindows().Count() - 1);
                EXPECT_EQ(Title(*watched), "\xC0\xCC\xB9\xCC\xC1\xF6 #" +
                                               std::to_string(watched->ListIndex() + 1) +
                                               " [\xC0\xFC\xBC\xDB\xC1\xDF]");
                EXPECT_EQ(watched->pos(), viewAt + QPoint(-kPictureFrameBorder, 40));
                EXPECT_EQ(watched->size(), QSize(kPictureWindowWidth, kPictureWindowHeight));
            }
            heightsSeen.push_back(watched->height());
        };
        CPictureFrame* frame = Receive(PicturePackets("5 12", jpeg));
        ASSERT_NE(frame, nullptr);
        ASSERT_EQ(frame, watched);

        EXPECT_EQ(rig.written.substr(0, 6), kAckA);
        // Each answer is six bytes, one for the header and one per data packet, none for the end
        // packet; the division rounds up, so 3,000 bytes would make 3 data packets and 6 * 4 = 24
        // bytes.
        EXPECT_EQ(rig.written.size(), 6 * (1 + (jpeg.size() + 1023) / 1024));
        EXPECT_EQ(rig.written.substr(rig.written.size() - 6), kAckD);
        EXPECT_TRUE(frame->Placed());
        EXPECT_EQ(frame->Cell(), QPoint(5, 12));
        // Worked out from the view's corner: x is -4 + 5 * 8 - 4 = 32 and y is 40 + 10 * 16 - 4 =
        // 196.
        EXPECT_EQ(frame->pos(), viewAt + QPoint(-kPictureFrameBorder, 40) +
                                    QPoint(5 * kCellWidth - kPictureFrameBorder,
                                           (12 - 2) * kCellHeight - kPictureFrameBorder));
        EXPECT_EQ(frame->size(), source.size()) << "the frame fits the picture exactly";
        EXPECT_EQ(heightsSeen.front(), kPictureWindowHeight);
        // One height is noted ahead of each packet, so the last entry comes before the end packet
        // and the one before it ahead of the last data packet.
        if (!progressive) {
            // A progressive picture is decoded once its last scan is in.
            EXPECT_EQ(heightsSeen[heightsSeen.size() - 2], source.height()) << "sized before the end";
        }
        EXPECT_FALSE(frame->Transferring());
        EXPECT_EQ(Title(*frame), "\xC0\xCC\xB9\xCC\xC1\xF6 #" + std::to_string(frame->ListIndex() + 1));
        EXPECT_EQ(frame->Bytes(), jpeg);

        const QImage shown = frame->grab().toImage();
        // The middle lies in the ellipse of (200, 30, 30), and the limits leave room for JPEG
        // loss. The gradient alone would have about (135, 130, 120) there and fail both.
        const QRgb centre = shown.pixel(120, 80);
        EXPECT_GT(qRed(centre), 150);
        EXPECT_LT(qBlue(centre), 90);
        shown.save(QString::fromStdString(lumo::test::ScreenshotDir() + "/term_picture_" +
                                          (progressive ? "progressive" : "baseline") + ".png"));

        TempFolder folder;
        const std::string path = (folder.path() / "shot.jpg").string();
        platform::FileSaveRequest asked;
        const platform::FileSaveHook previous =
            platform::SetFileSaveHook([&](QWidget*, const platform::FileSaveRequest& request) {
                asked = request;
                return std::optional<std::string>(path);
            });
        frame->OnCommand(ID_PICTURE_SAVE);
        platform::SetFileSaveHook(previous);
        EXPECT_EQ(asked.defaultExt, "JPG");
        std::ifstream saved(path, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(saved), {}), jpeg);
        // The hook holds references to this round's locals and must not outlive them.
        onIdle = nullptr;
    }
}

// The good packets are acknowledged, the second damaged one in a row brings the abort, and the
// rest of the line is thrown away up to a CR. What arrived intact, 300 bytes, is kept and can be
// saved.
TEST_F(PictureWindowTest, TwoDamagedPacketsAbortAndDrain) {
    const std::string jpeg = Jpeg(TestPicture(64, 64), false);
    std::deque<std::string> packets{Packet('A', "7 4"),    Packet('D', jpeg.substr(0, 300)),
                                    Packet('D', "abc", 1), Packet('D', "def", 2),
                                    "left over\r",         "after the picture"};
    CPictureFrame* frame = Receive(packets);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(rig.written, kAckA + kAckD + kAbort);
    EXPECT_EQ(frame->Bytes(), jpeg.substr(0, 300));
    // No transfer suffix: the line stayed open, so Receive() went through its end steps.
    EXPECT_EQ(Title(*frame), "\xC0\xCC\xB9\xCC\xC1\xF6 #1");
    EXPECT_EQ(rig.pending.size(), 1u) << "the drain stops at the CR";
    CCmdUI save(ID_PICTURE_SAVE);
    frame->UpdateCmdUI(save);
    EXPECT_TRUE(save.m_bEnabled);
}

TEST_F(PictureWindowTest, NumberingReusesTheLastSlotOnly) {
    const std::deque<std::string> empty{Packet('A', "1 3"), Packet('Z', "")};
    CPictureFrame* one = Receive(empty);
    CPictureFrame* two = Receive(empty);
    CPictureFrame* three = Receive(empty);
    EXPECT_EQ(Title(*three), "\xC0\xCC\xB9\xCC\xC1\xF6 #3");
    // Removing the last window shortens the list, so the next one is #3 again.
    delete three;
    three = Receive(empty);
    EXPECT_EQ(Title(*three), "\xC0\xCC\xB9\xCC\xC1\xF6 #3");
    // This leaves a gap at slot 1 that is not filled: the next window goes after #3 and becomes
    // #4, and the others keep their slots.
    delete two;
    CPictureFrame* four = Receive(empty);
    EXPECT_EQ(Title(*four), "\xC0\xCC\xB9\xCC\xC1\xF6 #4");
    EXPECT_EQ(PictureWindows().At(0), one);
}

TEST_F(PictureWindowTest, ClearedScreenClosesPlacedWindowsOnly) {
    CPictureFrame* placed = Receive({Packet('A', "2 5"), Packet('Z', "")});
    // Data packets where the header should be make ReadHeader fail, so PlaceAtCell is never
    // reached; the lone CR ends the drain.
    CPictureFrame* unplaced = Receive({Packet('D', "x", 0), Packet('D', "y", 0), "\r"});
    ASSERT_NE(unplaced, nullptr);
    EXPECT_TRUE(placed->Placed());
    EXPECT_FALSE(unplaced->Placed());
    EXPECT_EQ(Title(*unplaced), "\xC0\xCC\xB9\xCC\xC1\xF6 #2") << "a failed header ends the transfer";
    const QPointer<QWidget> watchPlaced(placed);
    ClosePlacedPictures();
    EXPECT_TRUE(watchPlaced.isNull());
    // The freed slot turns null instead of closing up, so the remaining window keeps index 1 and
    // its title.
    EXPECT_EQ(PictureWindows().At(1), unplaced);
    EXPECT_EQ(PictureWindows().At(0), nullptr);
}

TEST_F(PictureWindowTest, ClosingDuringTheTransferAsksAndYesCancels) {
    const std::string jpeg = Jpeg(TestPicture(200, 200), false);
    std::vector<int> answers{platform::IDNO, platform::IDYES};
    std::vector<std::string> questions;
    const platform::PromptHook previous =
        platform::SetPromptHook([&](const platform::PromptRequest& request) {
            questions.push_back(request.text);
            const int answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
    int idles = 0;
    onIdle = [&] {
        // The left side counts the step and is evaluated first, so the right side compares the
        // same new count; the closes fall on steps 3 and 5.
        if (++idles == 3 || idles == 5) {
            PictureWindows().At(0)->close();
        }
    };
    const QPointer<CPictureFrame> frame = Receive(PicturePackets("0 2", jpeg));
    platform::SetPromptHook(previous);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0],
              "\xC0\xFC\xBC\xDB\xC0\xBB \xC3\xEB\xBC\xD2\xC7\xCF\xBD\xC3\xB0\xDA\xBD\xC0\xB4\xCF\xB4\xD9?");
    EXPECT_EQ(rig.written.substr(rig.written.size() - 6), kAbort);
    // Twelve bytes would be just the header's answer and the abort, so more means that data was
    // acknowledged too.
    EXPECT_GT(rig.written.size(), 12u) << "No kept the transfer running";
    // Two stages: processEvents() runs the zero timer that closes the window, and its
    // WA_DeleteOnClose deletion is a deferred delete that has to be sent by hand here.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull()) << "a cancelled window closes itself";
}

TEST_F(PictureWindowTest, MenuFollowsTheTransferAndFitShrinksOnly) {
    const std::string jpeg = Jpeg(TestPicture(120, 90), false);
    std::vector<std::pair<std::string, bool>> items;
    UINT choose = 0;
    // Stands in for the user: it notes each item's text and state, then returns the item whose
    // data equals choose.
    const platform::PopupMenuHook previous = platform::SetPopupMenuHook([&](QMenu& menu, QPoint) -> QAction* {
        items.clear();
        QAction* chosen = nullptr;
        for (QAction* action : menu.actions()) {
            items.emplace_back(platform::ToCp949(action->text()), action->isEnabled());
            if (action->data().toUInt() == choose) {
                chosen = action;
            }
        }
        return chosen;
    });
    const auto rightClick = [](QWidget* view) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), view->mapToGlobal(QPointF(5, 5)),
                          Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(view, &press);
    };
    std::vector<std::pair<std::string, bool>> during;
    onIdle = [&] {
        if (during.empty() && PictureWindows().Count() == 1) {
            rightClick(PictureWindows().At(0)->View()->viewport());
            during = items;
        }
    };
    CPictureFrame* frame = Receive(PicturePackets("1 1", jpeg));
    onIdle = nullptr;
    const std::vector<std::pair<std::string, bool>> duringWant{{"\xC0\xFC\xBC\xDB\xC3\xEB\xBC\xD2(&C)", true},
                                                               {"\xC0\xFA\xC0\xE5(&S)", false},
                                                               {"\xBF\xF8\xB7\xA1\xC5\xA9\xB1\xE2", true}};
    EXPECT_EQ(during, duringWant);

    // Fit shrinks the wider side to the picture and keeps the shorter one.
    frame->resize(300, 60);
    choose = ID_PICTURE_FIT;
    rightClick(frame->View()->viewport());
    EXPECT_EQ(items[0].second, false);
    EXPECT_EQ(items[1].second, true);
    // The picture is 120 by 90 and the window was 300 by 60: the width drops to 120, while 60 is
    // already below 90 and stays.
    EXPECT_EQ(frame->View()->viewport()->width(), 120);
    EXPECT_EQ(frame->height(), 60);
    platform::SetPopupMenuHook(previous);

    // A drag moves the window by the pointer's way once the button is up.
    const QPoint before = frame->pos();
    QWidget* viewport = frame->View()->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(400, 300), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    EXPECT_EQ(frame->pos(), before);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(40, 30), QPointF(430, 320), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
    // The pointer went from (400, 300) to (430, 320) on the screen; the check also needs the
    // target to lie within the screen, or EndDrag would clamp it.
    EXPECT_EQ(frame->pos(), before + QPoint(30, 20));
}

// The close comes from inside the idle step, with Receive() still on the stack, so
// ClosePictureWindows must cancel the frame instead of deleting it; the window goes once the
// events run.
TEST_F(PictureWindowTest, ModuleEndDuringATransferCancelsIt) {
    const std::string jpeg = Jpeg(TestPicture(200, 200), false);
    int idles = 0;
    onIdle = [&] {
        if (++idles == 3) {
            ClosePictureWindows();
        }
    };
    const QPointer<CPictureFrame> frame = Receive(PicturePackets("0 2", jpeg));
    EXPECT_EQ(rig.written.substr(rig.written.size() - 6), kAbort);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(PictureWindows().Count(), 0);
}

TEST_F(PictureWindowTest, EscapeOutsideATransferDestroysTheWindow) {
    const QPointer<CPictureFrame> frame = Receive({Packet('A', "1 1"), Packet('Z', "")});
    ASSERT_FALSE(frame.isNull());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(frame.data(), &escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
}

TEST_F(PictureWindowTest, UndecodableDataKeepsTheWaitingTextAndStaysSaveable) {
    // 3,000 bytes fill packets of 1,024, 1,024 and 952, which give no picture. The window keeps
    // its first size, and the bytes are stored all the same, since AppendBytes does not ask
    // whether the view could show them.
    const std::string junk(3000, 'q');
    CPictureFrame* frame = Receive(PicturePackets("3 3", junk));
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->View()->Picture().Allocated());
    EXPECT_EQ(frame->size(), QSize(kPictureWindowWidth, kPictureWindowHeight));
    EXPECT_EQ(frame->Bytes(), junk);
    CCmdUI save(ID_PICTURE_SAVE);
    frame->UpdateCmdUI(save);
    EXPECT_TRUE(save.m_bEnabled);
}

} // namespace
} // namespace term
