// container_test.cpp: the frame's band bar on a started application: the first start's bands, the
// layout files (byte-exact round trip, malformed files replaced by the defaults, the switches that
// save the layout they leave), the edge drag, the frame's update rules, and screenshots of the bar
// with labelled and with small buttons.
#include "../../tests/app_fixture.h"
#include "tests/support/test_paths.h"

#include "client/session/service_manager.h"
#include "client/shell/mainfrm.h"
#include "client/shell/toolbar_container.h"
#include "client/shell/toolbars/band_layout_file.h"
#include "client/shell/toolbars/toolbar_ids.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <fstream>

namespace {

// Each test starts the whole application on a staged root folder through StartBar and then works
// the frame's bar by its layout calls or by synthetic mouse events. Results are read back as band
// ids, band styles and row counts, or as the bytes of the saved file. LayoutBytes and Record build
// layout files independently of the bar, so its reading and its writing are both held against
// bytes it did not produce. StartBar needs the images that SetUp copies, and the reference it
// returns belongs to the frame of that start.
constexpr DWORD kSavedMask = 0x1F3;

class ToolBarContainerTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        const fs::path stage(lumo::test::StageRoot());
        // copy_file does not create folders, so both targets must exist before the loops. It
        // throws when a staged file is missing, which fails the test here and not later in the
        // bar.
        fs::create_directories(root_ / "BIN" / "res");
        fs::create_directories(root_ / "IMAGE");
        for (const char* name :
             {"bitmap-128.png", "bitmap-160.png", "bitmap-147.png", "bitmap-146.png", "bitmap-133.png"}) {
            fs::copy_file(stage / "BIN" / "res" / name, root_ / "BIN" / "res" / name);
        }
        for (const char* name : {"Logo-L.avi", "Logo-S.avi"}) {
            fs::copy_file(stage / "IMAGE" / name, root_ / "IMAGE" / name);
        }
    }

    // The frame gets a fixed size so that the rows, and the x position 200 that Drag uses, do not
    // depend on the start-up size. Events are drained so that the resize has reached the bar
    // before a test measures it. After Stop a test must call this again for a new reference.
    CToolBarContainer& StartBar() {
        CLumoApp& app = Start();
        app.GetMainFrame()->resize(800, 600);
        DrainEvents();
        return app.GetMainFrame()->GetToolBar();
    }

    // Lists the bands in bar order, so a comparison checks both which bands exist and where they
    // stand. RBBIM_ID asks for the id alone.
    static std::vector<UINT> Ids(const CToolBarContainer& bar) {
        std::vector<UINT> ids;
        for (int i = 0; i < bar.GetBandCount(); ++i) {
            REBARBANDINFO info;
            info.fMask = RBBIM_ID;
            bar.GetBandInfo(i, info);
            ids.push_back(info.wID);
        }
        return ids;
    }

    // The lowest bit of a style marks a band that starts a new row: 0x31 is 0x30 with a row break.
    // A row count is therefore one more than the number of breaks after the first band.
    static std::vector<UINT> Styles(const CToolBarContainer& bar) {
        std::vector<UINT> styles;
        for (int i = 0; i < bar.GetBandCount(); ++i) {
            REBARBANDINFO info;
            info.fMask = RBBIM_STYLE;
            bar.GetBandInfo(i, info);
            styles.push_back(info.fStyle);
        }
        return styles;
    }

    // Binary mode keeps a 0x0A byte in a record from being expanded on Windows. The temporary
    // stream closes at the end of the statement, so the data is on disk before the bar reads it.
    void WriteFile(const fs::path& file, const std::string& data) {
        std::ofstream(file, std::ios::binary) << data;
    }

    // A layout file as the bar writes it: the header, the flag and the records.
    static std::string LayoutBytes(DWORD count, DWORD small, const std::vector<std::vector<DWORD>>& records) {
        std::string out;
        // Writes the low byte first whatever the host's byte order: 0x1F3 becomes F3 01 00 00.
        const auto put = [&out](DWORD value) {
            for (int i = 0; i < 4; ++i) {
                out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
            }
        };
        // The three header words take 12 bytes, the value stored in the first of them. The flag
        // brings that to 16, where the first record begins.
        put(12);
        put(count);
        put(0);
        put(small);
        for (const auto& record : records) {
            for (DWORD word : record) {
                put(word);
            }
        }
        return out;
    }

    // style, fore, back, min width, min height, width, id as a whole saved record.
    static std::vector<DWORD> Record(DWORD style, DWORD cxMin, DWORD cyMin, DWORD cx, DWORD id,
                                     DWORD fore = 0x00112233, DWORD back = 0x00C0D0E0) {
        // Fourteen words make 56 bytes, the size stored in the first word, in the field order of a
        // 32-bit REBARBANDINFO. The mask leaves out the text and image bits, and those words are
        // zero here.
        return {56, kSavedMask, style, fore, back, 0, 0, 0, 0, cxMin, cyMin, cx, 0, id};
    }

    // Presses on the bar's bottom pixel row, sends one move for each entry and releases where it
    // pressed. The moves share a single press, so several entries test several steps of one drag.
    void Drag(CToolBarContainer& bar, std::initializer_list<int> moves) {
        const QPoint grip(200, bar.height() - 1);
        QMouseEvent press(QEvent::MouseButtonPress, grip, bar.mapToGlobal(grip), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&bar, &press);
        for (int y : moves) {
            // The position is worked out anew for each move, because the step before may have
            // changed the bar's height. With a height of 100 and a last row of 30, kBelow gives
            // 105 and kAbove gives 69.
            const QPoint at(200, y == kBelow   ? bar.height() + 5
                                 : y == kAbove ? bar.height() - bar.GetRowHeight(bar.GetRowCount() - 1) - 1
                                               : y);
            // A move names no button as its cause and reports the left one as held, as Qt does
            // during a drag. sendEvent does no hit testing, so points outside the bar still reach
            // it.
            QMouseEvent move(QEvent::MouseMove, at, bar.mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(&bar, &move);
        }
        QMouseEvent release(QEvent::MouseButtonRelease, grip, bar.mapToGlobal(grip), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&bar, &release);
    }

    // Pending layout work is drained first so that the picture shows the final state. mkpath also
    // succeeds when the folder is already there.
    void Screenshot(CToolBarContainer& bar, const QString& name) {
        DrainEvents();
        const QString dir = QString::fromStdString(lumo::test::ScreenshotDir());
        QDir().mkpath(dir);
        EXPECT_TRUE(bar.grab().save(dir + "/" + name));
    }

    // Pointer positions of Drag: 5 pixels below the bar, and just above its last row.
    static constexpr int kBelow = -1000;
    // Both values lie far from any coordinate a test passes, so Drag can tell them from a plain y
    // such as 0.
    static constexpr int kAbove = -1001;
};

} // namespace

