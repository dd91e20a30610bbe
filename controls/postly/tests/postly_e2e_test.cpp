// postly_e2e_test.cpp: the mail control in the real client against the test host's mailbox model
// (tests/host/host_mail.py), over the real driver and service-window library, headless. The
// recording navigator stands in for the service menu: it asks for the service mailbox and then the
// internet mailbox. The rows land in the tabs, the banner pictures (a JPEG and an animated GIF made
// here) arrive as 'b' downloads, and a letter marked and deleted on closing is deleted at the host.
#include "client/shell/tests/app_fixture.h"

#include "client/session/service_manager.h"
#include "client/shell/install_paths.h"
#include "client/shell/mainfrm.h"
#include "client/shell/module_registration.h"
#include "controls/linkward/host_frame.h"
#include "libs/panehost/service_contract.h"
#include "libs/panehost/tests/recording_control.h"
#include "platform/com/module_loader.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/popup_menu.h"
#include "resources/gif_writer.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"

#include "client/session/tests/host_road_fixture.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <fstream>
#include <gmock/gmock.h>

namespace {

using linktest::TestHost;

// A list of steps without its brackets and with a comma at the end: each test puts "[" in front
// and adds its own steps and "]" behind. A step added here has to keep that trailing comma, or the
// joined script is no longer valid JSON.
const char kLogin[] = R"(
    {"send": "text", "text": "LumoWin test host\r\n"}, {"sleep": 0.2},
    {"send": "bytes", "hex": "1b5b393925"}, {"expect": "bytes", "hex": "1b2633320d1b2633320d"},
    {"login": {"system_info": true, "attempts": [
        {"member_id": "lumo01", "password": "test", "answer": "A", "group": "01"}]}},)";

class PostlyRoadTest : public HostRoadTest {
protected:
    void SetUp() override {
        HostRoadTest::SetUp();
        RegisterModulesWithRecordingNavigator();
        CopyConnectPictures(lumo::test::StageRoot() + "/IMAGE");
    }

    // StartFor comes first because the program folder is read from the profile of the running
    // app_. The modules have to lie in that folder before ConnectAndWait, since the session that
    // follows loads them from there.
    void LogIn(TestHost& host) {
        StartFor(host);
        programFolder_ = app_->GetProfileString("Path", "ExeDir", "");
        fs::create_directories(programFolder_);
        // copy_file throws when the target exists, so LogIn can run only once for a program
        // folder.
        fs::copy_file(lumo::test::StagedModule(install::kServiceWindowLibrary),
                      programFolder_ / install::kServiceWindowLibrary);
        fs::copy_file(fs::path(lumo::test::BinaryDir()) / "bin" / "recording" / "NAVIGATOR.OCX",
                      programFolder_ / "NAVIGATOR.OCX");
        fs::copy_file(lumo::test::StageRoot() + "/BIN/POSTLY.OCX", programFolder_ / "POSTLY.OCX");
        fs::create_directories(programFolder_ / "res");
        // Without the recursive option this copies the files directly inside res/POSTLY but does
        // not descend into subfolders, so a resource placed deeper would not arrive.
        fs::copy(lumo::test::StageRoot() + "/BIN/res/POSTLY", programFolder_ / "res" / "POSTLY");
        ConnectAndWait(host);
        CloseNoticesAsTheyOpen();
    }
    // Waits for the control to be created and looks it up again afterwards, so a timeout gives
    // null instead of a failure here; the tests assert on the result. It also sets navigators_,
    // which Ended reads.
    RecordingControl* Navigator() {
        navigators_ = &RecordingStateOf("NAVIGATOR.OCX");
        PumpUntil([&] { return navigators_->Find("CNavigator") != nullptr; }, 20000);
        return navigators_->Find("CNavigator");
    }
    // The service ended with its node: the navigator shows the node again (and, being a stand-in,
    // opens no menu in its place; the service manager closes the window).
    bool Ended(const CMenuItem& node) {
        // The recorded call carries the node's address as a decimal number: a node at address 4096
        // gives "CNavigator 6 4096 0". So the node must be the very object that was passed to
        // Open, not a copy with the same fields.
        const std::string call = "CNavigator 6 " + std::to_string(reinterpret_cast<long>(&node)) + " 0";
        return PumpUntil(
            [&] {
                // The search covers the whole call log, so a call made before Ended began to wait
                // is found too. Two nodes of one test are told apart by address, which works
                // because both stay alive until the test ends.
                return std::find(navigators_->calls.begin(), navigators_->calls.end(), call) !=
                       navigators_->calls.end();
            },
            20000);
    }
    // The service window's child with that control id.
    template <typename T> T* Child(int id) {
        // Every link of the chain may be missing while a window is opening or closing, so this
        // gives null then, and callers can poll it inside PumpUntil.
        CServiceManager* manager = g_pServiceManager;
        if (!manager || !manager->m_pServiceWnd || !manager->m_pServiceWnd->IsWindowAlive()) {
            return nullptr;
        }
        // Controls carry their id as a decimal object name, so id 110 is looked up as "110". A
        // child with that name but another type also gives null.
        return manager->m_pServiceWnd->findChild<T*>(QString::number(id));
    }
    // Gives -1 for a missing list or model, which keeps "not there yet" apart from a list that is
    // loaded and empty.
    int Rows(int id) {
        auto* list = Child<QTreeView>(id);
        return list && list->model() ? list->model()->rowCount() : -1;
    }
    // Passes raw addresses, both of the node and of its page string. The caller therefore fills in
    // the node completely beforehand and keeps it alive and unchanged until the service has ended.
    void Open(RecordingControl* navigator, CMenuItem& node) {
        navigator->Raise(403, {Variant(2), Variant(reinterpret_cast<long>(node.m_strPage.c_str())),
                               Variant(reinterpret_cast<long>(&node))});
    }
    // Runs the pending events first so that outstanding layout and paint work is in the picture.
    void Shot(const char* name) {
        DrainEvents();
        frame_->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/" + name));
    }

