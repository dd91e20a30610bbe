// memo_messenger_test.cpp: the messenger window's own pieces, offscreen: the session's first memo
// keeps its prompt sound when the frame shows the window before the memo is read, the pictures come
// from the generated res/MEMO, the smiley menu names its smileys, the splitter's drag line, the
// buttons' tips in their own font, Tab in the options preview, the about box and the property page
// that the properties verb shows.
#include "memo_ctrl_fixture.h"

#include "controls/memo/core/memo_ids.h"
#include "controls/memo/memo_about.h"
#include "controls/memo/memo_edits.h"
#include "controls/memo/memo_icons.h"
#include "controls/memo/memo_tooltip.h"
#include "controls/memo/option_dlg.h"
#include "controls/memo/splitter_bar.h"
#include "platform/com/class_store.h"
#include "platform/com/module_loader.h"
#include "platform/prompt/popup_menu.h"
#include "platform/sound/tests/wave_files.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gmock/gmock.h>

namespace memotest {
namespace {

using ::testing::ElementsAre;

constexpr char kPromptKey[] = "Software\\Orvane\\LumoWin\\Prompt Voice";

class MemoMessengerTest : public MemoCtrlTest {
protected:
    void Open() {
        Create();
        ctrl->ShowMemo(true);
        Messenger().resize(550, 382);
        Pump();
    }
};

TEST_F(MemoMessengerTest, TheSessionsFirstMemoPlaysItsPromptSoundThoughTheFrameShowsTheWindowFirst) {
    const std::string wave = registry.Write("VOICE/memo.wav", wavetest::SilenceWave(100)).string();
    platform::WriteRegistryString(HKEY_CURRENT_USER, kPromptKey, "Use", "1");
    platform::WriteRegistryString(HKEY_CURRENT_USER, kPromptKey, "Memo Wave File", wave);
    Create();
    const std::string memo = Cp("[메모:kim] first") + std::string(1, '\0');
    // What the frame does with the first memo letter: hand it over (posted), then show the window.
    host.memoRing.Push(memo);
    ctrl->RecvMsg(1030, 'l', static_cast<LPARAM>((memo.size() << 16) | 'H'), 0);
    ctrl->ShowMemo(true);
    Pump();
    ASSERT_EQ(Messenger().MainList().LineCount(), 1);
    EXPECT_THAT(sounds.Lines(), ElementsAre("wave " + wave + " async"));

    // A memo that arrives while the window shows plays nothing; neither does a refusal.
    Memo(Cp("[메모:lee] second"));
    Memo("ERR|no|");
    EXPECT_EQ(Messenger().MainList().LineCount(), 2);
    EXPECT_EQ(sounds.Lines().size(), 1u);
}

TEST_F(MemoMessengerTest, PicturesAndTheSplitterCursorComeFromTheGeneratedFiles) {
    for (const int id : {253, 264, 265, 266, 270, 273, 276, 277, 278, 284, 301, 305, 307, 308, 309, 310}) {
        EXPECT_EQ(MemoIcon(id).pixmap(32, 32).size(), QSize(32, 32)) << id;
    }
    EXPECT_TRUE(MemoIcon(9999).isNull());
    const QCursor cursor = MemoCursor(memoid::kSplitterCursor, Qt::SplitHCursor);
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(16, 16));
    EXPECT_EQ(MemoCursor(9999, Qt::SplitHCursor).shape(), Qt::SplitHCursor);

