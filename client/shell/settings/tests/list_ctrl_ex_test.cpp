// list_ctrl_ex_test.cpp: the extended list's two ways of being made, its rows as it draws them
// (grabbed), its geometry, the owner notification and Alt+click label editing.
#include "client/shell/settings/list_ctrl_ex.h"
#include "client/shell/settings/tests/settings_fixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The colours all differ, so one sampled pixel tells whether it shows a row's text background, the
// empty list area or something drawn over them.
const QColor kTextBk(255, 255, 200);
const QColor kBk(200, 230, 255);
const QColor kText(0, 0, 128);

// A 300-pixel list with two 60-pixel columns and three rows beside an edit that can take the focus.
class ListTest : public ::testing::Test {
protected:
    // Builds the list with the style a test asks for, fills it and shows the window. The second
    // column holds 0, 10 and 20. Both widgets are children of window_, which deletes them unless a
    // test does so first.
    void Make(DWORD style) {
        window_.resize(320, 240);
        list_ = CListCtrlEx::Create(style, QRect(0, 0, 300, 150), &window_, 1000);
        other_ = new QLineEdit(&window_);
        other_->setGeometry(0, 160, 100, 24);
        list_->InsertColumn(0, "Name", LVCFMT_LEFT, 60);
        list_->InsertColumn(1, "Size", LVCFMT_RIGHT, 60);
        for (int i = 0; i < 3; ++i) {
            const int item = list_->InsertItem(i, "row" + std::to_string(i));
            list_->SetItemText(item, 1, std::to_string(i * 10));
        }
        list_->SetTextBkColor(kTextBk);
        list_->SetBkColor(kBk);
        list_->SetTextColor(kText);
        // The window has to be active, because the tests move the focus and compare pixels with
        // the palette's active highlight colour.
        ASSERT_TRUE(ShowActive(window_));
    }

    // Takes the row's middle for y and leaves x to the caller, so a point can lie beyond the
    // columns, which end at x = 120.
    QPoint RowPoint(int item, int x) const {
        const QRect cell = list_->GetCellRect(item, 0);
        return QPoint(x, cell.center().y());
    }

    // Grabs the viewport rather than the list, so the header is left out and the point is in the
    // same coordinates as GetCellRect.
    QColor PixelAt(const QPoint& point) const {
        return list_->viewport()->grab().toImage().pixelColor(point);
    }

    QColor Highlight() const { return list_->palette().color(QPalette::Active, QPalette::Highlight); }

    QWidget window_;
    CListCtrlEx* list_ = nullptr;
    QLineEdit* other_ = nullptr;
};

} // namespace

TEST(ListCtrlEx, CreatedListDrawsItselfAndTemplateListKeepsItsStyle) {
    QWidget parent;
    // Create replaces the view asked for: small icons become an owner-drawn report, while the
    // selection flag is kept. The constructor below takes its style as given.
    CListCtrlEx* created =
        CListCtrlEx::Create(LVS_SMALLICON | LVS_SHOWSELALWAYS, QRect(0, 0, 100, 100), &parent, 1000);
    EXPECT_EQ(created->GetStyle(), LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS);
    EXPECT_TRUE(created->IsOwnerDrawnReport());
    EXPECT_EQ(created->objectName(), "1000");

    // Declared after its parent, this list is destroyed first and leaves the parent's children, so
    // it is not deleted twice.
    CListCtrlEx fromTemplate(&parent, 1001, LVS_REPORT | LVS_SINGLESEL);
    EXPECT_EQ(fromTemplate.GetStyle(), LVS_REPORT | LVS_SINGLESEL);
    EXPECT_FALSE(fromTemplate.IsOwnerDrawnReport());
    EXPECT_EQ(fromTemplate.selectionMode(), QAbstractItemView::SingleSelection);
}

