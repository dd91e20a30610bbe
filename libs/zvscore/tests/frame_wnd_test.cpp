// frame_wnd_test.cpp: the frame window turns Qt input into object messages: enter and leave (and the
// hover tick), capture, the back taking what no object took, Tab order, keys and characters, input
// wait, composition, copy and paste before the shortcuts around it, the display flag, pop-up positions
// under "ZVS WinPos", the tooltip and the caret. Screenshots of a frame, a pop-up and a tooltip.
#include "frame_test_support.h"

#include "zvscore/caret.h"
#include "zvscore/engine_resources.h"
#include "zvscore/system_info.h"
#include "zvscore/tooltip_wnd.h"

#include "platform/core/clock.h"
#include "platform/input/virtual_keys.h"
#include "platform/registry/registry_values.h"

#include <QInputMethodEvent>
#include <QShortcut>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Feeds a frame window with synthetic messages, key clicks and input method events, then checks
// what its objects, the host and the window itself show. InputFrame opens a frame in an EngineHost
// and gives it a back and a page; the objects a test adds write "name:event" entries into one
// shared log. Objects are added first, Show then goes to the page and empties the log, and input
// follows. Messages for the host are posted, so DeliverPosted runs before they are looked up. The
// system info flags are shared by the process, so a test that changes one sets it back.
constexpr char kWinPos[] = "Software\\Orvane\\LumoWin\\ZVS WinPos";

// Counts the Draw calls, so that a test can tell whether a grab reached the object; the drawing
// itself stays with Recorder.
class CountingRect : public Recorder {
public:
    using Recorder::Recorder;
    int Draw(CDC* dc) override {
        ++draws;
        return Recorder::Draw(dc);
    }
    int draws = 0;
};

// A frame whose back holds one focus box and whose page holds the objects a test adds.
struct InputFrame {
    // The fixture has to be registered before Open names it, and the frame is looked up only after
    // Settle. The back and page are added by hand because the default text declares none.
    explicit InputFrame(int fid = 1, const char* text = "FR 0 0 0 0 300 200\n") {
        host.AddFixture("IN.ZVS", text);
        host.Open("IN.ZVS", 0, fid);
        host.Settle();
        frame = host.wnd->GetFrameObj(fid);
        back = Make<CBackObj>(ZVML_BACK);
        page = Make<CPageObj>(ZVML_PAGE);
        back->GetOnLineAttr()->SetOnLineState(0, 6);
        page->GetOnLineAttr()->SetOnLineState(0, 6);
        // Show goes to page 1 by this ID.
        page->SetID(1);
        frame->AddBack(back, -1, -1);
        frame->AddPage(page, -1, -1);
        wnd = frame->GetFrameWnd();
    }
    // The new object is handed over to the back or page given in where; the returned pointer is
    // for setting it up and checking it, not for deleting. An object added later lies on top of
    // the earlier ones.
    template <typename T = Recorder> T* Add(CContainerObj* where, const std::string& name, RECT area) {
        auto* obj = new T(&log, name, area);
        where->AddObj(obj);
        return obj;
    }
    // The log is emptied last, so that entries written during the page change do not mix with
    // those a test expects.
    void Show() {
        frame->ZMLOP_GotoPage(1);
        log.clear();
    }
    // Calls WindowProc directly with a point in the window's own coordinates. The real cursor does
    // not move, so a test that depends on it has to place it as well.
    LRESULT Mouse(UINT msg, int x, int y) { return wnd->WindowProc(msg, 0, PointParam(x, y)); }

    // Declared before host because members are destroyed in reverse order: the recorders hold a
    // pointer to this log, and it must outlive the frame that has them.
    std::vector<std::string> log;
    EngineHost host;
    CFrameObj* frame = nullptr;
    CBackObj* back = nullptr;
    CPageObj* page = nullptr;
    CWndFrame* wnd = nullptr;
};

TEST(FrameWnd, LeaveComesBeforeEnterAcrossOverlappingObjects) {
    InputFrame f;
    f.Add(f.page, "A", RECT{0, 0, 100, 100});
    f.Add(f.page, "B", RECT{50, 50, 150, 150}); // on top of A
    f.Show();
    f.Mouse(WM_MOUSEMOVE, 10, 10);
    f.Mouse(WM_MOUSEMOVE, 20, 20);
    // (60, 60) lies in both A and B, and B wins as the upper one. A hears only its leave, not this
    // move.
    f.Mouse(WM_MOUSEMOVE, 60, 60);
    // Inside the 300 x 200 window but over no object, so B leaves and nothing is entered.
    f.Mouse(WM_MOUSEMOVE, 250, 180);
    EXPECT_EQ(f.log, (std::vector<std::string>{"A:enter", "A:move", "A:move", "A:leave", "B:enter", "B:move",
                                               "B:leave"}));
}