    // Null until Navigator has been called; Ended dereferences it without a check.
    RecordingState* navigators_ = nullptr;
};

// Both mailboxes are visited in one host session. The pictures folder is declared before the host
// and so outlives it, as the host script refers to the picture files by path.
TEST_F(PostlyRoadTest, BothMailboxesLoadWithTheirBannersAndAMarkedLetterIsDeletedOnClosing) {
    TempFolder pictures;
    // The service mailbox's banner, a JPEG; the internet mailbox's, an animated GIF.
    QImage still(320, 64, QImage::Format_RGB32);
    still.fill(qRgb(30, 90, 200));
    const fs::path jpeg = pictures.path() / "mailad.jpg";
    ASSERT_TRUE(still.save(QString::fromStdString(jpeg.string()), "JPG"));
    std::vector<QImage> frames;
    // Two plain colours, red and green, neither of them close to the blue of the service banner,
    // so that the colour checks below can tell the two banners apart.
    for (const QRgb colour : {qRgb(220, 40, 40), qRgb(40, 160, 40)}) {
        QImage frame(320, 64, QImage::Format_RGB32);
        frame.fill(colour);
        frames.push_back(frame);
    }
    const fs::path gif = pictures.path() / "netad.gif";
    ASSERT_TRUE(gif::WriteAnimatedGif(QString::fromStdString(gif.string()), frames, 100));

    // Two of the four letters, 12 and 9, have a blank status, and those are the two rows expected
    // in list 110. The read and the answered letter must not appear there.
    const std::string letters = R"([
        {"number": 12, "status": "", "sender": "kim", "subject": "new letter", "date": "980705"},
        {"number": 11, "status": "*", "sender": "lee", "subject": "read letter", "date": "980704"},
        {"number": 10, "status": ">", "sender": "park", "subject": "answered", "date": "980703"},
        {"number": 9, "status": "", "sender": "choi", "subject": "another new one", "date": "980702"}])";
    // The number given to a page is the key for its banner, picture and letters: MAIL.1 is 1 and
    // EMAIL is 2. Both boxes get the same four letters. The paths are pasted in unescaped, so they
    // must not contain a quote or a backslash.
    const std::string mailbox = R"({"mail": {"pages": {"MAIL.1": 1, "EMAIL": 2},
        "ads": {"1": ["MAIL.EVENT", "mailad.jpg", "9812010000"], "2": ["", "netad.gif", "9812010000"]},
        "pictures": {"1": ")" + jpeg.string() +
                                R"(", "2": ")" + gif.string() + R"("},
        "notices": ["notice of the week"],
        "boxes": {"1": )" + letters +
                                R"(, "2": )" + letters + "}}}";
    // The steps run in order: the login, then the expected 'q' command, then the mailbox model. A
    // mail request sent before that command would not meet the model.
    TestHost host(hostframe::kConnTcp, std::string("[") + kLogin + R"(
        {"expect": "command", "letter": "q", "text": "MEMO9830.CAB|"},
        )" + mailbox + "]");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    RecordingControl* navigator = Navigator();
    ASSERT_NE(navigator, nullptr) << host.Diagnostics();

    CMenuItem service;
    service.m_strType = "L";
    service.m_strPage = "MAIL.1";
    Open(navigator, service);
    // Not an ASSERT_TRUE, because the log has to be fetched from the host before the failure text
    // can be put together. Finish ends the host's run, so nothing can be asked of it afterwards.
    if (!PumpUntil([&] { return Rows(110) == 2; }, 20000)) {
        std::string log;
        host.Finish(&log);
        FAIL() << "rows " << Rows(110) << "\n" << log;
    }
    EXPECT_EQ(Rows(111), 1);
    auto* tabs = Child<QWidget>(101);
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->findChild<QTabBar*>()->count(), 3);
    // Waits for the file before looking at the screen, so a failed download and a failed drawing
    // show up as different failures.
    ASSERT_TRUE(PumpUntil(
        [&] { return fs::exists(app_->GetProfileString("Path", "ImageOnDir", "") + "/mailad.jpg"); }, 20000));
    // Reads the pixel at the middle of the 320 by 64 picture. With no banner window it gives a
    // default QColor, whose red, green and blue are 0, so the colour conditions below stay false
    // and the wait goes on.
    const auto bannerColour = [this] {
        auto* banner = Child<QWidget>(109);
        return banner ? QColor(banner->grab().toImage().pixel(160, 32)) : QColor();
    };
    // The picture was filled with red 30 and blue 200; the limits leave room for the small colour
    // shifts of JPEG compression.
    ASSERT_TRUE(PumpUntil([&] { return bannerColour().blue() > 150 && bannerColour().red() < 80; }, 20000));
    Shot("postly_e2e_mailbox.png");

    // The first new letter is marked; closing deletes it at the host.
    auto* list = Child<QTreeView>(110);
    list->setFocus();
    // Sets the current row and the selection, so the key press meets the same letter whichever of
    // the two the control goes by.
    list->setCurrentIndex(list->model()->index(0, 0));
    list->selectionModel()->select(list->model()->index(0, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    // sendEvent returns after the key has been handled; DrainEvents then runs whatever the handler
    // posted, so the mark is in place before Escape.
    QCoreApplication::sendEvent(list, &del);
    DrainEvents();
    // The question comes up as a result of the Escape below, so its answer has to be waiting
    // before that key is sent.
    prompts_->QueueReply(platform::IDYES);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &escape);
    ASSERT_TRUE(Ended(service)) << host.Diagnostics();
    // Korean for "Delete the letters marked for deletion?". ElementsAre wants exactly this one
    // text, so any other message shown so far fails the test as well.
    EXPECT_THAT(ShownTexts(), ::testing::ElementsAre("삭제표시된 편지들을 삭제하시겠습니까 ?"));
    // The second mailbox also fills list 110 with two rows. If the old window were still there,
    // the wait for the internet rows could be met by the service mailbox's list.
    ASSERT_TRUE(PumpUntil([] { return g_pServiceManager->m_pServiceWnd == nullptr; }, 20000))
        << "the service manager closes the ended window";

    // The internet mailbox.
    CMenuItem internet;
    internet.m_strType = "L";
    internet.m_strPage = "EMAIL";
    internet.m_strScript = "IRMAIL";
    Open(navigator, internet);
    if (!PumpUntil([&] { return Rows(110) == 2; }, 20000)) {
        std::string log;
        host.Finish(&log);
        FAIL() << "rows " << Rows(110) << "\n" << log;
    }
    // The animation may be showing either frame: the red one has red 220 and the green one has
    // green 160. The service banner, with red 30 and green 90, meets neither limit, so a picture
    // left over from the first mailbox does not pass.
    ASSERT_TRUE(PumpUntil([&] { return bannerColour().red() > 150 || bannerColour().green() > 120; }, 20000));
    Shot("postly_e2e_internet.png");
    g_pServiceManager->SendMoveCommand("END1");

    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    // Box 1 is the service mailbox and 12 the number of its first row, the letter marked above.
    EXPECT_THAT(log, ::testing::HasSubstr("DELETED 1 12"));
    noticeCloser_.stop();
}