TEST_F(ListTest, SelectedRowIsHighlightedToTheRightEdgeOnlyWhileItShouldShow) {
    struct Case {
        const char* name;
        DWORD style;
        bool listFocused;
        bool highlighted;
    };
    const Case cases[] = {
        {"focused", 0, true, true},
        {"focus elsewhere", 0, false, false},
        {"focus elsewhere, selection shown always", LVS_SHOWSELALWAYS, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a list with another style, so the previous pair is removed first. On the
        // first pass both pointers are null and delete does nothing.
        delete list_;
        delete other_;
        Make(c.style);
        // The second argument holds the new bits and the third the mask of bits to change, so
        // other state bits stay as they are.
        list_->SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        (c.listFocused ? static_cast<QWidget*>(list_) : other_)->setFocus();
        QApplication::processEvents();
        // If the focus did not go where the case wants it, the colours below would prove nothing.
        ASSERT_EQ(list_->hasFocus(), c.listFocused);

        // Well right of the two columns: the highlight reaches the edge, other rows keep the text
        // background, and below the rows lies the list's background.
        EXPECT_EQ(PixelAt(RowPoint(1, 250)), c.highlighted ? Highlight() : kTextBk);
        EXPECT_EQ(PixelAt(RowPoint(0, 250)), kTextBk);
        EXPECT_EQ(PixelAt(QPoint(250, list_->GetCellRect(2, 0).bottom() + 10)), kBk);
    }
}

TEST_F(ListTest, DropHighlightedRowIsHighlightedWithoutSelection) {
    Make(0);
    list_->SetItemState(2, LVIS_DROPHILITED, LVIS_DROPHILITED);
    // With style 0 a selection is not drawn without the focus, so taking the focus away leaves the
    // drop state as the only source of a highlight.
    other_->setFocus();
    QApplication::processEvents();
    // The mask asks for every state bit, so equality also shows that the row is neither selected
    // nor focused.
    EXPECT_EQ(list_->GetItemState(2, ~0u), LVIS_DROPHILITED);
    EXPECT_EQ(PixelAt(RowPoint(2, 250)), Highlight());
}

TEST_F(ListTest, ImagesSitBeforeTheLabelAndFadeWhenHighlighted) {
    Make(0);
    QPixmap state(8, 8);
    state.fill(Qt::green);
    QPixmap icon(12, 12);
    icon.fill(Qt::red);
    list_->SetImageList({state}, LVSIL_STATE);
    list_->SetImageList({icon}, LVSIL_SMALL);
    const int item = list_->InsertItem(3, "pictured", 0);
    // State images count from 1 in the mask, with 0 for none, so 1 picks the first picture of the
    // list. The small image passed to InsertItem counts from 0.
    list_->SetItemState(item, INDEXTOSTATEIMAGEMASK(1), LVIS_STATEIMAGEMASK);
    const QPoint top = list_->GetCellRect(item, 0).topLeft();
    // The state image covers x 0 to 7 of the cell and the icon follows from 8 to 19, so the probes
    // at 2 and 10 lie two pixels inside each.
    EXPECT_EQ(PixelAt(top + QPoint(2, 2)), QColor(Qt::green));
    EXPECT_EQ(PixelAt(top + QPoint(8 + 2, 2)), QColor(Qt::red));
    EXPECT_EQ(PixelAt(top + QPoint(250, 2)), kTextBk) << "the highlight starts after the images";

    list_->setFocus();
    list_->SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
    // The highlight is blended over the icon: no longer pure red, yet red still outweighs green.
    const QColor faded = PixelAt(top + QPoint(8 + 2, 2));
    EXPECT_NE(faded, QColor(Qt::red));
    EXPECT_GT(faded.red(), faded.green());
    EXPECT_EQ(PixelAt(top + QPoint(2, 2)), QColor(Qt::green)) << "the state image is left of the highlight";
}

TEST_F(ListTest, RightAlignedTextEndsTwoBlanksBeforeTheColumnEdge) {
    Make(0);
    list_->SetItemText(1, 1, "88888");
    const QImage image = list_->viewport()->grab().toImage();
    const QRect cell = list_->GetCellRect(1, 1);
    // Finds the rightmost column of the cell holding a pixel that is not background. The row is
    // unselected, so only the text can differ.
    int inkRight = -1;
    for (int x = cell.left(); x <= cell.right(); ++x) {
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            if (image.pixelColor(x, y) != kTextBk) {
                inkRight = x;
            }
        }
    }
    // With a blank 4 pixels wide, the offset is 8 and the text ends at 60 + 60 - 8 = 112. The last
    // ink must then lie from 109 to 111, which allows for the empty space at the side of the last
    // glyph.
    const int offset = 2 * QFontMetrics(list_->font()).horizontalAdvance(QLatin1Char(' '));
    const int textRight = cell.left() + cell.width() - offset;
    EXPECT_LT(inkRight, textRight);
    EXPECT_GE(inkRight, textRight - 3);
}