TEST(FrameWnd, TheHoverTickNoticesThePointerHasGoneElsewhere) {
    // With the test clock in place before the frame is made, the hover tick runs only when Advance
    // lets time pass.
    platform::TestClock clock;
    InputFrame f;
    Recorder* a = f.Add(f.page, "A", RECT{0, 0, 100, 100});
    f.Show();
    // The tick looks at the real cursor while WindowProc gets its point from the message, so both
    // are set to the same place.
    QCursor::setPos(f.wnd->mapToGlobal(QPoint(10, 10)));
    f.Mouse(WM_MOUSEMOVE, 10, 10);
    clock.Advance(CWndFrame::kHoverMs);
    EXPECT_EQ(f.log, (std::vector<std::string>{"A:enter", "A:move"})); // still over the window
    QCursor::setPos(f.wnd->mapToGlobal(QPoint(1000, 1000)));
    // One millisecond short of the second tick nothing has been logged; the next one completes it.
    // This also shows that the tick repeats after finding the pointer still inside.
    clock.Advance(CWndFrame::kHoverMs - 1);
    EXPECT_EQ(f.log.size(), 2u);
    clock.Advance(1);
    EXPECT_EQ(f.log.back(), "A:leave");
    // A leave caused by the tick carries the timer's id in wParam.
    EXPECT_EQ(a->lastW, CWndFrame::kHoverTimer);
    EXPECT_EQ(f.wnd->GetHoverObj(), nullptr);
}

TEST(FrameWnd, CaptureAndTheBackRule) {
    InputFrame f(200);
    Recorder* a = f.Add(f.page, "A", RECT{0, 0, 50, 50});
    f.Add(f.page, "B", RECT{100, 0, 150, 50});
    f.Show();
    // Capture keeps the buttons from other objects but does not widen A: the click at (120, 10)
    // lies over B and reaches neither, while the one at (10, 10) lies inside A and arrives.
    f.frame->SetCapture(a);
    f.Mouse(WM_LBUTTONDOWN, 120, 10);
    f.Mouse(WM_LBUTTONUP, 120, 10);
    EXPECT_EQ(f.log, (std::vector<std::string>{}));
    f.Mouse(WM_LBUTTONDOWN, 10, 10);
    f.Mouse(WM_LBUTTONUP, 10, 10);
    EXPECT_EQ(f.log, (std::vector<std::string>{"A:down", "A:up"}));
    f.frame->ReleaseCapture();
    f.log.clear();

    // Nothing under the point: the back takes it, and, as no action took it, the host gets it with
    // the frame id in the high word and the point in the engine window's client.
    f.host.forwarded.clear();
    // x = 200 is beyond both A (0 to 50) and B (100 to 150), so no object is hit.
    f.Mouse(WM_RBUTTONDOWN, 200, 100);
    TestContainer::DeliverPosted();
    const std::vector<HostMessage> right = f.host.Forwarded(WM_RBUTTONDOWN);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(HIWORD(right[0].wParam), 200);
    // geometry() is relative to the parent widget, so its top left corner is the offset between
    // frame points and the host's client points.
    const QPoint at = f.wnd->geometry().topLeft() + QPoint(200, 100);
    EXPECT_EQ(right[0].lParam, PointParam(at.x(), at.y()));
    EXPECT_TRUE(f.log.empty());
}

