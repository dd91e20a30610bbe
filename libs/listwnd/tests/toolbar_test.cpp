// toolbar_test.cpp: the tool bar (buttons, separators, tips only when there is one for every
// button, the right double click, AddButtons before Create) and the board selector's fixed-width
// rows, header and placement.
#include "listwnd/headercombobox.h"
#include "listwnd/listwnd_messages.h"
#include "listwnd/svctoolbarctrl.h"
#include "listwnd_fixture.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/text/cp949.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace listwnd_test;

namespace {

// "읽기", "쓰기", "찾기" (read, write, find)
const std::vector<std::string> kLabels = {"\xC0\xD0\xB1\xE2", "\xBE\xB2\xB1\xE2", "\xC3\xA3\xB1\xE2"};
// "작은 툴바로" (to the small tool bar)
const std::string kSmall = "\xC0\xDB\xC0\xBA \xC5\xF8\xB9\xD9\xB7\xCE";

// Paints the button images side by side in one pixmap, 16 by 15 pixels each, so three buttons need
// a strip 48 pixels wide. The hue advances by 60 degrees per image to tell them apart in a
// screenshot; since a hue must stay below 360, count can be 6 at most.
QPixmap Strip(int count) {
    QPixmap strip(16 * count, 15);
    strip.fill(Qt::lightGray);
    QPainter painter(&strip);
    for (int i = 0; i < count; ++i) {
        painter.fillRect(16 * i + 3, 3, 10, 9, QColor::fromHsv(i * 60, 200, 200));
    }
    return strip;
}

TEST(ToolBar, AddButtonsBeforeCreateShowsItsMessageAndAddsNothing) {
    platform::PromptRecorder prompts;
    CSvcToolBarCtrl bar;
    EXPECT_FALSE(bar.AddButtons(3, Strip(3), &kLabels, {}));
    // Stops the test here if no prompt was shown, since the lines below index the first one.
    ASSERT_EQ(prompts.Shown().size(), 1u);
    EXPECT_EQ(prompts.Shown()[0].text, "CreatEx\xB3\xAA Create\xC7\xD4\xBC\xF6\xB8\xA6 \xB8\xD5\xC0\xFA "
                                       "\xBD\xC7\xC7\xE0\xC7\xD8\xBE\xDF \xC7\xD5\xB4\xCF\xB4\xD9.");
    EXPECT_EQ(prompts.Shown()[0].caption, "\xBE\xC8\xB3\xBB");
    EXPECT_TRUE(bar.Layout().empty());
}

TEST(ToolBar, ButtonsSendTheirCommandsWithSeparatorsWhereListed) {
    OwnerWindow owner;
    auto* bar = new CSvcToolBarCtrl;
    ASSERT_TRUE(bar->Create(&owner, 150, 0));
    // A null strip is refused even though the count and the labels are usable.
    EXPECT_FALSE(bar->AddButtons(3, QPixmap(), &kLabels, {}));
    // Each entry is the zero-based index of the button that a separator follows: 0 puts one behind
    // 151, 2 puts one behind 153, and 7 matches no button and adds nothing. Commands count up from
    // the bar's id plus one, so id 150 gives 151 to 153, and Layout() shows a separator as 0.
    ASSERT_TRUE(bar->AddButtons(3, Strip(3), &kLabels, {0, 2, 7}));
    EXPECT_EQ(bar->Layout(), (std::vector<int>{151, 0, 152, 153, 0}));
    // A second call replaces the buttons.
    ASSERT_TRUE(bar->AddButtons(3, Strip(3), &kLabels, {1}));
    EXPECT_EQ(bar->Layout(), (std::vector<int>{151, 152, 0, 153}));
    bar->setGeometry(0, 0, 400, 50);
    owner.show();
    SaveScreenshot(bar, "toolbar");
    // The action list counts separators too: in 151, 152, 0, 153 the third button is at index 3.
    bar->actions()[3]->trigger();
    Pump();
    EXPECT_EQ(owner.posted, (std::vector<Posted>{{WM_COMMAND, 153, 0}}));
    // A right double click asks for the other tool bar size.
    owner.posted.clear();
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(390, 10), QPointF(390, 10), Qt::RightButton,
                    Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &dbl);
    Pump();
    EXPECT_EQ(owner.posted, (std::vector<Posted>{{WM_COMMAND, ID_TOOLBAR_SWITCH, 0}}));
}

