// sortlistctrl_test.cpp: the report list driven headless through its methods, keys, mouse and
// posted messages: rows from host records, sorting by title clicks, hit colours as drawn, the
// end-of-list and right-click signals on the test clock, the keys, the text search with its find
// dialog, and the hover tip.
#include "listwnd/historycombobox.h"
#include "listwnd/hovertipwnd.h"
#include "listwnd/keywordfinddlg.h"
#include "listwnd/listwnd_messages.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd_fixture.h"
#include "platform/core/clock.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QCursor>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <memory>

using namespace listwnd_test;

namespace {

constexpr UINT kListId = 110;
// "번호" (number), "제목" (title), "조회" (reads), "가", "나", "다"
const std::string kNumber = "\xB9\xF8\xC8\xA3", kTitle = "\xC1\xA6\xB8\xF1", kReads = "\xC1\xB6\xC8\xB8";
const std::string kGa = "\xB0\xA1", kNa = "\xB3\xAA", kDa = "\xB4\xD9";
const std::string kUp = "\xA1\xE3", kDown = "\xA1\xE5";
// "문서 검색이 끝났습니다." (the search reached the end)
const std::string kSearchEnded =
    "\xB9\xAE\xBC\xAD \xB0\xCB\xBB\xF6\xC0\xCC \xB3\xA1\xB3\xB5\xBD\xC0\xB4\xCF\xB4\xD9.";
// A long Korean title: "한글 제목이 아주 길어서 칸에 다 들어가지 않습니다"
const std::string kLongTitle =
    "\xC7\xD1\xB1\xDB \xC1\xA6\xB8\xF1\xC0\xCC \xBE\xC6\xC1\xD6 \xB1\xE6\xBE\xEE\xBC\xAD "
    "\xC4\xAD\xBF\xA1 \xB4\xD9 \xB5\xE9\xBE\xEE\xB0\xA1\xC1\xF6 \xBE\xCA\xBD\xC0\xB4\xCF\xB4\xD9";

class SortList : public ::testing::Test {
protected:
    void SetUp() override {
        clock_ = std::make_unique<platform::TestClock>();
        list_ = new CSortListCtrl;
        ASSERT_TRUE(list_->Create(&owner_, kListId, LVS_SHOWSELALWAYS, nullptr));
        list_->setGeometry(0, 0, 600, 300);
        list_->InsertColumn(0, listwnd::LVCFMT_LEFT, kNumber, 60);
        list_->InsertColumn(1, listwnd::LVCFMT_LEFT, kTitle, 200);
        list_->InsertColumn(2, listwnd::LVCFMT_RIGHT, kReads, 60);
        owner_.show();
    }
    void TearDown() override {
        delete list_;
        clock_.reset();
    }