TEST(FrameWnd, TabOrderBackFirstAndTheTabKeyReachesNoObject) {
    InputFrame f;
    FocusBox* bk = f.Add<FocusBox>(f.back, "bk", RECT{0, 150, 20, 170});
    FocusBox* f1 = f.Add<FocusBox>(f.page, "f1", RECT{0, 0, 20, 20});
    FocusBox* f3 = f.Add<FocusBox>(f.page, "f3", RECT{40, 0, 60, 20});
    FocusBox* f2 = f.Add<FocusBox>(f.page, "f2", RECT{80, 0, 100, 20});
    f2->enabled = false;
    f.Show();
    f.wnd->activateWindow();
    f.wnd->setFocus();
    // The disabled f2 is passed over, and after the last box one Tab leaves nothing focused before
    // the round starts again at bk.
    const std::vector<CZVMLObj*> order{bk, f1, f3, nullptr, bk};
    for (CZVMLObj* expected : order) {
        QTest::keyClick(f.wnd, Qt::Key_Tab);
        EXPECT_EQ(f.wnd->GetFocusObj(), expected);
    }
    // The key that moved the focus reached no object, neither as a key nor as a character.
    for (const std::string& entry : f.log) {
        EXPECT_EQ(entry.find("char"), std::string::npos) << entry;
        EXPECT_EQ(entry.find("key"), std::string::npos) << entry;
    }
    // Starting from no focus, Shift+Tab enters the round at its end, which is f3 because f2 is
    // still disabled.
    f.wnd->OnFocusChanged(nullptr);
    QTest::keyClick(f.wnd, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.wnd->GetFocusObj(), f3);

    // A focused object gets the other keys, with virtual keys, key data and CP949 characters.
    f.log.clear();
    QTest::keyClick(f.wnd, Qt::Key_A);
    EXPECT_EQ(f.log, (std::vector<std::string>{"f3:keydown", "f3:char", "f3:keyup"}));
    // 65, the virtual key, which is the same with or without Shift; the character of an unshifted
    // A would be 97.
    EXPECT_EQ(f3->lastW, static_cast<WPARAM>('A'));
    QTest::keyClick(f.wnd, Qt::Key_Escape);
    TestContainer::DeliverPosted();
    // Nothing emptied host.forwarded since the A was typed, so a count of one also shows that its
    // character stayed with f3.
    ASSERT_EQ(f.host.Forwarded(WM_CHAR).size(), 1u); // Esc reaches the host too
    EXPECT_EQ(f.host.Forwarded(WM_CHAR)[0].wParam, 27u);
    f.wnd->WindowProc(WM_COMMAND, 4096, 0); // commands go up through the engine window
    TestContainer::DeliverPosted();
    ASSERT_EQ(f.host.Forwarded(WM_COMMAND).size(), 1u);
    EXPECT_EQ(f.host.Forwarded(WM_COMMAND)[0].wParam, 4096u);
}

TEST(FrameWnd, InputWaitStopsKeysAndButtonsButNotMoves) {
    InputFrame f;
    FocusBox* box = f.Add<FocusBox>(f.page, "box", RECT{0, 0, 50, 50});
    f.Show();
    f.wnd->OnFocusChanged(box);
    f.log.clear();
    // The key, the character, the button and the composition result that follow must all leave no
    // entry; the two expected entries come from the move alone.
    ZVSMgr::GetSystemInfo()->SetInputWait(1);
    f.wnd->WindowProc(WM_KEYDOWN, 'A', 0);
    f.wnd->WindowProc(WM_CHAR, 'a', 0);
    f.Mouse(WM_LBUTTONDOWN, 10, 10);
    f.wnd->ComposeResult("\xB0\xA1");
    f.Mouse(WM_MOUSEMOVE, 10, 10);
    EXPECT_EQ(f.log, (std::vector<std::string>{"box:enter", "box:move"}));
    // Input dropped during the wait is not replayed: the next character is the first to arrive.
    ZVSMgr::GetSystemInfo()->SetInputWait(0);
    f.wnd->WindowProc(WM_CHAR, 'a', 0);
    EXPECT_EQ(f.log.back(), "box:char");
}

TEST(FrameWnd, CompositionReachesTheFocusedObjectInOrder) {
    InputFrame f;
    FocusBox* box = f.Add<FocusBox>(f.page, "box", RECT{0, 0, 50, 50});
    f.Show();
    f.wnd->OnFocusChanged(box);
    f.log.clear();
    QInputMethodEvent typing(QString::fromUtf8("\xea\xb0\x80"), {}); // 가 being composed
    QCoreApplication::sendEvent(f.wnd, &typing);
    // The length counts CP949 bytes, not characters: one Hangul syllable takes two.
    EXPECT_EQ(f.wnd->GetCompositionLength(), 2);
    // A commit without preedit text finishes the composition. Both syllables arrive in one result
    // of four bytes, B0 A1 B3 AA, followed by the end message.
    QInputMethodEvent done;
    done.setCommitString(QString::fromUtf8("\xea\xb0\x80\xeb\x82\x98")); // 가나
    QCoreApplication::sendEvent(f.wnd, &done);
    EXPECT_EQ(f.log,
              (std::vector<std::string>{"box:imestart", "box:imecomp", "box:imeresult", "box:imeend"}));
    EXPECT_EQ(box->texts, (std::vector<std::string>{"\xB0\xA1", "\xB0\xA1\xB3\xAA"}));
    EXPECT_FALSE(f.wnd->IsComposing());

    // Attribute bytes come with the composition string.
    box->texts.clear();
    box->attrs.clear();
    // One attribute byte for each byte of text, so the single two-byte syllable has two.
    f.wnd->Compose("\xB3\xAA", "\x01\x01");
    EXPECT_EQ(box->attrs.back(), "\x01\x01");
}

