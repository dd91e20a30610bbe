// buddy_e2e_test.cpp: the ID tree and the balloon banner in the real client, headless, against the
// test host's buddy side over loopback: after the login the messenger's tree asks for the buddy
// list on expansion and shows kim connected and lee not; a double click brings kim's profile; an
// unknown ID is refused; the memo groups
// are listed, a new one added and an old one deleted; a local group is Ctrl-appended to the
// recipients and a memo to it goes to both its IDs; kim's connect report brings his banner, whose "메모"
// brings the messenger up with kim as recipient; a second report's banner closes with his leave report;
// a new login on the same line brings a new messenger with the member's local groups.
#include "client/shell/tests/app_fixture.h"

#include "client/session/service_manager.h"
#include "client/shell/install_paths.h"
#include "client/shell/mainfrm.h"
#include "client/shell/widgets/password_edit.h"
#include "controls/linkward/host_frame.h"
#include "libs/panehost/service_wnd.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"

#include "client/session/tests/host_road_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gmock/gmock.h>

namespace {

// Whether the host's log holds the client's request under letter with that text.
// How the host's log writes a request's text, given in UTF-8.
std::string Hex(const std::string& utf8) {
    return QByteArray::fromStdString(platform::Utf8ToCp949(utf8) + '\0').toHex().toStdString();
}

bool SawRequest(const std::string& log, char letter, const std::string& utf8) {
    return log.find(std::string("REQUEST ") + letter + " " + Hex(utf8)) != std::string::npos;
}

const char kScript[] = R"([
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},
    {"memo": {"members": {"kim": {"state": "online"}, "lee": {"state": "offline"}},
              "buddy": {"buddies": [{"english": "kim"}, {"english": "lee"}], "groups": {"학교": ["kim", "lee"]},
                        "profiles": {"kim": "kim|김철수|학생|03-01|99-01-01|서울|바둑|"}},
              "steps": [
        {"cue": "MEMO"},
        {"event": "record", "letter": "E", "fields": ["MENU"]},
        {"cue": "CONNECT"},
        {"buddy": "E|/kim/O|"},
        {"cue": "AGAIN"},
        {"buddy": "E|/kim/O|"},
        {"cue": "LEAVE"},
        {"buddy": "E|/kim/X|"},
        {"relogin": {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}},
        {"serve": true}]}}])";

class BuddyRoadTest : public HostRoadTest {
protected:
    void SetUp() override {
        HostRoadTest::SetUp();
        RegisterModulesWithRecordingNavigator();
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
        QObject::connect(&answerer_, &QTimer::timeout, [this] { AnswerNotes(); });
        answerer_.start(20);
    }
    void TearDown() override {
        answerer_.stop();
        HostRoadTest::TearDown();
    }

    void LogIn(linktest::TestHost& host) {
        StartFor(host);
        const fs::path programFolder = app_->GetProfileString("Path", "ExeDir", "");
        fs::create_directories(programFolder);
        fs::copy_file(lumo::test::StagedModule(install::kServiceWindowLibrary),
                      programFolder / install::kServiceWindowLibrary);
        fs::copy_file(fs::path(lumo::test::BinaryDir()) / "bin" / "recording" / "NAVIGATOR.OCX",
                      programFolder / "NAVIGATOR.OCX");
        fs::copy_file(lumo::test::StagedModule("MEMO.OCX"), programFolder / "MEMO.OCX");
        ConnectAndWait(host);
        CloseNoticesAsTheyOpen();
    }
    static QWidget* TopLevel(const QString& name) {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == name && widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }
    static QWidget* Messenger() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == "130") {
                return widget;
            }
        }
        return nullptr;
    }
    static QTreeWidget* Tree() {
        return Messenger() ? Messenger()->findChild<QTreeWidget*>("1000") : nullptr;
    }
    static std::string Children(QTreeWidgetItem* item) {
        std::string out;
        for (int i = 0; item && i < item->childCount(); ++i) {
            out += (i ? " " : "") + item->child(i)->text(0).toStdString() + ":" +
                   std::to_string(item->child(i)->data(0, Qt::UserRole).toInt());
        }
        return out;
    }
    static QTreeWidgetItem* ChildNamed(QTreeWidgetItem* item, const char* utf8) {
        for (int i = 0; item && i < item->childCount(); ++i) {
            if (item->child(i)->text(0) == QString::fromUtf8(utf8)) {
                return item->child(i);
            }
        }
        return nullptr;
    }
    static void Click(QTreeWidget* tree, QTreeWidgetItem* item, Qt::KeyboardModifiers modifiers) {
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, tree->visualItemRect(item).center());
    }
    // The label edit in use; one that ended is hidden until it goes.
    static QLineEdit* VisibleEdit(QTreeWidget* tree) {
        for (auto* edit : tree->viewport()->findChildren<QLineEdit*>("label-edit")) {
            if (edit->isVisible()) {
                return edit;
            }
        }
        return nullptr;
    }
    // Adds under parent with the button, naming the new item in its label edit.
    static void AddItem(QTreeWidget* tree, QTreeWidgetItem* parent, const char* button, const char* utf8) {
        tree->setCurrentItem(parent);
        Messenger()->findChild<QPushButton*>(button)->click();
        PumpUntil([&] { return VisibleEdit(tree) != nullptr; }, 2000);
        QLineEdit* edit = VisibleEdit(tree);
        ASSERT_NE(edit, nullptr);
        edit->setText(QString::fromUtf8(utf8));
        QTest::keyClick(edit, Qt::Key_Return);
        PumpUntil([&] { return VisibleEdit(tree) == nullptr; }, 2000);
    }
    void Shot(QWidget* widget, const std::string& name) {
        if (widget) {
            widget->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name + ".png"));
        }
    }
    void AnswerNotes() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            if (!dialog || !dialog->isVisible() || dialog->property("answered").toBool() ||
                (dialog->objectName() != "140" && dialog->objectName() != "291" &&
                 dialog->objectName() != "267")) {
                continue;
            }
            if (dialog->objectName() == "267") {
                // The keep question for lee, who is away.
                dialog->setProperty("answered", true);
                kept_ = true;
                dialog->findChild<QPushButton*>("1")->click();
                continue;
            }
            if (dialog->objectName() == "140") {
                notes_.push_back(dialog->findChild<QLabel*>("213")->text().toStdString());
            } else {
                Shot(dialog, "buddy_e2e_profile");
                profiles_.push_back(dialog->findChild<QWidget*>("233") != nullptr);
            }
            dialog->setProperty("answered", true);
            dialog->done(1);
        }
    }
    static void Press(QWidget* button) {
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(40, 16));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(40, 16));
    }

    QTimer answerer_;
    std::vector<std::string> notes_;
    std::vector<bool> profiles_;
    bool kept_ = false;
};