    void AddRows(const std::vector<std::string>& records) {
        for (const std::string& record : records) {
            list_->SetRow(list_->GetItemCount(), record, 0);
        }
    }
    std::vector<std::string> Column(int column) const {
        std::vector<std::string> cells;
        for (int row = 0; row < list_->GetItemCount(); ++row) {
            cells.push_back(list_->GetCellText(row, column));
        }
        return cells;
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(list_, &press);
    }
    void Mouse(QEvent::Type type, Qt::MouseButton button, QPoint pos) {
        QWidget* target = list_->viewport();
        QMouseEvent event(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    void Move(QPoint pos) {
        QCursor::setPos(list_->viewport()->mapToGlobal(pos));
        QMouseEvent event(QEvent::MouseMove, QPointF(pos), QPointF(list_->viewport()->mapToGlobal(pos)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list_->viewport(), &event);
    }
    QPoint CellCentre(int row, int column) const {
        return list_->visualRect(list_->Model().index(row, column)).center();
    }

    std::unique_ptr<platform::TestClock> clock_;
    OwnerWindow owner_;
    CSortListCtrl* list_ = nullptr;
};

TEST_F(SortList, RecordsBecomeCellsWhateverTheirShape) {
    EXPECT_EQ(list_->SetRow(0, "1|" + kGa + "|10|extra|more|", 0), 0); // extra cells ignored
    EXPECT_EQ(list_->SetRow(1, "2|", 0), 1);                           // missing cells empty
    EXPECT_EQ(list_->SetRow(7, "3|\xB0|", 0), 2);                      // beyond the end: appended
    EXPECT_EQ(list_->SetRow(-1, "4|", 0), -1);
    EXPECT_EQ(list_->SetRow(0, "", 0), 0); // no cells: the row stays
    EXPECT_EQ(list_->GetItemCount(), 3);
    EXPECT_EQ(list_->GetRowText(0, TRUE), "1|" + kGa + "|10|");
    EXPECT_EQ(list_->GetRowText(1, FALSE), "2   ");
    EXPECT_EQ(list_->GetCellText(2, 1), "\xB0"); // a lone lead byte stays as it came
    EXPECT_EQ(list_->GetCellText(5, 0), "");
    EXPECT_EQ(list_->GetCellText(0, 3), "");
    EXPECT_FALSE(list_->SetCell(9, 1, "x", 0));
    EXPECT_EQ(list_->InsertColumn(-1, 0, "x", 10), -1);
    EXPECT_EQ(list_->GetColumnCount(), 3);
    list_->ForgetColumn();
    EXPECT_EQ(list_->GetColumnCount(), 2);
    // Replacing row 0 keeps the cells the record does not bring.
    list_->SetRow(0, "9|", 0);
    EXPECT_EQ(list_->GetRowText(0, TRUE), "9|" + kGa + "|10|");
}

TEST_F(SortList, TitleClicksSortWithAnArrowThatMovesBetweenColumns) {
    AddRows({"1|" + kNa + "|5|", "2|" + kDa + "|x|", "3|" + kGa + "|12|"});
    list_->SelectRow(2, TRUE); // "가", last selected
    list_->header()->sectionClicked(1);
    EXPECT_EQ(Column(1), (std::vector<std::string>{kGa, kNa, kDa}));
    EXPECT_EQ(list_->GetColumnText(1), kUp + kTitle);
    EXPECT_EQ(list_->GetFirstSelected(), 0); // the selected row followed its row
    EXPECT_EQ(list_->GetLastSelected(), 0);
    list_->SortByColumn(1);
    EXPECT_EQ(Column(1), (std::vector<std::string>{kDa, kNa, kGa}));
    EXPECT_EQ(list_->GetColumnText(1), kDown + kTitle);
    // A numeric column starts descending; the title column loses its arrow.
    list_->SortByColumn(2);
    EXPECT_EQ(Column(2), (std::vector<std::string>{"12", "5", "x"}));
    EXPECT_EQ(list_->GetColumnText(2), kDown + kReads);
    EXPECT_EQ(list_->GetColumnText(1), kTitle);
    list_->ClearSortMark();
    EXPECT_EQ(list_->GetColumnText(2), kReads);
    EXPECT_EQ(list_->SortedColumn(), -1);
}

TEST_F(SortList, EqualTextsComeOutByTheTextOfTheirFormerRowNumbers) {
    std::vector<std::string> records;
    for (int i = 0; i < 11; ++i) {
        records.push_back(std::to_string(i) + "|" + (i == 9 || i == 10 ? kGa : kNa) + "|0|");
    }
    AddRows(records);
    list_->SortByColumn(1);
    EXPECT_EQ(list_->GetCellText(0, 0), "10");
    EXPECT_EQ(list_->GetCellText(1, 0), "9");
}

// Whether the title cell of a row shows pixels of (nearly, for the glyphs' smoothed edges) the colour.
bool CellShows(CSortListCtrl* list, int row, QColor color) {
    const auto near = [&](QColor c) {
        return std::abs(c.red() - color.red()) < 70 && std::abs(c.green() - color.green()) < 70 &&
               std::abs(c.blue() - color.blue()) < 70;
    };
    const QImage image = list->viewport()->grab().toImage();
    const QRect cell = list->visualRect(list->Model().index(row, 1));
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            if (near(image.pixelColor(x, y))) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(SortList, ReadCountsColourTheTitleButNotOnASelectedRow) {
    AddRows({"1|" + kLongTitle + "|2999|", "2|" + kLongTitle + "|3000|", "3|" + kLongTitle + "|5000|",
             "4|" + kLongTitle + "|10000|"});
    list_->SetHitValueColumn(2);
    list_->SetHitColoredColumn(1);
    const QColor red(255, 0, 0), magenta(255, 0, 255), blue(0, 0, 255);
    EXPECT_FALSE(list_->HitColor(0).isValid());
    EXPECT_EQ(list_->HitColor(1), blue);
    EXPECT_EQ(list_->HitColor(2), magenta);
    EXPECT_EQ(list_->HitColor(3), red);
    EXPECT_TRUE(CellShows(list_, 3, red));
    EXPECT_TRUE(CellShows(list_, 1, blue));
    EXPECT_FALSE(CellShows(list_, 0, blue));
    list_->SelectRow(3, TRUE);
    EXPECT_FALSE(CellShows(list_, 3, red));
    const int thresholds[] = {15000, 10000, 5000};
    list_->SetHitThresholds(thresholds, 3);
    EXPECT_EQ(list_->HitColor(3), magenta);
    SaveScreenshot(&owner_, "sortlist");
}

TEST_F(SortList, SecondDownAtTheLastRowAsksForMoreRows) {
    AddRows({"1|a|", "2|b|"});
    list_->SelectRow(1, TRUE);
    Key(Qt::Key_Down);
    Pump();
    EXPECT_TRUE(owner_.Of(WM_NEEDMOREROWS).empty());
    Key(Qt::Key_Up);
    list_->SelectRow(1, TRUE);
    Key(Qt::Key_Down); // the Up started the count again
    Pump();
    EXPECT_TRUE(owner_.Of(WM_NEEDMOREROWS).empty());
    Key(Qt::Key_Down);
    Pump();
    EXPECT_EQ(owner_.Of(WM_NEEDMOREROWS), (std::vector<Posted>{{WM_NEEDMOREROWS, kListId, 0}}));
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    Pump();
    EXPECT_EQ(owner_.Of(WM_NEEDMOREROWS).size(), 1u);
    // The scroll bar's line-down arrow, pressed where the list no longer moves.
    AddRows(std::vector<std::string>(40, "9|z|"));
    list_->doItemsLayout();
    QScrollBar* bar = list_->verticalScrollBar();
    bar->setValue(bar->maximum() - 1);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); // moves to the end
    Pump();
    EXPECT_EQ(owner_.Of(WM_NEEDMOREROWS).size(), 1u);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); // moves no more
    Pump();
    EXPECT_EQ(owner_.Of(WM_NEEDMOREROWS).size(), 2u);
}

TEST_F(SortList, KeysReachTheOwner) {
    Key(Qt::Key_Escape);
    Key(Qt::Key_L, Qt::AltModifier);
    Key(Qt::Key_C, Qt::AltModifier);
    Pump();
    EXPECT_EQ(owner_.posted, (std::vector<Posted>{{WM_VIEWESCAPE, kListId, 0},
                                                  {WM_COMMAND, ID_CAPTURE_START, 0},
                                                  {WM_COMMAND, ID_CAPTURE_STOP, 0}}));
    Key(Qt::Key_F, Qt::ControlModifier);
    Pump();
    ASSERT_NE(list_->FindDialog(), nullptr);
    list_->PostMessage(WM_FINDCOMMAND, 2, 2);
    Pump();
    EXPECT_EQ(list_->FindDialog(), nullptr);
}

TEST_F(SortList, OneRightClickIsReportedAfterTheDoubleClickTimeTwoAreNot) {
    AddRows({"1|a|"});
    const QPoint at = CellCentre(0, 1);
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, at);
    clock_->Advance(399);
    Pump();
    EXPECT_TRUE(owner_.Of(WM_VIEWRCLICK).empty());
    clock_->Advance(1);
    Pump();
    EXPECT_EQ(owner_.Of(WM_VIEWRCLICK), (std::vector<Posted>{{WM_VIEWRCLICK, kListId, 0}}));
    clock_->Advance(2000); // later ticks find nothing pending
    Mouse(QEvent::MouseButtonPress, Qt::RightButton, at);
    Mouse(QEvent::MouseButtonRelease, Qt::RightButton, at);
    Mouse(QEvent::MouseButtonDblClick, Qt::RightButton, at);
    clock_->Advance(1000);
    Pump();
    EXPECT_EQ(owner_.Of(WM_VIEWRCLICK).size(), 1u);
}

TEST(SortListDoubleClickTime, ComesFromTheRegistryOrIs400) {
    const struct {
        const char* value; // null: missing
        DWORD fires;
    } cases[] = {{nullptr, 400}, {"250", 250}, {"garbage", 400}, {"-5", 400}, {"0", 400}};
    for (const auto& c : cases) {
        ScopedRegistry registry;
        if (c.value) {
            registry.SetString("Control Panel\\Mouse", "DoubleClickSpeed", c.value);
        }
        platform::TestClock clock;
        OwnerWindow owner;
        auto* list = new CSortListCtrl;
        list->Create(&owner, 7, 0, nullptr);
        list->InsertColumn(0, 0, "a", 50);
        list->SetRow(0, "x|", 0);
        owner.show();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &press);
        clock.Advance(c.fires - 1);
        Pump();
        EXPECT_TRUE(owner.Of(WM_VIEWRCLICK).empty()) << (c.value ? c.value : "missing");
        clock.Advance(1);
        Pump();
        EXPECT_EQ(owner.Of(WM_VIEWRCLICK).size(), 1u) << (c.value ? c.value : "missing");
        delete list;
    }
}

TEST_F(SortList, FindNextWalksDownShowsTheEndAndRestartsOnANewText) {
    AddRows({"1|apple|", "2|Banana|", "3|apple pie|", "4|cherry|", "5|APPLE|"});
    platform::PromptRecorder prompts;
    list_->OnFindCommand(1, 1);
    CKeywordFindDlg* dialog = list_->FindDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->HistoryBox()->SetText("apple");
    std::vector<int> selected;
    for (int i = 0; i < 4; ++i) {
        list_->OnFindCommand(1, 2);
        selected.push_back(list_->GetFirstSelected());
    }
    // Case is ignored: rows 0, 2, 4; row 4 is the last row, so the end message comes with it.
    EXPECT_EQ(selected, (std::vector<int>{0, 2, 4, 0}));
    ASSERT_EQ(prompts.Texts(), (std::vector<std::string>{kSearchEnded}));
    EXPECT_EQ(prompts.Shown()[0].type, platform::MB_OK | platform::MB_ICONINFORMATION);
    // A new text starts at the top again; a text nowhere selects nothing new.
    list_->OnFindCommand(1, 2); // now at row 2
    dialog->HistoryBox()->SetText("cherry");
    list_->OnFindCommand(1, 2);
    EXPECT_EQ(list_->GetFirstSelected(), 3);
    dialog->HistoryBox()->SetText("nowhere");
    list_->OnFindCommand(1, 2);
    EXPECT_EQ(list_->GetFirstSelected(), 3);
    EXPECT_EQ(prompts.Shown().size(), 2u);
    // Match case: only "APPLE".
    dialog->findChild<QWidget*>(QString::number(CKeywordFindDlg::IDC_MATCH_CASE))
        ->setProperty("checked", true);
    dialog->HistoryBox()->SetText("APPLE");
    list_->OnFindCommand(1, 2);
    EXPECT_EQ(list_->GetFirstSelected(), 4);
}

TEST_F(SortList, TipShowsAClippedCellWholeAndHandsClicksBack) {
    list_->InsertColumn(3, listwnd::LVCFMT_LEFT, "x", 60); // the last column takes the rest of the width
    AddRows({"1|" + kLongTitle + "|" + std::string(30, '7') + "|", "2|" + kGa + "|1|"});
    CHoverTipWnd* tip = list_->HoverTip();
    // A cell that fits: no tip.
    Move(CellCentre(1, 1));
    EXPECT_FALSE(tip->isVisible());
    EXPECT_EQ(list_->TipRow(), -1);
    // The clipped title: the tip holds it whole, over the cell's text.
    const QPoint title = CellCentre(0, 1);
    Move(title);
    ASSERT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->Text(), kLongTitle);
    const QRect cell = list_->visualRect(list_->Model().index(0, 1));
    EXPECT_EQ(tip->geometry().left(), list_->viewport()->mapToGlobal(QPoint(cell.left() + 5, 0)).x());
    EXPECT_EQ(tip->geometry().top(), list_->viewport()->mapToGlobal(cell.topLeft()).y());
    EXPECT_GT(tip->width(), cell.width());
    SaveScreenshot(tip, "hovertip");
    // Moving within the row keeps it hidden once hidden.
    Move(title + QPoint(3, 0));
    EXPECT_FALSE(tip->isVisible());
    // A right-aligned column's tip ends 4 pixels left of the column's right edge (then its own 10 more).
    Move(CellCentre(1, 0)); // another row, whose cell fits
    Move(CellCentre(0, 2));
    ASSERT_TRUE(tip->isVisible());
    const QRect reads = list_->visualRect(list_->Model().index(0, 2));
    const int right = list_->viewport()->mapToGlobal(QPoint(reads.right() + 1, 0)).x();
    EXPECT_EQ(tip->geometry().left() + tip->width() - 10, right - 4);
    // The cursor leaves the tip: it is gone within 200 ms.
    QCursor::setPos(QPoint(5000, 5000));
    clock_->Advance(200);
    EXPECT_FALSE(tip->isVisible());
    // A click on the tip selects the row under it.
    Move(CellCentre(1, 0));
    Move(title);
    ASSERT_TRUE(tip->isVisible());
    const QPoint onTip(tip->width() / 2, tip->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(onTip), QPointF(tip->mapToGlobal(onTip)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tip, &press);
    EXPECT_FALSE(tip->isVisible());
    Pump();
    EXPECT_EQ(list_->GetFirstSelected(), 0);
    // A second press on the tip reaches the list as a double click.
    int doubleClicks = 0;
    QObject::connect(list_, &QAbstractItemView::doubleClicked, [&] { ++doubleClicks; });
    QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(onTip), QPointF(tip->mapToGlobal(onTip)),
                       Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tip, &second);
    Pump();
    EXPECT_EQ(doubleClicks, 1);
}