TEST_F(ToolBarContainerTest, FirstStartShowsTheBasicDefaultBands) {
    CToolBarContainer& bar = StartBar();
    // In order: the main bar, the logo, the Go box, back/forward and the favourites. The web bar's
    // band is 1116.
    EXPECT_EQ(Ids(bar), (std::vector<UINT>{1111, 1112, 1113, 1114, 1115}));
    EXPECT_EQ(Styles(bar), (std::vector<UINT>{0x30, 0x12, 0x31, 0x30, 0x31}));
    // The third and fifth bands carry the row bit, which gives 1 + 2 rows.
    EXPECT_EQ(bar.GetRowCount(), 3);
    EXPECT_FALSE(bar.IsSmallButtons());
    EXPECT_TRUE(bar.m_wndLogo.IsOpen());
    // isVisibleTo asks whether the child would show along with the bar, so the result does not
    // hang on the frame being on screen.
    EXPECT_TRUE(bar.m_wndMainBar.isVisibleTo(&bar));
    EXPECT_FALSE(bar.m_wndWWWBar.isVisibleTo(&bar)) << "the web bar has no band in the basic layout";
    REBARBANDINFO go;
    go.fMask = RBBIM_TEXT | RBBIM_SIZE;
    ASSERT_TRUE(bar.GetBandInfo(2, go));
    EXPECT_EQ(go.lpText, "GO:");
    EXPECT_EQ(go.cx, 2048u);
    EXPECT_EQ(bar.GetLayoutPath(CToolBarContainer::kBasicLayout), root_ / "BIN" / "98BasicBar.Sav");
    Screenshot(bar, "toolbar-labelled.png");
}