TEST(FrameWnd, CopyAndPasteReachTheFocusedObjectBeforeShortcuts) {
    InputFrame f;
    FocusBox* box = f.Add<FocusBox>(f.page, "box", RECT{0, 0, 50, 50});
    f.Show();
    int fired = 0;
    QShortcut copy(QKeySequence(QStringLiteral("Ctrl+C")), &f.host);
    // An application-wide shortcut does not depend on which widget has the keyboard focus, so only
    // the frame window claiming the key can keep it from firing.
    copy.setContext(Qt::ApplicationShortcut);
    QObject::connect(&copy, &QShortcut::activated, [&fired] { ++fired; });
    f.host.activateWindow();
    f.wnd->setFocus();
    f.wnd->OnFocusChanged(box);
    f.log.clear();
    QTest::keyClick(f.wnd, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(fired, 0);
    ASSERT_FALSE(f.log.empty());
    EXPECT_EQ(f.log[0], "box:keydown");
    // The Qt focus stays on the frame window; only its focused object is gone, and that alone
    // decides who gets Ctrl+C.
    f.wnd->OnFocusChanged(nullptr);
    QTest::keyClick(f.wnd, Qt::Key_C, Qt::ControlModifier); // nothing focused: the shortcut has it
    EXPECT_EQ(fired, 1);
}

TEST(FrameWnd, TheDisplayFlagStopsPainting) {
    InputFrame f;
    auto* r = f.Add<CountingRect>(f.page, "r", RECT{0, 0, 50, 50});
    f.Show();
    // grab() renders the widget at once, so the count is up to date when it returns.
    f.wnd->grab();
    const int before = r->draws;
    EXPECT_GT(before, 0);
    ZVSMgr::GetSystemInfo()->SetDisplay(0);
    // Asks for a repaint of the whole frame, so that an unchanged count can only come from the
    // flag.
    f.frame->UpdateRect(nullptr);
    f.wnd->grab();
    EXPECT_EQ(r->draws, before);
    ZVSMgr::GetSystemInfo()->SetDisplay(1);
    f.wnd->grab();
    EXPECT_GT(r->draws, before);
    f.wnd->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/zvs_frame_window.png"));
}

TEST(FrameWnd, PopupPositionsUnderZvsWinPos) {
    EngineHost host;
    host.AddFixture("KEEP.ZVS", "FR 0 0 0 0 200 100\nWS SYSMENU CAPTION PREVPOS\nWT \"Keep\"\n");
    host.AddFixture("FREE.ZVS", "FR 0 0 0 0 200 100\nWS CAPTION\n");
    CSpawnZVSMgr* spawn = ZVSMgr::GetSpawnZVSMgr();
    const QPoint hostAt = host.mapToGlobal(QPoint(0, 0));
    // Half of the room left in the 800 x 600 host on each side, an offset of (300, 250) for a
    // pop-up of 200 x 100.
    const QPoint centred = hostAt + QPoint((800 - 200) / 2, (600 - 100) / 2);
    const auto openAt = [&](const char* name, int fid) {
        host.Open(name, 1, fid);
        host.Settle();
        return spawn->SearchFrame(fid)->GetFrameWnd()->pos();
    };
    // The move comes first because deleting the frame is what stores its position. The flush then
    // gets rid of the old window before the same id is opened again.
    const auto closeAt = [&](int fid, QPoint where) {
        spawn->SearchFrame(fid)->GetFrameWnd()->move(where);
        spawn->DeleteFrame(fid, 1);
        FlushDeferredDeletes();
    };

    // Nothing is stored for 300 yet, so even PREVPOS falls back to the centre.
    EXPECT_EQ(openAt("KEEP.ZVS", 300), centred);
    EXPECT_TRUE((spawn->SearchFrame(300)->GetFrameWnd()->GetWindowStyle() & ZVS_WS_POPUPWND) != 0);
    spawn->SearchFrame(300)->GetFrameWnd()->grab().save(
        QString::fromStdString(lumo::test::ScreenshotDir() + "/zvs_popup.png"));
    closeAt(300, QPoint(120, 80));
    // The value is named after the frame id and holds "x, y" in screen coordinates.
    EXPECT_EQ(platform::ReadRegistryString(HKEY_CURRENT_USER, kWinPos, "300", ""), "120, 80");
    EXPECT_EQ(openAt("KEEP.ZVS", 300), QPoint(120, 80));
    closeAt(300, QPoint(120, 80));

    EXPECT_EQ(openAt("FREE.ZVS", 301), centred);
    closeAt(301, QPoint(120, 80));
    EXPECT_EQ(platform::ReadRegistryString(HKEY_CURRENT_USER, kWinPos, "301", ""),
              "120, 80"); // still written
    // Without PREVPOS in its WS line the stored position is not read back.
    EXPECT_EQ(openAt("FREE.ZVS", 301), centred);
    closeAt(301, QPoint(0, 0));

    // Only two whole numbers with a comma between them count as a position; anything else centres
    // the pop-up. A valid position off the screen is pulled back to the edge.
    struct Stored {
        const char* value;
        QPoint at;
    } const stored[] = {
        {"abc", centred},           {"10", centred}, {"1, 2, 3", centred}, {"5x, 9", centred},
        {"-50, -20", QPoint(0, 0)},
    };
    for (const Stored& s : stored) {
        // Written anew in every round, since deleting the frame stores the position it had.
        platform::WriteRegistryString(HKEY_CURRENT_USER, kWinPos, "300", s.value);
        EXPECT_EQ(openAt("KEEP.ZVS", 300), s.at) << s.value;
        spawn->DeleteFrame(300, 1);
        FlushDeferredDeletes();
    }
    platform::WriteRegistryString(HKEY_CURRENT_USER, kWinPos, "300", "99999, 99999");
    const QPoint far = openAt("KEEP.ZVS", 300);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // QRect::right() is the last column inside, hence the + 1. On a 1920 x 1080 screen at the
    // origin this gives (1720, 980), with the whole pop-up just inside the corner.
    EXPECT_EQ(far, QPoint(screen.right() + 1 - 200, screen.bottom() + 1 - 100));

    // The user closing the pop-up removes the frame and tells the host.
    host.forwarded.clear();
    spawn->SearchFrame(300)->GetFrameWnd()->close();
    TestContainer::DeliverPosted();
    FlushDeferredDeletes();
    EXPECT_EQ(spawn->SearchFrame(300), nullptr);
    ASSERT_EQ(host.Forwarded(WM_ZVS_CLOSEFRAME).size(), 1u);
    EXPECT_EQ(host.Forwarded(WM_ZVS_CLOSEFRAME)[0].wParam, 300u);
}

TEST(FrameWnd, TooltipPlacesACopyOfItsTextAndIsTheOnlyOneShown) {
    InputFrame f;
    f.Show();
    CToolTipWnd* tip = f.frame->GetToolTipWnd();
    const QPoint origin = f.wnd->mapToGlobal(QPoint(0, 0));
    {
        std::string text = "\xC5\xF8\xC6\xC1 tip"; // freed right after the call
        f.frame->ToolTip(nullptr, RECT{100, 50, 140, 70}, text, 1, 3);
    }
    ASSERT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->GetText(), "\xC5\xF8\xC6\xC1 tip");
    EXPECT_EQ(ZVSMgr::GetSpawnZVSMgr()->GetActiveToolTip(), tip);
    EXPECT_EQ(tip->y(), origin.y() + 70); // below
    // Centred on the rectangle, where 240 is 100 + 140, twice its middle. With the origin at 0 and
    // a tip 60 wide, x is 90, leaving 30 on each side of 120.
    EXPECT_EQ(tip->x(), (2 * origin.x() + 240 - tip->width()) / 2);
    tip->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/zvs_tooltip.png"));
    f.frame->ToolTip(nullptr, RECT{100, 50, 140, 70}, "t", 0, 0);
    EXPECT_EQ(tip->x(), origin.x() + 100 - tip->width()); // left
    f.frame->ToolTip(nullptr, RECT{-5000, -5000, -4990, -4990}, "t", 2, 1);
    EXPECT_EQ(tip->pos(), QPoint(0, 0)); // kept on the screen
    // An empty text shows nothing and returns 0.
    EXPECT_EQ(tip->Show(nullptr, RECT{}, "", 0, 0), 0);
    ZVSMgr::GetSpawnZVSMgr()->DeactiveToolTip();
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(ZVSMgr::GetSpawnZVSMgr()->GetActiveToolTip(), nullptr);
}