    // Without the files the buttons stay, without pictures.
    SetMemoResourceFolder("/nonexistent");
    EXPECT_TRUE(MemoIcon(253).isNull());
}

TEST_F(MemoMessengerTest, TheSmileyMenuNamesEachSmileyWithItsKey) {
    Open();
    std::vector<std::string> items;
    const auto previous = platform::SetPopupMenuHook([&](QMenu& menu, QPoint) -> QAction* {
        for (QAction* action : menu.actions()) {
            items.push_back(action->text().toStdString());
        }
        return menu.actions().at(6);
    });
    Messenger().Button(memoid::kSmiley)->click();
    platform::SetPopupMenuHook(previous);
    ASSERT_EQ(items.size(), 23u);
    EXPECT_EQ(items.front(), "기쁨\tAlt+A");
    EXPECT_EQ(items[6], "장미\tAlt+G");
    EXPECT_EQ(items.back(), "침묵\tAlt+W");
    EXPECT_EQ(Messenger().MemoText().toPlainText().toStdString(), "@}->--");
}

TEST_F(MemoMessengerTest, DraggingTheSplitterDrawsALineAndMovesTheLeadLineOnRelease) {
    Open();
    auto* splitter = static_cast<CSplitterBar*>(Messenger().Control(memoid::kSplitter));
    ASSERT_NE(splitter, nullptr);
    QWidget* line = splitter->DragLine();
    const int lead = Messenger().Settings().leadLine;
    const QPoint inside(1, 10);
    QTest::mousePress(splitter, Qt::LeftButton, {}, inside);
    EXPECT_TRUE(line->isVisible());
    QMouseEvent move(QEvent::MouseMove, QPointF(splitter->mapFromParent(QPoint(300, 60))),
                     splitter->mapToGlobal(QPointF(0, 0)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(splitter, &move);
    EXPECT_EQ(line->geometry(), QRect(300, splitter->y(), 2, splitter->height()));
    EXPECT_EQ(Messenger().Settings().leadLine, lead); // nothing moves before the release
    Shot(Messenger(), "memo_splitter_drag");

    // Released left of the limit: the lead line stops at 163 and the line goes.
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, splitter->mapFromParent(QPoint(100, 60)));
    EXPECT_FALSE(line->isVisible());
    EXPECT_EQ(Messenger().Settings().leadLine, 163);
    EXPECT_EQ(splitter->x(), 163);
    // And right of it: client width less 220.
    QTest::mousePress(splitter, Qt::LeftButton, {}, inside);
    QTest::mouseRelease(splitter, Qt::LeftButton, {}, splitter->mapFromParent(QPoint(540, 60)));
    EXPECT_EQ(Messenger().Settings().leadLine, Messenger().width() - 220);
}

TEST_F(MemoMessengerTest, ButtonTipsShowInTheirOwnFontAndFollowTheState) {
    Open();
    QPushButton* add = Messenger().Button(memoid::kAddId);
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), add->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(add, &help);
    CMemoToolTip* tip = Messenger().Tip(memoid::kAddId);
    ASSERT_TRUE(tip->isVisible());
    Shot(*tip, "memo_button_tip");
    EXPECT_EQ(tip->text().toStdString(), "ID 추가");
    EXPECT_EQ(tip->font().family(), QStringLiteral("NanumGothic"));
    EXPECT_EQ(tip->font().pixelSize(), 12);
    EXPECT_EQ(tip->font().weight(), QFont::Normal);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(add, &leave);
    EXPECT_FALSE(tip->isVisible());

    // The layout button and the refusal button name what they would do next.
    EXPECT_EQ(platform::Cp949ToUtf8(Messenger().Tip(memoid::kToggleLayout)->TipText()), "ID 목록으로...");
    Messenger().Button(memoid::kRefuse)->click();
    EXPECT_EQ(platform::Cp949ToUtf8(Messenger().Tip(memoid::kRefuse)->TipText()), "떴다ID/메모수신 허용");
}

TEST_F(MemoMessengerTest, TabInTheOptionsPreviewGoesToTheDialogsNextControl) {
    Open();
    std::vector<std::string> focus;
    answer = [&](CDialog& dialog) {
        auto* options = dynamic_cast<CMemoOptionDlg*>(&dialog);
        if (!options) {
            return;
        }
        CMemoListBox& preview = options->Preview();
        preview.setFocus();
        QTest::keyClick(&preview, Qt::Key_Tab);
        focus.push_back(options->focusWidget() ? options->focusWidget()->objectName().toStdString() : "none");
        preview.setFocus();
        QTest::keyClick(&preview, Qt::Key_Backtab, Qt::ShiftModifier);
        focus.push_back(options->focusWidget() ? options->focusWidget()->objectName().toStdString() : "none");
        EXPECT_EQ(preview.LineCount(), 14);
        dialog.reject();
    };
    ctrl->ShowOption();
    EXPECT_THAT(focus, ElementsAre("3", "225"));
}

TEST_F(MemoMessengerTest, TheAboutBoxNamesTheControlAndItsVersion) {
    Create();
    std::string caption;
    std::string text;
    answer = [&](CDialog& dialog) {
        if (dialog.objectName() == "1") {
            caption = dialog.windowTitle().toStdString();
            text = dialog.findChild<QLabel*>("text")->text().toStdString();
            Shot(dialog, "memo_about_box");
            dialog.findChild<QPushButton*>("1")->click();
        }
    };
    ctrl->AboutBox();
    EXPECT_EQ(caption, "About Memo Control");
    EXPECT_EQ(text, "Memo Control, Version 1.0");
}

// The module registers its property page beside the control, and the container's properties verb
// shows it, by its class id, in the property frame.
TEST_F(MemoMessengerTest, ThePropertiesVerbShowsTheModulesGeneralPage) {
    ASSERT_EQ(platform::RegisterServer(lumo::test::StagedModule("MEMO.OCX")), S_OK);
    CLSID clsid{};
    ASSERT_EQ(CLSIDFromProgID(kMemoPropPageProgId, &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_MemoPropPage);
    ASSERT_EQ(CLSIDFromProgID(kMemoProgId, &clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_MemoCtrl);

    Create();
    std::string title;
    std::vector<std::string> tabs;
    bool page = false;
    QTimer::singleShot(0, [&] {
        QWidget* frame = QApplication::activeModalWidget();
        if (frame == nullptr) {
            return;
        }
        title = frame->windowTitle().toStdString();
        if (auto* sheet = frame->findChild<QTabWidget*>()) {
            for (int i = 0; i < sheet->count(); ++i) {
                tabs.push_back(sheet->tabText(i).toStdString());
            }
        }
        page = frame->findChild<QWidget*>("200") != nullptr;
        Shot(*frame, "memo_property_frame");
        frame->findChild<QPushButton*>("1")->click();
    });
    EXPECT_EQ(platform::DoVerb(*ctrl, platform::OLEIVERB_PROPERTIES), S_OK);
    EXPECT_EQ(title, "Memo Control 속성");
    EXPECT_THAT(tabs, ElementsAre("General"));
    EXPECT_TRUE(page);
    EXPECT_EQ(platform::DoVerb(*ctrl, 0), platform::OLEOBJ_E_NOVERBS) << "the control offers no other verb";
}

} // namespace
} // namespace memotest