TEST_F(ListTest, CellsAreFoundByPointAndCutAtTheClientEdge) {
    Make(0);
    int col = -1;
    EXPECT_EQ(list_->HitTestEx(RowPoint(2, 70), &col), 2);
    EXPECT_EQ(col, 1);
    // x = 200 is past the columns' end at 120. The miss also resets col, which still held 1 from
    // the hit before.
    EXPECT_EQ(list_->HitTestEx(RowPoint(2, 200), &col), -1) << "right of the last column";
    EXPECT_EQ(col, -1);

    const QRect cell = list_->GetCellRect(1, 1);
    EXPECT_EQ(cell.left(), 60);
    EXPECT_EQ(cell.width(), 60);
    list_->header()->resizeSection(1, 1000);
    // Unclipped, the widened column would run to x = 1059. The cell stops at the viewport's last
    // pixel, which is width - 1 because QRect::right() is inclusive.
    EXPECT_EQ(list_->GetCellRect(1, 1).right(), list_->viewport()->width() - 1);
    // There are only columns 0 and 1, so column 2 gives a null rectangle.
    EXPECT_TRUE(list_->GetCellRect(1, 2).isNull());
}

TEST_F(ListTest, OwnerHearsOfEveryKeyAndClick) {
    Make(0);
    list_->setFocus();
    QSignalSpy spy(list_, &CListCtrlEx::OwnerNotify);
    QTest::keyClick(list_, Qt::Key_Down);
    QTest::mouseClick(list_->viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(2, 20));
    // Each action is a press and a release but counts once, which makes two notifications in all.
    ASSERT_EQ(spy.count(), 2);
    for (const QList<QVariant>& args : spy) {
        const auto header = args.at(0).value<CListCtrlEx::NotifyHeader>();
        EXPECT_EQ(header.hwndFrom, list_);
        EXPECT_EQ(header.idFrom, 1000u);
        EXPECT_EQ(header.code, 4096u);
    }
    EXPECT_EQ(list_->GetNextItem(-1, LVNI_SELECTED), 2);
}

TEST_F(ListTest, AltClickEditsTheLabelAndTheOwnerDecidesOnTheText) {
    Make(0);
    // The focus starts on the other edit, so that the check below shows the Alt press itself
    // bringing it to the list.
    other_->setFocus();
    QSignalSpy notified(list_, &CListCtrlEx::OwnerNotify);
    QSignalSpy ended(list_, &CListCtrlEx::EndLabelEdit);
    QTest::mousePress(list_->viewport(), Qt::LeftButton, Qt::AltModifier, RowPoint(1, 80));
    EXPECT_TRUE(list_->hasFocus());
    EXPECT_EQ(notified.count(), 0);
    EXPECT_EQ(list_->GetNextItem(-1, LVNI_SELECTED), -1) << "Alt+click selects nothing";
    // Events are run before the editor is looked for, so an editor opened through the event queue
    // is found too.
    QApplication::processEvents();
    auto* editor = list_->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "row1");

    editor->setText("renamed");
    // Return ends the editing, and the signal carries the row and the new text. The list does not
    // store the text itself; that is left to whoever handles the signal.
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended.at(0).at(0).toInt(), 1);
    EXPECT_EQ(ended.at(0).at(1).value<std::string>(), "renamed");
    EXPECT_EQ(list_->GetItemText(1, 0), "row1") << "unchanged until the owner sets it";
}