TEST_F(ToolBarContainerTest, LayoutFilesRoundTripByteExactly) {
    CToolBarContainer& bar = StartBar();
    // Small buttons: the tool bar's band takes the small button height, the logo 28.
    const DWORD goHeight = static_cast<DWORD>(bar.m_wndGoBox.GetClientHeight());
    // The last record has other colours than the rest, so writing one fixed pair for every band
    // could not reproduce these bytes.
    const std::string small = LayoutBytes(
        5, 1,
        {Record(0x30, 0, 28, 0, 1111), Record(0x12, 40, 28, 40, 1112), Record(0x31, 0, goHeight, 2048, 1113),
         Record(0x30, 88, 25, 88, 1114), Record(0x31, 0, 21, 0, 1115, 0x000000FF, 0x00FFFFFF)});
    const fs::path in = tmp_ / "in.Sav";
    const fs::path out = tmp_ / "out.Sav";
    WriteFile(in, small);
    // With the bar emptied, the bands saved below can only have come from the file.
    bar.RemoveAllBands();
    ASSERT_TRUE(bar.LoadLayout(in, 5));
    EXPECT_TRUE(bar.IsSmallButtons());
    EXPECT_EQ(bar.m_wndMainBar.GetButtonSize(nullptr, nullptr), 28) << "labels hidden";
    EXPECT_EQ(bar.m_wndLogo.GetAnimateCtrl().height(), 28);
    bar.SaveLayout(out, 5);
    EXPECT_EQ(ReadFile(out), small);
    Screenshot(bar, "toolbar-small.png");

    // The defaults, saved and read back, save the same again.
    bar.RemoveAllBands();
    bar.InsertMainBands(0, 1);
    bar.InsertGoBands(-1, -1);
    bar.InsertFavoriteBand(-1);
    bar.SaveLayout(in, 5);
    bar.RemoveAllBands();
    ASSERT_TRUE(bar.LoadLayout(in, 5));
    bar.SaveLayout(out, 5);
    // These bytes have been through one load already. They, and not the first save, are compared
    // with the result of a second load, so loading may adjust the defaults once but must then be
    // stable.
    const std::string once = ReadFile(out);
    bar.RemoveAllBands();
    ASSERT_TRUE(bar.LoadLayout(out, 5));
    bar.SaveLayout(in, 5);
    EXPECT_EQ(ReadFile(in), once);
    EXPECT_EQ(once.size(), 16u + 5 * 56);
}

TEST_F(ToolBarContainerTest, AMalformedLayoutFileGivesTheDefaultBands) {
    CToolBarContainer& bar = StartBar();
    const fs::path file = bar.GetLayoutPath(CToolBarContainer::kServiceLayout);
    // Two records make 16 + 2 * 56 = 128 bytes, so the cut file below has 127 and the header-only
    // one has 12.
    const std::string good =
        LayoutBytes(2, 0, {Record(0x30, 0, 41, 0, 1111), Record(0x12, 40, 38, 40, 1112)});
    const struct {
        const char* what;
        std::string data;
    } cases[] = {
        {"no file", ""},
        {"four records", LayoutBytes(4, 0,
                                     {Record(0x30, 0, 41, 0, 1111), Record(0x12, 40, 38, 40, 1112),
                                      Record(0x31, 0, 21, 0, 1115), Record(0x31, 0, 21, 0, 1115)})},
        {"cut short", good.substr(0, good.size() - 1)},
        {"header only", good.substr(0, 12)},
        {"logo first", LayoutBytes(2, 0, {Record(0x12, 40, 38, 40, 1112), Record(0x30, 0, 41, 0, 1111)})},
        {"unknown band", LayoutBytes(2, 0, {Record(0x30, 0, 41, 0, 1111), Record(0x30, 0, 41, 0, 1117)})},
        {"small flag with a bad band",
         LayoutBytes(2, 1, {Record(0x30, 0, 28, 0, 1111), Record(0x30, 0, 1, 0, 1110)})},
    };
    for (const auto& c : cases) {
        // Removing the file first makes an empty entry mean that no file exists, whatever an
        // earlier switch has saved there.
        fs::remove(file);
        if (!c.data.empty()) {
            WriteFile(file, c.data);
        }
        bar.ShowServiceBar();
        EXPECT_EQ(Ids(bar), (std::vector<UINT>{1111, 1112})) << c.what;
        // The last case sets the small flag ahead of a band that is refused, so the flag must not
        // outlive the failed load.
        EXPECT_FALSE(bar.IsSmallButtons()) << c.what;
        EXPECT_TRUE(bar.isVisible()) << c.what;
        bar.HideServiceBar();
        // Leaving the service bar brings back the five basic bands, so every case starts from the
        // same state.
        EXPECT_EQ(Ids(bar), (std::vector<UINT>{1111, 1112, 1113, 1114, 1115})) << c.what;
    }
    // Sizes beyond any screen are kept within the bar's limits.
    WriteFile(file,
              LayoutBytes(2, 0, {Record(0x30, 0, 41, 0xFFFFFFFF, 1111), Record(0x12, 40, 38, 40, 1112)}));
    bar.ShowServiceBar();
    REBARBANDINFO main;
    main.fMask = RBBIM_SIZE;
    ASSERT_TRUE(bar.GetBandInfo(0, main));
    // The stored width 0xFFFFFFFF comes back as 32767.
    EXPECT_EQ(main.cx, 0x7FFFu);
    // QRect::right() is the last column inside the rectangle. The bar's own last column is width()
    // - 1, so the logo ends one pixel short of the edge.
    EXPECT_EQ(bar.GetRect(1).right(), bar.width() - 2) << "the logo stays in view";
    bar.HideServiceBar();

    // A one-record layout file is never read, whatever it holds.
    WriteFile(tmp_ / "one.Sav", LayoutBytes(1, 0, {Record(0x30, 0, 41, 0, 1111)}));
    // The record itself is the valid first record used above, so only the count of one can be the
    // reason for the refusal.
    EXPECT_FALSE(bar.LoadLayout(tmp_ / "one.Sav", 1));
}