TEST(ToolBar, TipsOnlyWhenEveryButtonHasOneCutAtACharacter) {
    OwnerWindow owner;
    auto* bar = new CSvcToolBarCtrl;
    bar->Create(&owner, 250, 0);
    bar->AddButtons(3, Strip(3), nullptr, {});
    std::string tip;
    // Two tips for three buttons: none of them is used, not even for the first button.
    bar->SetTips({kSmall, kSmall});
    EXPECT_FALSE(bar->GetTipText(251, tip));
    // The single-byte "A" shifts the two-byte characters to odd offsets, 1 + 50 * 2 = 101 bytes in
    // all. A plain cut at 80 bytes would split a character, so the expected length is 1 + 39 * 2 =
    // 79.
    std::string longTip = "A";
    for (int i = 0; i < 50; ++i) {
        longTip += "\xB0\xA1"; // "가"
    }
    bar->SetTips({kSmall, "x", longTip});
    ASSERT_TRUE(bar->GetTipText(251, tip));
    EXPECT_EQ(tip, kSmall);
    ASSERT_TRUE(bar->GetTipText(253, tip));
    EXPECT_EQ(tip.size(), 79u); // "A" and 39 whole characters
    // With bar id 250 the buttons are 251 to 253; the bar's own id and the one behind the last
    // button have no tip.
    EXPECT_FALSE(bar->GetTipText(250, tip));
    EXPECT_FALSE(bar->GetTipText(254, tip));
}

TEST(HeaderCombo, RowsInFixedColumnsUnderTheirHeading) {
    OwnerWindow owner;
    auto* box = new CHeaderComboBox;
    QFont font;
    // The size is fixed in pixels so that the header height checked below does not depend on the
    // screen's resolution.
    font.setPixelSize(12);
    ASSERT_TRUE(box->Create(&owner, 120, font));
    EXPECT_EQ(box->HeaderHeight(), 16);
    // Widths and titles are needed together; with either one null the heading is refused with -1.
    EXPECT_EQ(box->SetHeading(nullptr, "No|Name|"), -1);
    EXPECT_EQ(box->SetHeading("10|5|", nullptr), -1);
    EXPECT_EQ(box->SetHeading("10|5|", "No|Name|"), 0);
    // The two columns share one header item, whose text is already padded.
    EXPECT_EQ(box->GetHeaderCount(), 1);
    std::string heading;
    ASSERT_TRUE(box->GetHeaderItem(0, heading));
    // Each field is filled up to its width and followed by one space: "No" takes 10 + 1 characters
    // and "Name" takes 5 + 1. Widths count bytes, so in the rows below a two-character Korean
    // label fills 4 of the 5.
    EXPECT_EQ(heading, "No         Name  ");
    EXPECT_FALSE(box->GetHeaderItem(1, heading));
    const struct {
        std::string record, row;
    } rows[] = {
        {"1|" + kLabels[0] + "|extra|", "1          " + kLabels[0] + "  "}, // more fields than widths
        {"22|", "22         "},
        {"12345678901|abcdefg|", "12345678901 abcdefg "}, // longer than its column: kept whole
    };
    for (const auto& r : rows) {
        EXPECT_EQ(box->FormatRow(r.record), r.row) << r.record;
        box->AddRow(r.record);
    }
    for (int i = 0; i < 4; ++i) {
        box->AddRow("9|x|");
    }
    // The given top is the heading's: it takes 16 pixels from y = 20, and the box follows at 36
    // with its full height of 24, so the pair is 40 pixels high.
    box->Move(10, 20, 300, 24);
    EXPECT_EQ(box->Header()->geometry(), QRect(10, 20, 300, 16));
    EXPECT_EQ(box->geometry(), QRect(10, 36, 300, 24));
    EXPECT_EQ(box->maxVisibleItems(), 7); // the dropped list shows all seven lines
    owner.show();
    SaveScreenshot(&owner, "headercombo");
    box->ShowHeader(false);
    EXPECT_FALSE(box->Header()->isVisible());
}

} // namespace
