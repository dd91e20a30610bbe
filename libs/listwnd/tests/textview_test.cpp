// textview_test.cpp: the text pane driven headless: its key and mouse table, the single right
// click on the test clock, swallowed line steps, dropped files, and the search with the find
// dialog (a match right behind the previous one is skipped).
#include "listwnd/historycombobox.h"
#include "listwnd/keywordfinddlg.h"
#include "listwnd/listwnd_messages.h"
#include "listwnd/textviewwnd.h"
#include "listwnd_fixture.h"
#include "platform/core/clock.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace listwnd_test;

namespace {

// Drives a real pane with synthetic Qt events and direct calls, and judges it by what reaches the
// owner window, the prompt recorder, the scroll bars and the text. The fixture builds the clock,
// the owner and the pane anew for each test. Its helpers deliver input synchronously, but the pane
// answers with posted messages, so Pump() has to run before those can be checked. Time moves only
// when a test advances the clock, which lets the right click be tested without waiting.
constexpr UINT kViewId = 50;
// "안녕하세요" and "메모리가 부족해서 볼 수 없습니다." (not enough memory to show it)
const std::string kHello = "\xBE\xC8\xB3\xE7\xC7\xCF\xBC\xBC\xBF\xE4";
const std::string kNoMemory =
    "\xB8\xDE\xB8\xF0\xB8\xAE\xB0\xA1 \xBA\xCE\xC1\xB7\xC7\xD8\xBC\xAD \xBA\xBC \xBC\xF6 "
    "\xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9.";
const std::string kSearchEnded =
    "\xB9\xAE\xBC\xAD \xB0\xCB\xBB\xF6\xC0\xCC \xB3\xA1\xB3\xB5\xBD\xC0\xB4\xCF\xB4\xD9.";

class TextView : public ::testing::Test {
public:
    void SetUp() override {
        clock_ = std::make_unique<platform::TestClock>();
        view_ = new CTextViewWnd;
        ASSERT_TRUE(view_->Create(&owner_, kViewId, 0));
        view_->setGeometry(0, 0, 400, 200);
        view_->setReadOnly(true);
        owner_.show();
    }
    // The pane goes first, while its clock and its parent still exist. A deleted QWidget takes
    // itself out of its parent's child list, so owner_ does not delete it again when the fixture
    // ends.
    void TearDown() override {
        delete view_;
        clock_.reset();
    }
    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, mods);
        QApplication::sendEvent(view_, &press);
    }
    // Sent to the viewport because a scroll area gets its mouse input there and hands it on to its
    // own handlers, such as mousePressEvent().
    void Mouse(QEvent::Type type, Qt::MouseButton button) {
        const QPointF at(20, 20);
        QMouseEvent event(type, at, view_->viewport()->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(view_->viewport(), &event);
    }
    // Enter comes before drop, as in a real drag. sendEvent() returns only after the handlers have
    // run, so the mime data can live on the stack.
    void Drop(const std::filesystem::path& file) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file.string()))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view_->viewport(), &enter);
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view_->viewport(), &drop);
    }

protected:
    std::unique_ptr<platform::TestClock> clock_;
    OwnerWindow owner_;
    CTextViewWnd* view_ = nullptr;
};

TEST_F(TextView, KeysAndClicksBecomeMessagesToTheOwner) {
    const struct {
        std::function<void(TextView*)> act;
        Posted expected;
    } cases[] = {
        {[](TextView* t) { t->Key(Qt::Key_Escape); }, {WM_VIEWESCAPE, kViewId, 0}},
        {[](TextView* t) { t->Key(Qt::Key_Return); }, {WM_VIEWSTEP, kViewId, 1}},
        {[](TextView* t) { t->Key(Qt::Key_Return, Qt::ShiftModifier); }, {WM_VIEWSTEP, kViewId, -1}},
        {[](TextView* t) { t->Mouse(QEvent::MouseButtonDblClick, Qt::LeftButton); },
         {WM_VIEWSTEP, kViewId, 1}},
        {[](TextView* t) { t->Mouse(QEvent::MouseButtonDblClick, Qt::RightButton); },
         {WM_VIEWESCAPE, kViewId, 0}},
        {[](TextView* t) { t->Key(Qt::Key_L, Qt::AltModifier); }, {WM_COMMAND, ID_CAPTURE_START, 0}},
        {[](TextView* t) { t->Key(Qt::Key_C, Qt::AltModifier); }, {WM_COMMAND, ID_CAPTURE_STOP, 0}},
    };
    for (const auto& c : cases) {
        // Clearing before each case and comparing the whole list also catches a message too many,
        // not just a wrong or absent one.
        owner_.posted.clear();
        c.act(this);
        Pump();
        EXPECT_EQ(owner_.posted, std::vector<Posted>{c.expected}) << c.expected.msg;
    }
    // Ctrl+F posts to the pane itself instead of the owner, so the dialog exists only after the
    // queue has been pumped.
    Key(Qt::Key_F, Qt::ControlModifier);
    Pump();
    EXPECT_NE(view_->FindDialog(), nullptr);
}

