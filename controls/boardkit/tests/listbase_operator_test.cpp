// listbase_operator_test.cpp: a board operator's commands through the list base (the mode toggle
// with the header asked again, failures shown, reloads, the backup and rename dialogs' proposals,
// refused texts) and votes, plain and with the host's agree list.
#include "controls/boardkit/listbase/listbase_texts.h"
#include "controls/boardkit/listbase/operator_records.h"
#include "controls/boardkit/listbase/operator_texts.h"
#include "controls/boardkit/tests/listbase_fixture.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"
#include "veskutil/bufferparser.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <gmock/gmock.h>

namespace listtest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An answer record as the board controls hand it to the base.
void Reply(CListBaseCtrl* ctrl, const std::string& record) {
    CBufferParser parser;
    parser.DoParsing(record.data(), static_cast<int>(record.size()), '|');
    ctrl->OnReplyRecord(parser);
}

// Answers the next modal dialog whenever it opens (the vote's opens from a posted command, after
// the pump has already run the event loop once).
void AnswerNextModal(const std::function<void(QWidget*)>& answer) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start(5);
}

void Shot(QWidget* dialog, const char* name) {
    dialog->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name));
}

std::string EditText(QWidget* dialog, const char* id) {
    return platform::ToCp949(dialog->findChild<QLineEdit*>(id)->text());
}

TEST_F(ListBaseTest, OperatorModeTogglesWithEveryAnswerAndAsksTheHeaderAgain) {
    OpenWithRows(3, 1);
    TakeRequests();
    Ctrl()->OnCommandId(32816); // USER while not in operator mode
    EXPECT_EQ(prompts_->Texts().back(), listbase_text::kAlreadyUser);
    EXPECT_THAT(TakeRequests(), IsEmpty());

    Ctrl()->OnCommandId(32814);
    EXPECT_THAT(TakeRequests(), ElementsAre("U:SYS|BBS|SYSOP|1|"));
    EXPECT_EQ(RowCount(), 0);
    Reply(Ctrl(), "SYS|sysop|SUCCESS|");
    const std::vector<std::string> header = TakeRequests();
    ASSERT_EQ(header.size(), 1u);
    EXPECT_NE(header[0].find("H|1|1|"), std::string::npos) << header[0];
    Ctrl()->OnCommandId(32814);
    EXPECT_EQ(prompts_->Texts().back(), listbase_text::kAlreadySysop);

    // A failed answer toggles all the same and shows the host's text.
    Reply(Ctrl(), "SYS|SYSOP|FAIL|no right here|");
    EXPECT_EQ(prompts_->Texts().back(), "no right here");
    EXPECT_EQ(TakeRequests().size(), 1u);
    Ctrl()->OnCommandId(32816);
    EXPECT_EQ(prompts_->Texts().back(), listbase_text::kAlreadyUser);
}

TEST_F(ListBaseTest, ReloadingAnswersAndOnesThatDoNothing) {
    OpenWithRows(3, 1);
    TakeRequests();
    Ctrl()->OnCommandId(32808);
    EXPECT_THAT(TakeRequests(), ElementsAre("U:SYS|BBS|SEQ|1|"));
    for (const char* answer : {"SYS|SEQ|SUCCESS|", "SYS|TR|FAIL|busy|", "SYS|REG|SUCCESS|"}) {
        Reply(Ctrl(), answer);
        EXPECT_THAT(TakeRequests(), ElementsAre("U:L|1|1 |0|30|")) << answer;
    }
    const std::size_t shown = prompts_->Texts().size();
    for (const char* answer : {"SYS|BAT|FAIL|x|", "SYS|REN|SUCCESS|", "SYS|"}) {
        Reply(Ctrl(), answer);
        EXPECT_THAT(TakeRequests(), IsEmpty()) << answer;
    }
    EXPECT_EQ(prompts_->Texts().size(), shown);
}

TEST_F(ListBaseTest, BackupProposesTodaysFileAndTheSelectedKeyList) {
    OpenWithRows(30, 1); // row r holds key 30 - r
    Select({10, 11, 12, 15});
    TakeRequests();
    std::string file;
    std::string keys;
    WithModal(
        [&](QWidget* dialog) {
            file = EditText(dialog, "1004");
            keys = EditText(dialog, "1023");
            Shot(dialog, "list_backup_dialog.png");
            static_cast<QDialog*>(dialog)->accept();
        },
        [&] { Ctrl()->OnCommandId(32809); });
    EXPECT_EQ(file, listbase::BackupFileName(QDate::currentDate()));
    EXPECT_EQ(keys, "20-18,15");
    EXPECT_THAT(TakeRequests(), ElementsAre("U:SYS|BBS|BAT|1|20-18,15|" + file + "|"));
    EXPECT_EQ(RowCount(), 30) << "a backup keeps the list";
}

TEST_F(ListBaseTest, OperatorTextsThatWouldBreakTheRecordAreRefused) {
    OpenWithRows(3, 1);
    TakeRequests();
    WithModal(
        [&](QWidget* dialog) {
            dialog->findChild<QLineEdit*>("204")->setText("new|title");
            static_cast<QDialog*>(dialog)->accept();
        },
        [&] { Ctrl()->OnCommandId(32812); });
    EXPECT_THAT(TakeRequests(), IsEmpty());
    EXPECT_EQ(prompts_->Texts().back(), listbase_text::kBadQueryWord);

    Select({1});
    std::string proposed;
    WithModal(
        [&](QWidget* dialog) {
            proposed = EditText(dialog, "204");
            dialog->findChild<QLineEdit*>("204")->setText("fresh");
            static_cast<QDialog*>(dialog)->accept();
        },
        [&] { Ctrl()->OnCommandId(32813); });
    EXPECT_EQ(proposed, Cell(1, 2));
    EXPECT_THAT(TakeRequests(), ElementsAre("U:SYS|BBS|CHG|1|2|fresh|"));
}

TEST_F(ListBaseTest, VotesPlainAndWithTheHostsAgreeList) {
    OpenWithRows(3, 1);
    Select({0});
    TakeRequests();
    Ctrl()->OnCommandId(7);
    EXPECT_THAT(TakeRequests(), ElementsAre("U:OK|1|3|"));

    // The host answers with three choices; the vote runs again with the dialog.
    std::vector<std::string> shown;
    AnswerNextModal([&](QWidget* dialog) {
        for (const int id : {1007, 1009, 1010, 1011, 1012}) {
            auto* radio = dialog->findChild<QRadioButton*>(QString::number(id));
            if (radio && !radio->text().trimmed().isEmpty()) {
                shown.push_back(platform::ToCp949(radio->text()));
            }
        }
        dialog->findChild<QRadioButton*>("1010")->setChecked(true);
        Shot(dialog, "list_vote_dialog.png");
        static_cast<QDialog*>(dialog)->accept();
    });
    Reply(Ctrl(), "OKAGREE|3|good|fine|best|11|22|33|");
    Pump();
    EXPECT_THAT(shown, ElementsAre("good (11)", "fine (22)", "best (33)"));
    EXPECT_THAT(TakeRequests(), ElementsAre("U:OK|1|3|33|"));

    // A cancelled choice sends nothing and drops the list: the next vote is plain.
    AnswerNextModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    Reply(Ctrl(), "NOAGREE|2|a|b|1|2|");
    Pump();
    EXPECT_THAT(TakeRequests(), IsEmpty());
    Ctrl()->OnCommandId(8);
    EXPECT_THAT(TakeRequests(), ElementsAre("U:NO|1|3|"));
}

} // namespace
} // namespace listtest