TEST_F(ToolBarContainerTest, SwitchingSavesTheLayoutThatIsLeft) {
    CToolBarContainer& bar = StartBar();
    const fs::path basic = bar.GetLayoutPath(CToolBarContainer::kBasicLayout);
    const fs::path web = bar.GetLayoutPath(CToolBarContainer::kWWWLayout);
    bar.ShowWWWBar();
    EXPECT_EQ(ReadFile(basic).size(), 16u + 5 * 56) << "the basic layout, saved on the way out";
    EXPECT_EQ(Ids(bar), (std::vector<UINT>{1116, 1112, 1113, 1114}));
    EXPECT_TRUE(bar.m_wndWWWBar.isVisibleTo(&bar));
    EXPECT_FALSE(bar.m_wndFavoriteBar.isVisibleTo(&bar));
    bar.HideWWWBar();
    // Four bands make 16 + 4 * 56 = 240 bytes, against 296 for the basic layout.
    EXPECT_EQ(ReadFile(web).size(), 16u + 4 * 56);
    EXPECT_EQ(Ids(bar), (std::vector<UINT>{1111, 1112, 1113, 1114, 1115}));

    bar.ShowIPWWWBar();
    // This layout has no Go band, so back/forward starts the second row in its place.
    EXPECT_EQ(Ids(bar), (std::vector<UINT>{1116, 1112, 1114}));
    EXPECT_EQ(Styles(bar), (std::vector<UINT>{0x30, 0x12, 0x31}));
    bar.HideIPWWWBar();
    bar.ShowService2Bar();
    EXPECT_EQ(Ids(bar), (std::vector<UINT>{1111, 1112, 1113, 1114}));
    bar.HideService2Bar();

    // A changed web layout comes back from its file.
    bar.ShowWWWBar();
    // The drag gives back/forward a row of its own. Finding three rows after leaving and returning
    // shows that the saved file was used.
    Drag(bar, {kBelow});
    EXPECT_EQ(bar.GetRowCount(), 3);
    bar.HideWWWBar();
    bar.ShowWWWBar();
    EXPECT_EQ(bar.GetRowCount(), 3);
    EXPECT_EQ(Styles(bar), (std::vector<UINT>{0x30, 0x12, 0x31, 0x31}));
}