// Reads a text letter and an HTML letter with an inline picture in the service mailbox, then an
// internet letter made with Python's email package, whose page shows in the HTML view and whose
// attachment, chosen from the attachment button's menu, reaches the frame's viewer.
// The internet letter is then forwarded to an internet address under the member's own sender.
TEST_F(PostlyRoadTest, TextHtmlAndInternetLettersAreRead) {
    // This folder holds the files the host serves. It is declared before the host and so is
    // removed only after the host object is gone.
    TempFolder files;
    QImage still(320, 64, QImage::Format_RGB32);
    still.fill(qRgb(30, 90, 200));
    const fs::path jpeg = files.path() / "mailad.jpg";
    ASSERT_TRUE(still.save(QString::fromStdString(jpeg.string()), "JPG"));
    QImage red(24, 24, QImage::Format_RGB32);
    red.fill(Qt::red);
    const fs::path inline_ = files.path() / "red.png";
    ASSERT_TRUE(red.save(QString::fromStdString(inline_.string())));
    QImage blue(24, 24, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const fs::path related = files.path() / "blue.png";
    ASSERT_TRUE(blue.save(QString::fromStdString(related.string())));
    const fs::path photo = files.path() / "photo.png";
    // The attachment has the same pixels as the inline picture of the HTML letter; the checks on
    // it go by file name and folder, not by content.
    ASSERT_TRUE(red.save(QString::fromStdString(photo.string())));

    // Backslash sequences in this raw string are left for the JSON reader, so \n becomes a line
    // break there. The HTML page names its picture by a full C: path, while the test expects the
    // download in TempDir under the last part alone, red.png.
    const std::string service = R"([
        {"number": 12, "status": "", "sender": "kim", "subject": "text letter", "kind": "TEXT", "frames": 2,
         "text": "From kim\nTo lumo01\nSubject hi\nDate 980705\nHello there\nsecond line\n"},
        {"number": 11, "status": "", "sender": "lee", "subject": "html letter", "kind": "HTM",
         "text": "From lee\nTo lumo01\nSubject pics\nDate 980704\n<html><body><p>with picture</p><img src=\"C:\\\\Pics\\\\red.png\"></body></html>",
         "inline": [")" + inline_.string() +
                                R"("]}])";
    // The page refers to its picture by content id, which ties it to another part of the same
    // message. The letter's number, 6, comes back below in the folder name EMAIL_6.
    const std::string internet = R"([
        {"number": 6, "status": "", "sender": "friend", "subject": "internet letter", "kind": "HTM",
         "text": "From friend\nTo lumo01\nSubject hello\nDate 980703\n",
         "mime_parts": {"html": "<html><body><p>internet page</p><img src=\"cid:pic1\"></body></html>",
                        "picture": ")" +
                                 related.string() + R"(", "attachment": ")" + photo.string() + R"("}}])";
    const std::string mailbox = R"({"mail": {"pages": {"MAIL.1": 1, "EMAIL": 2},
        "ad": ["", "mailad.jpg", "9812010000"], "picture": ")" +
                                jpeg.string() + R"(",
        "notices": [], "boxes": {"1": )" +
                                service + R"(, "2": )" + internet + "}}}";
    TestHost host(hostframe::kConnTcp, std::string("[") + kLogin + R"(
        {"expect": "command", "letter": "q", "text": "MEMO9830.CAB|"},
        )" + mailbox + "]");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    RecordingControl* navigator = Navigator();
    ASSERT_NE(navigator, nullptr) << host.Diagnostics();
    // Ends the host's run to get its log. The assertions stream the result, and a streamed operand
    // is evaluated only when the assertion fails, so a passing check leaves the host running.
    const auto fail = [&host](const std::string& what) {
        std::string log;
        host.Finish(&log);
        return what + "\n" + log;
    };
    // Takes the list without a null check, so it may be called only after Rows has reported the
    // rows or the list has been seen visible.
    const auto readRow = [this](int row) {
        auto* list = Child<QTreeView>(110);
        list->setFocus();
        list->setCurrentIndex(list->model()->index(row, 0));
        list->selectionModel()->select(list->model()->index(row, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(list, &enter);
    };
    // A missing or hidden view counts as empty, so text left in a view that is no longer showing
    // cannot satisfy a wait.
    const auto shownText = [this](int id) {
        auto* view = Child<QTextEdit>(id);
        return view && view->isVisible() ? view->toPlainText().toStdString() : std::string();
    };

    CMenuItem serviceNode;
    serviceNode.m_strType = "L";
    serviceNode.m_strPage = "MAIL.1";
    Open(navigator, serviceNode);
    ASSERT_TRUE(PumpUntil([&] { return Rows(110) == 2; }, 20000)) << fail("rows");
    readRow(0);
    // Waits for the last line of the letter, so the whole body has arrived. The heading lines are
    // looked for in view 51, apart from the body in view 50.
    ASSERT_TRUE(PumpUntil([&] { return shownText(50).find("second line") != std::string::npos; }, 20000))
        << fail("text letter");
    EXPECT_NE(shownText(51).find("Subject hi"), std::string::npos);
    Shot("postly_e2e_read_text.png");

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The same key has two effects: sent to the letter's text it goes back to the list, and sent
    // to the list further down it closes the mailbox.
    QCoreApplication::sendEvent(Child<QTextEdit>(50), &escape);
    ASSERT_TRUE(PumpUntil([&] { return Child<QTreeView>(110)->isVisible(); }, 20000));
    const fs::path temp = app_->GetProfileString("Path", "TempDir", "");
    // The name is made of the page and the letter's number: MAIL.1 and 12 give MAIL.1_12.TXT.
    EXPECT_TRUE(fs::exists(temp / "MAIL.1_12.TXT")) << "the letter left is cached";
    readRow(1);
    ASSERT_TRUE(PumpUntil([&] { return shownText(102).find("with picture") != std::string::npos; }, 20000))
        << fail("html letter");
    // The picture needs a wait of its own, since the text of the page can be showing before its
    // files are there.
    ASSERT_TRUE(PumpUntil([&] { return fs::exists(temp / "red.png"); }, 20000)) << fail("inline picture");
    Shot("postly_e2e_read_html.png");
    // The reading tool bar's close button.
    Child<QAction>(10)->trigger();
    ASSERT_TRUE(PumpUntil([&] { return Child<QTreeView>(110)->isVisible(); }, 20000));
    auto* list = Child<QTreeView>(110);
    QCoreApplication::sendEvent(list, &escape);
    ASSERT_TRUE(Ended(serviceNode)) << fail("closing");
    ASSERT_TRUE(PumpUntil([] { return g_pServiceManager->m_pServiceWnd == nullptr; }, 20000));

    CMenuItem internetNode;
    internetNode.m_strType = "L";
    internetNode.m_strPage = "EMAIL";
    internetNode.m_strScript = "IRMAIL";
    Open(navigator, internetNode);
    ASSERT_TRUE(PumpUntil([&] { return Rows(110) == 1; }, 20000)) << fail("internet rows");
    readRow(0);
    ASSERT_TRUE(PumpUntil([&] { return shownText(102).find("internet page") != std::string::npos; }, 20000))
        << fail("internet letter");
    const fs::path down = app_->GetProfileString("Path", "DownDir", "");
    // The attachment lands in a folder for its letter, named after page and number, so equal file
    // names from different letters stay apart.
    ASSERT_TRUE(PumpUntil([&] { return fs::exists(down / "EMAIL_6" / "photo.png"); }, 20000));
    Shot("postly_e2e_read_internet.png");

    // Answers the attachment menu with its second entry, so no menu waits for a mouse. The menu
    // must have at least two entries, and a change in their order changes what gets opened.
    const auto previous =
        platform::SetPopupMenuHook([](QMenu& menu, QPoint) { return menu.actions().at(1); });
    ASSERT_TRUE(PumpUntil([&] { return Child<QPushButton>(52) != nullptr; }, 20000));
    // The viewer asks how to open the file: the choice is left, the file it was given is kept.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            dialog->reject();
        }
    });
    closer.start(50);
    Child<QPushButton>(52)->click();
    // Asks the viewer for the file name it was given. A missing viewer or a failed call gives an
    // empty string, which never equals the expected path, so PumpUntil keeps trying.
    const auto viewerFile = [this] {
        platform::Control* viewer = frame_->m_wndViewer.GetControl();
        Variant name;
        if (!viewer || viewer->Invoke(1, DISPATCH_PROPERTYGET, {}, &name) != S_OK) {
            return std::string();
        }
        std::string text;
        name.Get(&text);
        return text;
    };
    EXPECT_TRUE(PumpUntil([&] { return viewerFile() == (down / "EMAIL_6" / "photo.png").string(); }, 20000))
        << viewerFile();
    platform::SetPopupMenuHook(previous);
    closer.stop();

    // The letter read is forwarded to an internet address: the host gets it under the member's own
    // sender with the new receiver and subject.
    app_->WriteProfileString("MailHead", "English Name", "Gil-dong Hong");
    // The frame learns the member's ID with the service menu, which this script does not send.
    g_pServiceManager->m_strUserID = "lumo01";
    Child<QAction>(10)->trigger();
    ASSERT_TRUE(PumpUntil([&] { return Child<QTreeView>(110)->isVisible(); }, 20000));
    // Looked up again because the earlier pointer belongs to the service mailbox's window, which
    // has been closed since.
    list = Child<QTreeView>(110);
    list->setCurrentIndex(list->model()->index(0, 0));
    list->selectionModel()->select(list->model()->index(0, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The forward dialog opens once the host has answered the letter's check.
    QTimer forwardAnswer;
    QObject::connect(&forwardAnswer, &QTimer::timeout, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (dialog && dialog->objectName() == "264") {
            dialog->findChild<QLineEdit*>("1004")->setText("new@example.com");
            dialog->findChild<QLineEdit*>("1023")->setText("FW hello");
            dialog->findChild<QPushButton*>("1")->click();
        }
    });
    forwardAnswer.start(20);
    Child<QAction>(153)->trigger();
    // Leaving the session waits until the host has taken the whole letter; an earlier END1 could
    // cut the upload short.
    ASSERT_TRUE(PumpUntil([&] { return host.Saw("COMPOSER END"); }, 20000))
        << fail("forward") << ::testing::PrintToString(ShownTexts());
    g_pServiceManager->SendMoveCommand("END1");

    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    EXPECT_THAT(log, ::testing::HasSubstr("INLINE 11 2"));
    EXPECT_THAT(log, ::testing::HasSubstr("MIME 6"));
    EXPECT_THAT(log, ::testing::HasSubstr("MIME From: \"Gil-dong Hong\" <lumo01@veskaro.example>"));
    EXPECT_THAT(log, ::testing::HasSubstr("MIME To: new@example.com"));
    EXPECT_THAT(log, ::testing::HasSubstr("MIME Subject: FW hello"));
    noticeCloser_.stop();
}

