// mail_windows_test.cpp: the mail control's own list, viewer and composer windows, in process: the
// keys and focus changes they turn into messages to their owner, the tool tips and the narrower
// search prompt.
#include "controls/postly/field_windows.h"
#include "controls/postly/mail_list_variants.h"
#include "controls/postly/postly_texts.h"
#include "listwnd/dialog_layout.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Equality is defaulted over all three fields, so a whole vector can be compared at once: kind,
// order and number of messages are checked together.
struct Message {
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Message&) const = default;
};

class Owner : public QWidget, public MessageWindow {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        messages.push_back({msg, wParam, lParam});
        return 0;
    }
    // Runs three rounds of the event loop first, so that messages posted rather than sent, and
    // those posted while handling an earlier one, have arrived. The exchange empties the record,
    // and the next call returns only what came after this one.
    std::vector<Message> Take() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
        return std::exchange(messages, {});
    }
    std::vector<Message> messages;
};

TEST(MailWindows, TheLetterListMarksOnDeleteSelectsAllOnCtrlAPausesOnAltCAndReadsOnEnter) {
    Owner owner;
    CMailListCtrl list;
    ASSERT_TRUE(list.Create(&owner, 110, 0, nullptr));
    list.InsertColumn(0, 0, "S", 20);
    for (int row = 0; row < 3; ++row) {
        list.SetRow(row, "|" + std::to_string(row) + "|", 0);
    }
    QTest::keyClick(&list, Qt::Key_Delete);
    QTest::keyClick(&list, Qt::Key_C, Qt::AltModifier);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(owner.Take(), (std::vector<Message>{{WM_COMMAND, ID_MAIL_DELETE_SELECTED, 0},
                                                  {WM_COMMAND, ID_MAIL_CAPTURE_PAUSE, 0},
                                                  {WM_COMMAND, ID_MAIL_READ, 0}}));
    QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
    for (int row = 0; row < 3; ++row) {
        EXPECT_TRUE(list.IsRowSelected(row)) << row;
    }
}

TEST(MailWindows, TheViewerHandsTabToTheComposerAndTellsWhenItTakesTheFocus) {
    Owner owner;
    owner.show();
    CMailTextViewWnd viewer;
    ASSERT_TRUE(viewer.Create(&owner, 50, 0));
    viewer.setPlainText("text");
    // Showing the owner and creating the viewer may produce messages of their own; they are
    // dropped here so that the next comparison starts empty.
    owner.Take();
    QTest::keyClick(&viewer, Qt::Key_Tab);
    QTest::keyClick(&viewer, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(owner.Take(),
              (std::vector<Message>{{WM_FIELDFOCUS, 3, 0}, {WM_COMMAND, ID_MAIL_CAPTURE_PAUSE, 0}}));
    EXPECT_EQ(viewer.toPlainText(), "text") << "the Tab character is swallowed";
    // The focus event is delivered by hand, which works without an active window. A third value of
    // -1 reports the focus gained, while 0 above reports a key leaving the field.
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(&viewer, &in);
    EXPECT_EQ(owner.Take(), (std::vector<Message>{{WM_FIELDFOCUS, 3, static_cast<LPARAM>(-1)}}));
}

TEST(MailWindows, ComposerFieldsTellTheirNumbersAndTheComboBoxIsField1) {
    // Declared before the fields and so destroyed after them. A Qt parent that went first would
    // delete children that live on the stack.
    Owner owner;
    CFieldEdit title(&owner);
    title.SetFieldNumber(2);
    CFieldComboBox receivers(&owner);
    owner.Take();
    QTest::keyClick(&title, Qt::Key_Tab);
    // Return moves on just as Tab does: both report field 2 with 0.
    QTest::keyClick(&title, Qt::Key_Return);
    QTest::keyClick(receivers.FieldEdit(), Qt::Key_Tab);
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(&title, &in);
    EXPECT_EQ(owner.Take(), (std::vector<Message>{{WM_FIELDFOCUS, 2, 0},
                                                  {WM_FIELDFOCUS, 2, 0},
                                                  {WM_FIELDFOCUS, 1, 0},
                                                  {WM_FIELDFOCUS, 2, static_cast<LPARAM>(-1)}}));
    EXPECT_EQ(receivers.FieldEdit()->objectName(), "1001");
}

TEST(MailWindows, TheButtonsCarryTheirToolTipsAndTheSearchPromptShrinksLess) {
    EXPECT_EQ(CAddressTipButton().toolTip(), platform::FromCp949(postly::kAddressTip));
    EXPECT_EQ(CFileTipButton().toolTip(), platform::FromCp949(postly::kFileTip));

    CMailSearchDlg mail;
    QWidget* box = listwnd::Item(&mail, 1002);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(listwnd::Item(&mail, 1006), nullptr);
    // Both heights are read before OnInitDialog, which does the shrinking. With a prompt of 200
    // and a box of 60, 120 must remain.
    const int full = mail.height();
    const int boxHeight = box->height();
    mail.OnInitDialog();
    // Without an explanation the prompt shrinks by the box and 20 pixels.
    EXPECT_EQ(mail.height(), full - boxHeight - 20);
    // Checks that item 204 still ends inside the prompt's width.
    EXPECT_LE(listwnd::Item(&mail, 204)->geometry().right(), mail.width());
}

} // namespace