TEST_F(ToolBarContainerTest, DraggingTheLowerEdgeAddsAndRemovesRowsAndSwitchesButtonSizes) {
    CToolBarContainer& bar = StartBar();
    ASSERT_EQ(bar.GetRowCount(), 3);
    // One pixel short of the distance that kBelow uses.
    Drag(bar, {bar.height() + 4});
    EXPECT_EQ(bar.GetRowCount(), 3) << "less than 5 pixels below does nothing";
    Drag(bar, {kBelow});
    EXPECT_EQ(Styles(bar), (std::vector<UINT>{0x30, 0x12, 0x31, 0x31, 0x31})) << "back/forward starts a row";
    Drag(bar, {kBelow});
    EXPECT_EQ(Styles(bar), (std::vector<UINT>{0x30, 0x12, 0x31, 0x31, 0x31}))
        << "neither the logo nor the first band gets a row";

    // Breaks are removed from the end: the favourites join the row above while back/forward keeps
    // its own.
    Drag(bar, {kAbove});
    EXPECT_EQ(Styles(bar), (std::vector<UINT>{0x30, 0x12, 0x31, 0x31, 0x30})) << "one step per move";
    // Two moves in one drag take away the two remaining breaks, leaving a single row with labels
    // still on.
    Drag(bar, {kAbove, kAbove});
    EXPECT_EQ(bar.GetRowCount(), 1);
    EXPECT_FALSE(bar.IsSmallButtons());

    // With one row left there is no break to remove, so moving up switches to the small buttons
    // instead.
    Drag(bar, {0});
    EXPECT_TRUE(bar.IsSmallButtons());
    EXPECT_EQ(bar.m_wndLogo.GetAnimateCtrl().height(), 28);
    EXPECT_EQ(bar.GetRowHeight(0), 28 + 2) << "the band fits the small buttons and logo";

    // Restoring the labels uses up the step, so no row is added by the same move.
    Drag(bar, {kBelow});
    EXPECT_FALSE(bar.IsSmallButtons()) << "down with small buttons brings the labels back first";
    EXPECT_EQ(bar.GetRowCount(), 1);
    EXPECT_EQ(bar.m_wndLogo.GetAnimateCtrl().height(), 38);
}

TEST_F(ToolBarContainerTest, DestroyingTheFrameSavesTheBasicLayoutForTheNextStart) {
    CToolBarContainer& bar = StartBar();
    // Four rows differ from the default three, so the second start can only get them from the
    // saved file.
    Drag(bar, {kBelow});
    ASSERT_EQ(bar.GetRowCount(), 4);
    Stop();
    EXPECT_EQ(ReadFile(root_ / "BIN" / "98BasicBar.Sav").size(), 16u + 5 * 56);
    CToolBarContainer& again = StartBar();
    EXPECT_EQ(again.GetRowCount(), 4);
}

TEST_F(ToolBarContainerTest, ButtonsFollowTheFrameRulesAndReachTheFrame) {
    CToolBarContainer& bar = StartBar();
    // The rule enables everything but one button of the main bar and one of the favourites, which
    // shows that UpdateButtons reaches both bars.
    bar.SetCmdUpdater([](CCmdUI& ui) { ui.Enable(ui.m_nID != 32771 && ui.m_nID != 32793); });
    bar.UpdateButtons();
    EXPECT_FALSE(bar.m_wndMainBar.IsButtonEnabled(32771));
    EXPECT_TRUE(bar.m_wndMainBar.IsButtonEnabled(32774));
    EXPECT_FALSE(bar.m_wndFavoriteBar.IsButtonEnabled(32793));
    EXPECT_EQ(bar.m_wndMainBar.GetOwner(), app_->GetMainFrame()->GetSafeHwnd());
    EXPECT_EQ(bar.m_wndGoBox.objectName(), "32838");

    // Moves over the stop button flip the service manager's flag; a move elsewhere clears it. The
    // connect command at start-up left the bar disabled.
    bar.m_wndPrevNextBar.setEnabled(true);
    QRect stop;
    ASSERT_TRUE(bar.m_wndPrevNextBar.GetItemRect(2, &stop));
    // No button is held, so these moves are hovering and not a drag.
    const auto move = [&](QPoint at) {
        QMouseEvent event(QEvent::MouseMove, at, bar.m_wndPrevNextBar.mapToGlobal(at), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&bar.m_wndPrevNextBar, &event);
    };
    move(stop.center());
    EXPECT_TRUE(g_pServiceManager->m_bStopHover);
    move(stop.center());
    EXPECT_FALSE(g_pServiceManager->m_bStopHover);
    // Sets the flag again, so that the move to the first button has something to clear.
    move(stop.center());
    move(QPoint(1, 1));
    EXPECT_FALSE(g_pServiceManager->m_bStopHover);
}