TEST_F(BuddyRoadTest, TreeAndBannerAgainstTheHost) {
    linktest::TestHost host(hostframe::kConnTcp, kScript);
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    CServiceManager* manager = g_pServiceManager;
    ASSERT_TRUE(PumpUntil([&] { return manager->m_pMemo != nullptr && Tree() != nullptr; }, 20000))
        << host.Diagnostics();
    manager->SendMoveCommand("MEMO");
    // The menu's delivery makes the member's ID the session's, under which local groups are kept.
    ASSERT_TRUE(PumpUntil([&] { return manager->m_strUserID == "lumo01"; }, 10000)) << host.Diagnostics();
    manager->m_pMemo->ShowMemo(TRUE);
    QTreeWidget* tree = Tree();

    // The buddy list comes from the host on the first expansion.
    tree->topLevelItem(0)->setExpanded(true);
    ASSERT_TRUE(PumpUntil([&] { return tree->topLevelItem(0)->isExpanded(); }, 10000)) << host.Diagnostics();
    EXPECT_EQ(Children(tree->topLevelItem(0)), "kim:5 lee:6");
    // A double click on kim opens his profile from the host's answer.
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {},
                       tree->visualItemRect(tree->topLevelItem(0)->child(0)).center());
    ASSERT_TRUE(PumpUntil([&] { return !profiles_.empty(); }, 10000)) << host.Diagnostics();
    EXPECT_TRUE(profiles_.front());
    // An unknown ID is removed with its note.
    tree->setCurrentItem(tree->topLevelItem(0));
    Messenger()->findChild<QPushButton*>("1002")->click();
    auto* edit = tree->viewport()->findChild<QLineEdit*>("label-edit");
    ASSERT_NE(edit, nullptr);
    edit->setText("ghost");
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(
        PumpUntil([&] { return tree->topLevelItem(0)->childCount() == 2 && !notes_.empty(); }, 10000));
    EXPECT_THAT(notes_, ::testing::Contains("ghost은(는) 없는 ID입니다."));

    // The memo groups come on the memo root's expansion; a new one goes to the host.
    tree->topLevelItem(1)->setExpanded(true);
    ASSERT_TRUE(PumpUntil([&] { return tree->topLevelItem(1)->isExpanded(); }, 10000));
    EXPECT_EQ(Children(tree->topLevelItem(1)), "학교:3");
    EXPECT_EQ(Children(tree->topLevelItem(1)->child(0)), "kim:4 lee:4");
    tree->setCurrentItem(tree->topLevelItem(1));
    Messenger()->findChild<QPushButton*>("1006")->click();
    edit = tree->viewport()->findChild<QLineEdit*>("label-edit");
    ASSERT_NE(edit, nullptr);
    edit->setText(QString::fromUtf8("동호회"));
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_TRUE(PumpUntil([&] { return TopLevel("140wait") == nullptr; }, 10000)) << host.Diagnostics();
    // Deleting a memo group tells the host and takes it from the tree.
    // A group is deleted once it is open.
    ChildNamed(tree->topLevelItem(1), "학교")->setExpanded(true);
    tree->setCurrentItem(ChildNamed(tree->topLevelItem(1), "학교"));
    Messenger()->findChild<QPushButton*>("1003")->click();
    EXPECT_EQ(Children(tree->topLevelItem(1)), "동호회:3");

    // A local group as a recipient: Ctrl appends it to kim; alone it sends both its IDs.
    // The member builds the local group 학교 of kim and lee.
    AddItem(tree, tree->topLevelItem(2), "1006", "학교");
    QTreeWidgetItem* school = ChildNamed(tree->topLevelItem(2), "학교");
    ASSERT_NE(school, nullptr);
    AddItem(tree, school, "1002", "kim");
    AddItem(tree, school, "1002", "lee");
    ASSERT_EQ(Children(school), "kim:4 lee:4");
    Click(tree, tree->topLevelItem(0)->child(0), Qt::NoModifier);
    Click(tree, school, Qt::ControlModifier);
    auto* recipient = Messenger()->findChild<QLineEdit*>("218");
    EXPECT_EQ(recipient->text(), QString::fromUtf8("kim, $내 친구들/학교(2명)"));
    Click(tree, tree->topLevelItem(0)->child(0), Qt::NoModifier);
    Click(tree, school, Qt::NoModifier);
    EXPECT_EQ(recipient->text(), QString::fromUtf8("$내 친구들/학교(2명)"));
    auto* memo = Messenger()->findChild<QPlainTextEdit*>("1007");
    memo->setFocus();
    QTest::keyClicks(memo, "hi all");
    QTest::keyClick(memo, Qt::Key_Return);
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("REQUEST l " + Hex("S|2|lee|kim|1|hi all|")); }, 10000))
        << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return kept_; }, 10000)) << host.Diagnostics();
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    Shot(Messenger(), "buddy_e2e_tree");

    // kim connects while the window is hidden: his banner with its buttons; "메모" answers.
    manager->m_pMemo->ShowMemo(FALSE);
    bool sawBanner = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* button = TopLevel("banner-button-0"); button && !sawBanner) {
            sawBanner = TopLevel("balloon-2") != nullptr && TopLevel("balloon-3") == nullptr;
            Press(button);
        }
    });
    poll.start(20);
    manager->SendMoveCommand("CONNECT");
    ASSERT_TRUE(PumpUntil([&] { return sawBanner && Messenger()->isVisible(); }, 15000))
        << host.Diagnostics();
    poll.stop();
    PumpUntil([] { return false; }, 200);
    EXPECT_EQ(Children(tree->topLevelItem(0)).substr(0, 5), "kim:5");
    EXPECT_EQ(Messenger()->findChild<QLineEdit*>("218")->text(), "kim");

    // A second report's banner (no buttons now) closes with his leave report.
    bool sawPlain = false;
    QTimer leave;
    QObject::connect(&leave, &QTimer::timeout, [&] {
        if (TopLevel("banner-button-2") && !sawPlain) {
            sawPlain = TopLevel("banner-button-0") == nullptr;
            manager->SendMoveCommand("LEAVE");
        }
    });
    leave.start(20);
    manager->SendMoveCommand("AGAIN");
    ASSERT_TRUE(PumpUntil([&] { return sawPlain && TopLevel("balloon-0") == nullptr; }, 15000))
        << host.Diagnostics();
    leave.stop();
    ASSERT_TRUE(PumpUntil([&] { return Children(tree->topLevelItem(0)).substr(0, 5) == "kim:6"; }, 5000));

    // A new login on the line brings a new messenger, which finds the member's local groups again.
    QPointer<QWidget> oldMessenger = Messenger();
    QTimer::singleShot(0, [] {
        auto* dialog = QApplication::activeModalWidget();
        ASSERT_TRUE(dialog && dialog->objectName() == "139");
        dialog->findChild<QComboBox*>("1009")->setEditText("lumo01");
        dialog->findChild<CPasswordEdit*>("1010")->SetPassword("test");
        dialog->findChild<QPushButton*>(QString::number(platform::IDOK))->click();
    });
    frame_->OnRelogin();
    ASSERT_TRUE(PumpUntil([&] { return oldMessenger.isNull() && Tree() != nullptr; }, 10000))
        << host.Diagnostics();
    ASSERT_TRUE(PumpUntil([&] { return ChildNamed(Tree()->topLevelItem(2), "학교") != nullptr; }, 10000));
    EXPECT_EQ(Children(ChildNamed(Tree()->topLevelItem(2), "학교")), "kim:4 lee:4");

    answerer_.stop();
    Stop();
    app_.reset();
    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    EXPECT_TRUE(SawRequest(log, 'U', "BUDDY|L|")) << log;
    EXPECT_TRUE(SawRequest(log, 'U', "BUDDY|I|ghost|")) << log;
    EXPECT_TRUE(SawRequest(log, 'U', "BUDDY|F|kim|")) << log;
    EXPECT_TRUE(SawRequest(log, 'l', "LST|")) << log;
    EXPECT_TRUE(SawRequest(log, 'l', "INS|$동호회|")) << log;
    EXPECT_TRUE(SawRequest(log, 'l', "DEL|$학교|")) << log;
}

} // namespace