TEST_F(TextView, OneRightClickAfterTheDoubleClickTimeASecondPressCancelsIt) {
    Mouse(QEvent::MouseButtonPress, Qt::RightButton);
    // Reaches the timer only if the double click time the pane read is 400 ms or less.
    clock_->Advance(400);
    Pump();
    EXPECT_EQ(owner_.Of(WM_VIEWRCLICK), (std::vector<Posted>{{WM_VIEWRCLICK, kViewId, 0}}));
    Mouse(QEvent::MouseButtonPress, Qt::RightButton);
    clock_->Advance(100);
    // The press at 100 ms toggles the pending state off again. The timer still runs out during the
    // next 1000 ms but finds nothing pending, so the count stays at the one message from the first
    // click.
    Mouse(QEvent::MouseButtonPress, Qt::RightButton);
    clock_->Advance(1000);
    Pump();
    EXPECT_EQ(owner_.Of(WM_VIEWRCLICK).size(), 1u);
}

TEST_F(TextView, ALineDownThatNoLongerMovesIsSwallowed) {
    std::string lines;
    for (int i = 0; i < 40; ++i) {
        lines += kHello + "\n";
    }
    view_->setPlainText(platform::FromCp949(lines));
    QScrollBar* bar = view_->verticalScrollBar();
    // Without a scroll range the position could never change and the checks below would prove
    // nothing.
    ASSERT_GT(bar->maximum(), 0);
    // The remembered position is still -1, so the step from maximum - 1 is let through. setValue()
    // clamps to the range, which makes the bar end at the maximum whatever its step size is.
    bar->setValue(bar->maximum() - 1);
    view_->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_TRUE(view_->OnLineStep(Qt::Vertical)); // the position moved since
    EXPECT_FALSE(view_->OnLineStep(Qt::Vertical));
    EXPECT_TRUE(view_->OnLineStep(Qt::Horizontal)); // the other direction keeps its own
}

TEST_F(TextView, ADroppedFileIsShownOnlyWhileTheSwitchIsOn) {
    TempFolder folder;
    // Holds both a CR LF pair, which the document turns into a single line break, and a zero byte,
    // behind which nothing may be shown.
    const auto file = folder.Write("note.txt", kHello + "\r\nline" + std::string(1, '\0') + "after the zero");
    view_->setPlainText("before");
    Drop(file);
    EXPECT_EQ(view_->toPlainText(), "before");
    view_->m_bDropFiles = TRUE;
    Drop(file);
    EXPECT_EQ(platform::ToCp949(view_->toPlainText()), kHello + "\nline");
    SaveScreenshot(view_, "textview");
    // Too big to show: the message, and the text stays.
    const auto big = folder.Write("big.txt", "x");
    // Grows the one-byte file to one byte over the limit, the smallest size that is refused.
    std::filesystem::resize_file(big, CTextViewWnd::kMaxDropBytes + 1);
    platform::PromptRecorder prompts;
    Drop(big);
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{kNoMemory});
    EXPECT_EQ(platform::ToCp949(view_->toPlainText()), kHello + "\nline");
    // A file that cannot be opened is ignored without a prompt, so the count stays at the one from
    // the big file.
    Drop(folder.path() / "missing.txt");
    EXPECT_EQ(prompts.Shown().size(), 1u);
}

TEST_F(TextView, SearchSkipsAMatchRightBehindThePreviousOneAndStartsOverAfterTheEnd) {
    view_->setPlainText(QStringLiteral("abab xx ab Ab"));
    platform::PromptRecorder prompts;
    // (1, 1) opens the dialog; kind 1 with another detail, such as the 2 used below, searches.
    view_->OnFindCommand(1, 1);
    ASSERT_NE(view_->FindDialog(), nullptr);
    view_->FindDialog()->HistoryBox()->SetText("ab");
    std::vector<int> starts;
    for (int i = 0; i < 5; ++i) {
        view_->OnFindCommand(1, 2);
        // A search that finds nothing leaves the previous selection in place, which is why 11
        // appears twice in the expected list; -1 would mean that nothing is selected.
        starts.push_back(view_->textCursor().hasSelection() ? view_->textCursor().selectionStart() : -1);
    }
    // 0, then 2 is skipped (right behind), 8, 11 (case ignored), the end, then from the top.
    EXPECT_EQ(starts, (std::vector<int>{0, 8, 11, 11, 0}));
    EXPECT_EQ(prompts.Texts(), std::vector<std::string>{kSearchEnded});
    // A changed text starts at the top.
    view_->FindDialog()->HistoryBox()->SetText("xx");
    view_->OnFindCommand(1, 2);
    EXPECT_EQ(view_->textCursor().selectionStart(), 5);
    // Closing through the dialog.
    view_->FindDialog()->HistoryBox()->SetText("Ab");
    view_->FindDialog()->reject();
    Pump();
    // The pane owns the dialog and destroys it on closing, so a pointer taken from FindDialog()
    // earlier must not be used from here on.
    EXPECT_EQ(view_->FindDialog(), nullptr);
    EXPECT_FALSE(view_->textCursor().hasSelection());
}

} // namespace
