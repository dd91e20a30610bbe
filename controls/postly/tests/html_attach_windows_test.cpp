// html_attach_windows_test.cpp: the HTML view and the attachment list alone. A page with a script
// and a remote picture runs nothing and fetches nothing (a local listener sees no connection);
// local files are listed and replaced; pictures outside the page's folder stay unread; the plain
// text is saved. The attachment list keeps its maximum, refuses duplicates and tells its owner
// when the last file goes.
#include "controls/postly/attachment_list_ctrl.h"
#include "controls/postly/html_edit/html_edit_ctl.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTextDocument>
#include <arpa/inet.h>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs real Qt widgets and checks what they load, list, save and report to their owner. Pump keeps
// the event loop turning for a set time, so that work a page might start gets its chance before
// the checks. Listener holds a loopback port meanwhile and counts who connects. Pages and
// attachments live in temporary folders, and reports to the owner are caught by callbacks. The
// widgets need a QApplication to exist before the first of them is built.
void Pump(int ms = 200) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

// A listening socket on the loopback; counts the connections it is offered.
class Listener {
public:
    Listener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays 0 from the zeroed structure, which lets the system pick a free one;
        // getsockname then tells which. A fixed number could collide with another process.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd_, 4);
        ::fcntl(fd_, F_SETFL, O_NONBLOCK);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~Listener() { ::close(fd_); }
    int Port() const { return port_; }
    int Connections() {
        int count = 0;
        // The socket is non-blocking, so accept fails at once when nobody is waiting and the loop
        // ends; a blocking one would hang the test that expects no connection. Accepted clients
        // are taken off the queue, so a second call counts only newcomers.
        for (int client; (client = ::accept(fd_, nullptr, nullptr)) >= 0; ++count) {
            ::close(client);
        }
        return count;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(HtmlView, NoScriptNoNetworkAndOnlyTheFoldersOwnPictures) {
    Listener listener;
    // Without a bound port nobody could connect, and the later count of 0 would prove nothing.
    ASSERT_GT(listener.Port(), 0);
    TempFolder root;
    const fs::path letter = root.path() / "letter";
    fs::create_directories(letter);
    // The same valid picture is saved inside and outside the letter's folder, so a refusal can
    // only come from where it lies, not from its format.
    QImage green(5, 5, QImage::Format_RGB32);
    green.fill(Qt::green);
    green.save(QString::fromStdString((letter / "in.png").string()));
    green.save(QString::fromStdString((root.path() / "outside.png").string()));
    const std::string port = std::to_string(listener.Port());
    // The page names four pictures: one remote, one beside the page, and the outside one twice, by
    // a relative and by an absolute path. The three local ones are what GetLocalFilesNum must
    // count, even though two may not be read.
    std::ofstream(letter / "page.htm") << "<html><body><script>document.write('ran');</script>"
                                          "<img src=\"http://127.0.0.1:" +
                                              port +
                                              "/remote.png\">"
                                              "<img src=\"in.png\"><img src=\"../outside.png\"><img src=\"" +
                                              (root.path() / "outside.png").string() +
                                              "\">text</body></html>";

    CHtmlEditCtl view;
    view.resize(300, 200);
    // The view is shown and the loop pumped so that the page is laid out and its pictures are
    // really asked for before the connections are counted.
    view.show();
    ASSERT_TRUE(view.OpenFile((letter / "page.htm").string()));
    Pump();
    EXPECT_EQ(listener.Connections(), 0);
    // The word also stands in the script's own source, so this covers both a script that runs and
    // one shown as text.
    EXPECT_EQ(view.toPlainText().indexOf("ran"), -1);
    const QVariant inside = view.document()->resource(QTextDocument::ImageResource, QUrl("in.png"));
    EXPECT_TRUE(inside.isValid()) << "the page's own picture is read";
    EXPECT_FALSE(view.document()->resource(QTextDocument::ImageResource, QUrl("../outside.png")).isValid());
    EXPECT_EQ(view.GetLocalFilesNum(), 3);

    // Local files replaced round trip, the rest of the page kept.
    const std::vector<std::string> files = view.GetLocalFileList();
    std::vector<std::pair<std::string, std::string>> there;
    std::vector<std::pair<std::string, std::string>> back;
    for (std::size_t i = 0; i < files.size(); ++i) {
        there.emplace_back(files[i], "f" + std::to_string(i) + ".png");
        back.emplace_back("f" + std::to_string(i) + ".png", files[i]);
    }
    const std::string before = view.GetValue();
    view.ReplaceFileList(there);
    EXPECT_EQ(view.GetLocalFileList(), (std::vector<std::string>{"f0.png", "f1.png", "f2.png"}));
    view.ReplaceFileList(back);
    // Compares the whole page, so a replacement that touched anything besides the file names would
    // show here.
    EXPECT_EQ(view.GetValue(), before);

    ASSERT_TRUE(view.SaveFile((root.path() / "plain.txt").string(), TRUE));
    const std::string plain = ReadAll(root.path() / "plain.txt");
    EXPECT_NE(plain.find("text"), std::string::npos);
    EXPECT_EQ(plain.find('<'), std::string::npos);
    // Saving does not create a missing folder; it reports failure.
    EXPECT_FALSE(view.SaveFile((root.path() / "missing" / "x.htm").string(), FALSE));
}

TEST(HtmlView, LinksAndDropsReachTheOwner) {
    CHtmlEditCtl view;
    std::vector<std::string> links;
    view.onHyperlinkSelected = [&links](const std::string& link) { links.push_back(link); };
    view.SetValue("<a href=\"orvane://x/PAGE\">go</a>");
    // The signal is raised directly, so no mouse position or layout is involved. The link must
    // reach the callback once and with its capitals intact.
    emit view.anchorClicked(QUrl("orvane://x/PAGE"));
    EXPECT_EQ(links, std::vector<std::string>{"orvane://x/PAGE"});
}

TEST(AttachmentList, MaximumDuplicatesAndClosing) {
    TempFolder root;
    std::vector<std::string> files;
    for (const char* name : {"one.txt", "two.bin", "three.doc"}) {
        files.push_back((root.path() / name).string());
        // 3000 bytes are 2.93 KB and the list shows "2KB", so the size is cut down and not
        // rounded.
        std::ofstream(files.back()) << std::string(3000, 'x');
    }
    // Declared before the list and so destroyed after it: a Qt parent deletes the children it
    // still has, which must not happen to an object on the stack.
    QWidget owner;
    owner.resize(400, 120);
    CAttachmentListCtrl list;
    std::vector<UINT> posted;
    list.postToOwner = [&posted](UINT command) { posted.push_back(command); };
    ASSERT_TRUE(list.Create(&owner, CAttachmentListCtrl::kId));
    list.setGeometry(0, 0, 400, 120);

    // One file at most: a second replaces the first; a missing file changes nothing.
    list.SetMaxFiles(1);
    list.AddFile(files[0]);
    list.AddFile(files[1]);
    list.AddFile((root.path() / "missing.txt").string());
    EXPECT_EQ(list.Paths(), std::vector<std::string>{files[1]});
    EXPECT_EQ(list.item(0)->text().toStdString(), "two.bin (2KB)");

    // No limit: every file once.
    list.SetMaxFiles(-1);
    list.AddFile(files[0]);
    list.AddFile(files[2]);
    list.AddFile(files[0]);
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{files[1], files[0], files[2]}));
    owner.show();
    Pump(50);
    owner.grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/postly_attachment_list.png"));

    // Position 1 is one.txt. Two files remain, so the owner must not have been told anything yet.
    list.RemoveFileOf(1);
    EXPECT_EQ(list.Paths(), (std::vector<std::string>{files[1], files[2]}));
    EXPECT_TRUE(posted.empty());
    // The command acts on the selected items. Removing both at once posts the empty notice a
    // single time, not once per file.
    list.selectAll();
    list.OnCommand(32775);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(posted, std::vector<UINT>{CAttachmentListCtrl::kEmptyCommand});
}

} // namespace
