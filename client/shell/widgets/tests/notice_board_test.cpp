// notice_board_test.cpp: the notice board shows the host's notice read-only, opens scrolled to the end
// of a long one, is centred on its parent and closes with OK.
#include "client/shell/widgets/notice_board_dlg.h"

#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(NoticeBoardTest, ALongNoticeOpensAtItsEndAndOkCloses) {
    QWidget frame;
    frame.setGeometry(100, 100, 800, 600);
    frame.show();
    CNoticeBoardDlg dialog(&frame);
    std::string notice;
    for (int i = 1; i <= 80; ++i) {
        // "공지" (notice) and the line's number
        notice += "\xB0\xF8\xC1\xF6 " + std::to_string(i) + "\r\n";
    }
    notice += "END";
    dialog.SetText(notice);

    bool checked = false;
    QTimer::singleShot(0, &dialog, [&] {
        checked = true;
        // "알림판" (notice board)
        EXPECT_EQ(dialog.windowTitle(), platform::FromCp949("\xBE\xCB\xB8\xB2\xC6\xC7"));
        EXPECT_EQ(dialog.objectName(), QStringLiteral("227"));
        auto* edit = dialog.findChild<QPlainTextEdit*>(QStringLiteral("1276"));
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_FALSE(edit->toPlainText().contains(QLatin1Char('\r')));
        EXPECT_TRUE(edit->toPlainText().endsWith(
            QStringLiteral("79\n") + platform::FromCp949("\xB0\xF8\xC1\xF6") + QStringLiteral(" 80\nEND")));
        EXPECT_GT(edit->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(edit->verticalScrollBar()->value(), edit->verticalScrollBar()->maximum());
        EXPECT_LE((dialog.geometry().center() - frame.frameGeometry().center()).manhattanLength(), 4);
        dialog.findChild<QPushButton*>(QStringLiteral("1"))->click();
    });
    EXPECT_EQ(dialog.DoModal(), platform::IDOK);
    EXPECT_TRUE(checked);
}

} // namespace