TEST(HoverTip, RefusesAnOwnerThatIsNoWindow) {
    CHoverTipWnd tip;
    QWidget plain;
    EXPECT_FALSE(tip.Create(nullptr, 0, nullptr, QColor(), QColor()));
    EXPECT_FALSE(tip.Create(&plain, 0, nullptr, QColor(), QColor()));
}

TEST_F(SortList, ImageListMustComeFirst) {
    platform::PromptRecorder prompts;
    list_->SetImageList(16, 15);
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown()[0].text, "CreateImageList \xC7\xD4\xBC\xF6\xB8\xA6 \xB8\xD5\xC0\xFA "
                                       "\xBD\xC7\xC7\xE0\xC7\xD8\xBE\xDF \xC7\xD5\xB4\xCF\xB4\xD9.");
    QPixmap strip(32, 15);
    strip.fill(Qt::green);
    EXPECT_TRUE(list_->CreateImageList(strip, 16, 1, QColor(Qt::white), TRUE));
    list_->SetImageList(16, 15);
    EXPECT_EQ(prompts.Shown().size(), 1u);
    AddRows({"1|" + kGa + "|"});
    list_->SetItemImage(0, 0, 1);
    EXPECT_EQ(list_->GetItemImage(0), 1);
    EXPECT_FALSE(list_->SetItemImage(0, 1, 0));
}

} // namespace
