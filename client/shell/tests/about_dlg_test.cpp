// about_dlg_test.cpp: the about box's caption, texts and the small font of the speech notice.
#include "client/shell/about_dlg.h"

#include "platform/text/cp949.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

// Builds the about box without showing it and checks its caption and contents by walking its child
// widgets, finding the notice and the button by object name.
TEST(AboutDlg, ShowsTheProductTheMakerAndTheSpeechNotice) {
    CAboutDlg about;
    EXPECT_EQ(about.objectName(), "100");
    EXPECT_EQ(about.windowTitle(), QString::fromUtf8("정보"));
    QStringList texts;
    for (const QLabel* label : about.findChildren<QLabel*>()) {
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains("Veskaro 98 V.98.20 Plus"));
    const QLabel* notice = about.findChild<QLabel*>("1060");
    // Ends the test here when the label is missing, as the next lines dereference it.
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->text().isEmpty());
    EXPECT_EQ(notice->font().pointSize(), 7);
    const QPushButton* ok = about.findChild<QPushButton*>("1");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QString::fromUtf8("확인"));
}
