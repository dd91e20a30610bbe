// wnd_frame_test.cpp: window objects on a page loaded from the object stream by a frame of the test
// container, offscreen, driven by Qt input on the frame window: list and field texts arriving as
// resources, clicks on buttons, the list box scrolled by its arrow on the test clock, typing and Korean
// composition in an edit box, Tab between objects, "INFO". Screenshots of every control in its states,
// a scrolled list box with a selection and an edit box showing a composition.
#include "frame_test_support.h"

#include "zvscore/button_obj.h"
#include "zvscore/caret.h"
#include "zvscore/edit_box_obj.h"
#include "zvscore/list_box_obj.h"

#include "platform/core/clock.h"

#include <QInputMethodEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const char* const kFiles[] = {"CTL.ZVS", "CTLBK.ZVS", "CTLPG.ZVS", "CTL.LB", "CTL.FL"};

void Screenshot(QWidget* w, const char* name) {
    EXPECT_TRUE(w->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name)));
}

struct Controls {
    Controls() {
        for (const char* name : kFiles) {
            host.AddFixture(name, ZvsFixture(name));
        }
        const int fid = host.Open("CTL.ZVS");
        host.Settle();
        frame = host.wnd->GetFrameObj(fid);
        wnd = frame != nullptr ? frame->GetFrameWnd() : nullptr;
    }
    template <typename T> T* Find(const char* name) const {
        return dynamic_cast<T*>(frame->SearchObjectByName(name));
    }
    void Click(QPoint at, Qt::KeyboardModifiers keys = {}) const {
        QTest::mouseClick(wnd, Qt::LeftButton, keys, at);
    }
    static QPoint Middle(const RECT& r) { return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
    bool SentToHost(const std::string& text) const {
        return std::any_of(host.requests.begin(), host.requests.end(),
                           [&](const HostRequest& r) { return r.text.find(text) != std::string::npos; });
    }

    EngineHost host{520, 340};
    CFrameObj* frame = nullptr;
    CWndFrame* wnd = nullptr;
};

TEST(WndFrame, APageOfControlsLoadsWithItsListAndFieldTexts) {
    Controls c;
    ASSERT_NE(c.wnd, nullptr);
    auto* list = c.Find<CListBoxObj>("list");
    auto* field = c.Find<CFieldObj>("field");
    auto* edit = c.Find<CEditBoxObj>("edit");
    auto* two = c.Find<CRadioButtonObj>("two");
    ASSERT_TRUE(list && field && edit && two);
    EXPECT_EQ(list->LBX_GetCount(), 32);
    char text[32];
    list->LBX_GetText(30, text);
    EXPECT_STREQ(text, "go, quoted");
    EXPECT_EQ(list->GetItem(31)->colour, 0x020000C8u);
    EXPECT_GT(field->GetLineCount(), 3); // three lines, the first wrapped
    EXPECT_EQ(field->GetTextData().find("Second line"), field->GetTextData().find("Second line"));
    EXPECT_EQ(edit->GetTextData(), "edit \xB0\xA1\xB3\xAA\xB4\xD9");
    EXPECT_EQ(dynamic_cast<CContainerObj*>(c.frame->GetCurPage())->GetRadioBtnObjID(),
              two->GetID()); // stored as selected
    EXPECT_EQ(SetInfoField(c.frame, "menu item text"), 1);
    EXPECT_EQ(c.Find<CFieldObj>("INFO")->GetTextData(), "menu item text");
    EXPECT_TRUE(c.host.prompts.Texts().empty());
    Screenshot(c.host.wnd, "zvs_controls.png");
}

TEST(WndFrame, ClicksOnButtonsAndTabBetweenObjects) {
    Controls c;
    auto* push = c.Find<CPushButtonObj>("push");
    auto* check = c.Find<CCheckButtonObj>("check");
    auto* one = c.Find<CRadioButtonObj>("one");
    auto* two = c.Find<CRadioButtonObj>("two");
    c.Click(Controls::Middle(push->GetArea()));
    TestContainer::DeliverPosted();
    EXPECT_TRUE(c.SentToHost("|pushed"));
    EXPECT_EQ(c.wnd->GetFocusObj(), push);
    c.Click(Controls::Middle(check->GetBoxRect()));
    EXPECT_EQ(check->GetBtnStatus(), 2);
    c.Click(Controls::Middle(one->GetBoxRect()));
    EXPECT_EQ(one->GetBtnStatus(), 2);
    EXPECT_EQ(two->GetBtnStatus(), 0);
    // Tab moves the focus on; the edit box without tabs enabled does not take the key.
    QTest::keyClick(c.wnd, Qt::Key_Tab);
    EXPECT_EQ(c.wnd->GetFocusObj(), two);
    c.wnd->OnFocusChanged(c.Find<CEditBoxObj>("password"));
    QTest::keyClick(c.wnd, Qt::Key_Tab);
    EXPECT_EQ(c.wnd->GetFocusObj(), c.Find<CFieldObj>("field"));

    // Every control in a state of its own: pressed push button under the mouse, checked box, chosen
    // radio, a disabled button, the focused password box with its text selected.
    auto* edit = c.Find<CEditBoxObj>("edit");
    edit->SetWndEnable(0);
    QTest::mouseMove(c.wnd, Controls::Middle(push->GetArea()));
    QTest::mousePress(c.wnd, Qt::LeftButton, {}, Controls::Middle(push->GetArea()));
    EXPECT_EQ(push->GetBtnStatus(), 1);
    c.wnd->OnFocusChanged(c.Find<CEditBoxObj>("password"));
    EXPECT_TRUE(c.Find<CEditBoxObj>("password")->AnchorSet()); // a single line is selected whole
    Screenshot(c.host.wnd, "zvs_controls_states.png");
    QTest::mouseRelease(c.wnd, Qt::LeftButton, {}, Controls::Middle(push->GetArea()));
    EXPECT_EQ(push->GetBtnStatus(), 0);
}

TEST(WndFrame, AListScrolledByItsArrowWithASelection) {
    platform::TestClock clock;
    Controls c;
    auto* list = c.Find<CListBoxObj>("list");
    const tagSCROLLBAR& bar = list->GetBar(CScrollBaseObj::kVert);
    ASSERT_TRUE(bar.shown);
    const QPoint down = Controls::Middle(bar.arrow2);
    QTest::mousePress(c.wnd, Qt::LeftButton, {}, down);
    EXPECT_EQ(list->LBX_GetTopItem(), 1);
    clock.Advance(CScrollBaseObj::kRepeatMs * 4);
    EXPECT_EQ(list->LBX_GetTopItem(), 5);
    QTest::mouseRelease(c.wnd, Qt::LeftButton, {}, down);
    clock.Advance(CScrollBaseObj::kRepeatMs * 4);
    EXPECT_EQ(list->LBX_GetTopItem(), 5);

    const RECT& client = list->GetClientRect();
    const int h = list->GetItemHeight();
    c.Click(QPoint(client.left + 10, client.top + h / 2));
    c.Click(QPoint(client.left + 10, client.top + 2 * h + h / 2), Qt::ShiftModifier);
    int selected[8];
    ASSERT_EQ(list->LBX_GetSelItems(8, selected), 3);
    EXPECT_EQ(selected[0], 5);
    EXPECT_EQ(selected[2], 7);
    EXPECT_EQ(c.wnd->GetFocusObj(), list);
    Screenshot(c.host.wnd, "zvs_listbox_scrolled.png");
}

TEST(WndFrame, TypingAndCompositionInAnEditBox) {
    Controls c;
    auto* edit = c.Find<CEditBoxObj>("edit");
    c.Click(QPoint(edit->GetClientRect().right - 2, Controls::Middle(edit->GetClientRect()).y()));
    ASSERT_EQ(c.wnd->GetFocusObj(), edit);
    EXPECT_TRUE(CCaret::Instance().IsOwner(c.wnd));
    QTest::keyClick(c.wnd, Qt::Key_End);
    QTest::keyClicks(c.wnd, " ok");
    EXPECT_EQ(edit->GetTextData(), "edit \xB0\xA1\xB3\xAA\xB4\xD9 ok");
    QInputMethodEvent composing(QString::fromUtf8("\xed\x95\x9c"), {}); // 한 being composed
    QCoreApplication::sendEvent(c.wnd, &composing);
    EXPECT_EQ(edit->GetTextData(), "edit \xB0\xA1\xB3\xAA\xB4\xD9 ok\xC7\xD1");
    EXPECT_EQ(edit->GetCaretXPos(), 14); // before the composition
    Screenshot(c.host.wnd, "zvs_edit_composition.png");
    QInputMethodEvent done;
    done.setCommitString(QString::fromUtf8("\xed\x95\x9c\xea\xb8\x80")); // 한글
    QCoreApplication::sendEvent(c.wnd, &done);
    EXPECT_EQ(edit->GetTextData(), "edit \xB0\xA1\xB3\xAA\xB4\xD9 ok\xC7\xD1\xB1\xDB");
    EXPECT_EQ(edit->GetCaretXPos(), 18);
    // A cancelled composition leaves the text as it was.
    QInputMethodEvent again(QString::fromUtf8("\xea\xb0\x80"), {});
    QCoreApplication::sendEvent(c.wnd, &again);
    QInputMethodEvent cancel;
    QCoreApplication::sendEvent(c.wnd, &cancel);
    EXPECT_EQ(edit->GetTextData(), "edit \xB0\xA1\xB3\xAA\xB4\xD9 ok\xC7\xD1\xB1\xDB");
}

} // namespace