TEST(FrameWnd, OneCaretBlinksOnTheProcessClockAndGoesWithTheFocus) {
    platform::TestClock clock;
    InputFrame f;
    f.Show();
    EXPECT_EQ(f.wnd->DCT_CreateCaret(2, 14), 1);
    f.wnd->DCT_SetCaretPos(POINT{10, 20});
    // The caret is drawn as soon as it is shown, then changes state every kBlinkMs: on, off, on.
    f.wnd->DCT_ShowCaret();
    EXPECT_TRUE(CCaret::Instance().IsDrawn());
    clock.Advance(CCaret::kBlinkMs);
    EXPECT_FALSE(CCaret::Instance().IsDrawn());
    clock.Advance(CCaret::kBlinkMs);
    EXPECT_TRUE(CCaret::Instance().IsDrawn());
    POINT at;
    f.wnd->DCT_GetCaretPos(at);
    EXPECT_EQ(at, (POINT{10, 20}));
    // Losing the focus destroys the caret, which is why DCT_DestroyCaret below finds nothing to
    // destroy and returns 0.
    f.wnd->WindowProc(WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(f.wnd->DCT_IsCaret(), 0);
    EXPECT_FALSE(CCaret::Instance().IsOwner(f.wnd));
    EXPECT_EQ(f.wnd->DCT_DestroyCaret(), 0);
}

} // namespace