// Reads in binary so that CR, LF and zero bytes come through unchanged. A file that cannot be
// opened gives an empty string, so a comparison with real content fails instead of throwing.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes a service letter with two attachments on the composer page "MAIL.2" and an internet HTML
// letter with an inline picture and an attachment on the "IWMAIL" page; the host keeps what was
// uploaded byte for byte and takes the internet letter apart with Python's email package.
TEST_F(PostlyRoadTest, ServiceAndInternetLettersAreSentWithTheirFiles) {
    TempFolder files;
    TempFolder saved;
    // The bytes step by 7 and wrap at 256, so every byte value occurs: index 0 gives 1, index 73
    // gives 0, index 111 gives LF and index 148 gives CR. A transfer that stops at zero or
    // converts line ends would change the content.
    std::string binary(3000, '\0');
    for (std::size_t i = 0; i < binary.size(); ++i) {
        binary[i] = static_cast<char>(i * 7 + 1);
    }
    const fs::path first = files.path() / "first.bin";
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // the file is attached.
    std::ofstream(first, std::ios::binary) << binary;
    // A blank would split the host's upload header: the file goes up as "second_file.txt".
    const fs::path second = files.path() / "second file.txt";
    std::ofstream(second, std::ios::binary) << "second\r\nfile";
    // "보고서 "최종".bin": the disk names it in UTF-8, the dialog hook answers its path in CP949.
    const std::string reportName = "\xEB\xB3\xB4\xEA\xB3\xA0\xEC\x84\x9C \"\xEC\xB5\x9C\xEC\xA2\x85\".bin";
    const fs::path report = files.path() / reportName;
    std::ofstream(report, std::ios::binary) << binary;
    // No file was created under these bytes; only the UTF-8 name exists. The report can be read
    // only if the CP949 path is converted on the way to the disk.
    const fs::path reportAsCp949 = files.path() / "\xBA\xB8\xB0\xED\xBC\xAD \"\xC3\xD6\xC1\xBE\".bin";
    QImage red(24, 24, QImage::Format_RGB32);
    red.fill(Qt::red);
    const fs::path picture = files.path() / "red.png";
    ASSERT_TRUE(red.save(QString::fromStdString(picture.string())));

    const std::string mailbox = R"({"mail": {"pages": {"MAIL.2": 3, "EMAILW": 4}, "notices": [], "boxes": {},
        "save_to": ")" + saved.path().string() +
                                R"("}})";
    TestHost host(hostframe::kConnTcp, std::string("[") + kLogin + R"(
        {"expect": "command", "letter": "q", "text": "MEMO9830.CAB|"},
        )" + mailbox + "]");
    ASSERT_NE(host.port, 0) << host.Diagnostics();
    LogIn(host);
    app_->WriteProfileString("MailHead", "English Name", "Gil-dong Hong");
    // The frame learns the member's ID with the service menu, which this script does not send.
    g_pServiceManager->m_strUserID = "lumo01";
    RecordingControl* navigator = Navigator();
    ASSERT_NE(navigator, nullptr) << host.Diagnostics();
    const auto fail = [&host](const std::string& what) {
        std::string log;
        host.Finish(&log);
        return what + "\n" + log;
    };
    // The answers for coming file dialogs, taken from the front, one for each dialog. An empty
    // list answers like a cancelled dialog. The hook holds this vector by reference, so it is put
    // back before the test ends.
    std::vector<fs::path> chosen;
    const platform::FileOpenHook previous = platform::SetFileOpenHook(
        [&](QWidget*, const platform::FileOpenRequest&) -> std::optional<std::string> {
            if (chosen.empty()) {
                return std::nullopt;
            }
            const fs::path next = chosen.front();
            chosen.erase(chosen.begin());
            return next.string();
        });

    CMenuItem service;
    service.m_strType = "L";
    service.m_strPage = "MAIL.2";
    Open(navigator, service);
    ASSERT_TRUE(PumpUntil([&] { return Child<QComboBox>(210) != nullptr; }, 20000)) << fail("composer");
    Child<QComboBox>(210)->setEditText("kim lee");
    Child<QLineEdit>(220)->setText("hello");
    Child<QTextEdit>(230)->setPlainText("Hello\nworld");
    // Two triggers of action 207 follow, so the first attaches first.bin and the second attaches
    // "second file.txt".
    chosen = {first, second};
    // The buttons come back once the answer to the composer's first request has arrived.
    const auto idle = [&] { return PumpUntil([&] { return Child<QAction>(201)->isEnabled(); }, 20000); };
    ASSERT_TRUE(idle()) << fail("buttons");
    // The host's answer about several attachments comes before the member attaches.
    PumpUntil([] { return false; }, 1000);
    Child<QAction>(207)->trigger();
    Child<QAction>(207)->trigger();
    Shot("postly_e2e_compose_text.png");
    Child<QAction>(201)->trigger();
    // The composer ends its service by itself once the letter is sent, so no Escape is needed, and
    // the files compared below are complete by then.
    ASSERT_TRUE(Ended(service)) << fail("service send") << ::testing::PrintToString(ShownTexts());
    ASSERT_TRUE(PumpUntil([] { return g_pServiceManager->m_pServiceWnd == nullptr; }, 20000));
    EXPECT_EQ(Bytes(saved.path() / "first.bin"), binary);
    EXPECT_EQ(Bytes(saved.path() / "second_file.txt"), "second\r\nfile");
    // The line break goes up as a blank, CR and LF, and nothing follows the last line: the 11
    // characters of the editor text become 13 bytes.
    EXPECT_EQ(Bytes(saved.path() / "veskaro.tmp"), "Hello \r\nworld");

    CMenuItem internet;
    internet.m_strType = "L";
    internet.m_strPage = "EMAILW";
    internet.m_strScript = "IWMAIL";
    Open(navigator, internet);
    ASSERT_TRUE(PumpUntil([&] { return Child<QComboBox>(210) != nullptr; }, 20000))
        << fail("internet composer");
    // Switches to the second tab, the HTML editor. View 102 has to be visible before it can take
    // the focus and the text.
    Child<QWidget>(101)->findChild<QTabBar*>()->setCurrentIndex(1);
    ASSERT_TRUE(PumpUntil(
        [&] { return Child<QTextEdit>(102) != nullptr && Child<QTextEdit>(102)->isVisible(); }, 20000))
        << fail("html composer");
    Child<QComboBox>(210)->setEditText("friend@example.com");
    Child<QLineEdit>(220)->setText("pictures");
    auto* editor = Child<QTextEdit>(102);
    editor->setFocus();
    editor->insertPlainText("internet page ");
    // trigger() opens the picture dialog before it returns, so this entry is used up by the time
    // chosen is refilled with the report. Filled in together, the order of the two would matter.
    chosen = {picture};
    editor->findChild<QAction*>("40129")->trigger();
    chosen = {reportAsCp949};
    ASSERT_TRUE(idle()) << fail("buttons");
    Child<QAction>(207)->trigger();
    Shot("postly_e2e_compose_html.png");
    Child<QAction>(201)->trigger();
    ASSERT_TRUE(Ended(internet)) << fail("internet send") << ::testing::PrintToString(ShownTexts());
    platform::SetFileOpenHook(previous);
    g_pServiceManager->SendMoveCommand("END1");

    std::string log;
    EXPECT_TRUE(host.Finish(&log)) << log;
    // The receivers stay in one field, divided by a blank, and the attachments in another, divided
    // by a comma. The second file appears under its changed name, and the body travels as a file
    // of its own.
    EXPECT_THAT(log, ::testing::HasSubstr("WMAILH|kim lee|hello|C|P|veskaro.tmp|first.bin,second_file.txt|"));
    EXPECT_THAT(log, ::testing::HasSubstr("MIME From: \"Gil-dong Hong\" <lumo01@veskaro.example>"));
    EXPECT_THAT(log, ::testing::HasSubstr("MIME To: friend@example.com"));
    EXPECT_THAT(log, ::testing::HasSubstr("MIME Subject: pictures"));
    EXPECT_THAT(log, ::testing::HasSubstr("COMPOSER END"));
    // The host reads the attachment's name as CP949 and gets its bytes exactly.
    EXPECT_THAT(log, ::testing::HasSubstr("MIME PART " + reportName + " 3000"));
    EXPECT_EQ(Bytes(saved.path() / ("part-" + reportName)), binary);
    EXPECT_EQ(Bytes(saved.path() / "part-red.png"), Bytes(picture));
    noticeCloser_.stop();
}

} // namespace