namespace {

TEST(FrameWnd, CursorTableAndTheEngineCursors) {
    // The engine's own cursor pictures are read from this folder, so it is set before the first
    // cursor is loaded and cleared at the end of the test.
    zvscore::SetResourceFolder(lumo::test::StageRoot() + "/BIN/res/ZVSCORE");
    struct Case {
        int id;
        bool valid;
        Qt::CursorShape shape;
        QPoint hot; // for the engine's own pictures
    } const cases[] = {
        {0, true, Qt::ArrowCursor, {}},       {1, true, Qt::IBeamCursor, {}},
        {5, true, Qt::SizeHorCursor, {}},     {8, true, Qt::WaitCursor, {}},
        {9, true, Qt::BitmapCursor, {1, 26}}, // cursor 132, the pencil
        {18, true, Qt::BitmapCursor, {7, 1}}, // cursor 129, the pointing hand
        {-1, false, Qt::ArrowCursor, {}},     {19, false, Qt::ArrowCursor, {}},
    };
    for (const Case& c : cases) {
        bool valid = false;
        const QCursor cursor = CWndFrame::LoadZMLCursor(c.id, &valid);
        EXPECT_EQ(valid, c.valid) << c.id;
        EXPECT_EQ(cursor.shape(), c.shape) << c.id;
        // Only picture cursors carry a hot spot of their own to compare.
        if (c.shape == Qt::BitmapCursor) {
            EXPECT_EQ(cursor.hotSpot(), c.hot) << c.id;
        }
    }
    EXPECT_FALSE(zvscore::FrameIcon().isNull());
    // 3 has bit 0 set, so id 9, the pencil a moment ago, now gives the arrow.
    ZVSMgr::GetSystemInfo()->SetZMLMode(3); // bit 0: the arrow for every id
    bool valid = false;
    EXPECT_EQ(CWndFrame::LoadZMLCursor(9, &valid).shape(), Qt::ArrowCursor);
    ZVSMgr::GetSystemInfo()->SetZMLMode(0);

    InputFrame f;
    f.Show();
    f.frame->SetMouseType(1);
    EXPECT_EQ(f.wnd->cursor().shape(), Qt::IBeamCursor);
    ZVSMgr::GetSystemInfo()->SetInputWait(1);
    // The flag is looked at when the cursor is set, so this call has to follow SetInputWait. The
    // wait cursor then wins over mouse type 1.
    f.wnd->SetZMLCursor();
    EXPECT_EQ(f.wnd->cursor().shape(), Qt::WaitCursor);
    ZVSMgr::GetSystemInfo()->SetInputWait(0);
    zvscore::SetResourceFolder("");
}

} // namespace
