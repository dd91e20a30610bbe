// postly_fixture.h: the mail control as the frame meets it: POSTLY.OCX registered and created by
// class id in a recording host, driven through its dispatch ids with host deliveries played into
// the service-data ring; a mailbox opened up to its letter rows.
#pragma once

#include "controls/postly/adbannerwnd.h"
#include "controls/postly/mail_list_variants.h"
#include "controls/postly/mail_menus.h"
#include "controls/postly/mail_tab_ctrl.h"
#include "controls/postly/postly_ctrl.h"
#include "controls/postly/postly_interface.h"
#include "controls/postly/postly_texts.h"
#include "listwnd/listwnd_messages.h"
#include "listwnd/svctoolbarctrl.h"
#include "platform/clipboard/clipboard.h"
#include "platform/com/module_loader.h"
#include "platform/com/tests/com_test_support.h"
#include "platform/core/clock.h"
#include "platform/prompt/popup_menu.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/text/cp949.h"
#include "resources/gif_writer.h"
#include "tests/support/service_host.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_paths.h"
#include "veskutil/menuitem.h"
#include "veskutil/picedit.h"
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImageWriter>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace postly_test {

using lumo::test::ServiceControlHost;

// The column titles that OpenMailbox sends in its "S" record, taken from the control's own
// constants so that the test and the control cannot drift apart.
const std::string kNumber = postly::kRightNumber;
const std::string kSubject = postly::kTitleSubject;
const std::string kWriter = postly::kWriter1;

// Gives -1 when the variant yields no integer, so a real value of -1 cannot be told from a failed
// read.
inline int Int(const Variant& value) {
    int result = -1;
    value.Get(&result);
    return result;
}

// Adds a real zero byte that counts in the string's length: "AD" becomes three bytes. The records
// in the ring are divided by it.
inline std::string Record(const std::string& text) {
    return text + '\0';
}

// Runs answer on the next modal dialog once it shows.
inline void AnswerDialog(std::function<void(QWidget*)> answer) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

// The position of the open file descriptor on path in this process, -1 when none is open on it.
inline long long OpenFilePosition(const std::filesystem::path& path) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        if (std::filesystem::read_symlink(entry.path(), error) == path) {
            std::ifstream info("/proc/self/fdinfo/" + entry.path().filename().string());
            std::string key;
            long long position = -1;
            info >> key >> position;
            return position;
        }
    }
    return -1;
}

// With noise the pixels come from a fixed seed, so each run gives the same picture; the first
// pixel is red 108, green 85, blue 52. Noise compresses badly and makes a large file, while a
// plain colour makes a small one.
inline QByteArray Jpeg(QSize size, QRgb colour, bool noise) {
    QImage image(size, QImage::Format_RGB32);
    unsigned seed = 7;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            seed = seed * 1103515245 + 12345;
            image.setPixel(x, y, noise ? qRgb((seed >> 16) & 0xFF, (seed >> 8) & 0xFF, seed & 0xFF) : colour);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(noise ? 60 : 95);
    writer.write(image);
    return bytes;
}

inline const std::string kModule = lumo::test::StageRoot() + "/BIN/POSTLY.OCX";

// A test calls Create, or OpenMailbox for a filled mailbox, plays host answers in with Deliver,
// and then reads the control's requests from Transcript or its state through Ctrl.
class PostlyCtrlTest : public comtest::ModuleTest {
protected:
    // Registration has to come before Create, which finds the control by class id. The working
    // folders lie in the temporary root, while ExeDir points at the staged BIN folder.
    void SetUp() override {
        ModuleTest::SetUp();
        ASSERT_EQ(platform::RegisterServer(kModule), S_OK);
        for (const char* folder : {"IMAGEON", "TIME", "TEMP", "DOWN"}) {
            std::filesystem::create_directories(root.path() / folder);
        }
        host.profile[{"Path", "ImageOnDir"}] = (root.path() / "IMAGEON").string();
        host.profile[{"Path", "TimeDir"}] = (root.path() / "TIME").string();
        host.profile[{"Path", "TempDir"}] = (root.path() / "TEMP").string();
        host.profile[{"Path", "ExeDir"}] = lumo::test::StageRoot() + "/BIN";
        node.m_strPage = "MAIL.1";
    }
    // The control goes first, before the base class undoes its own set-up.
    void TearDown() override {
        host.Destroy();
        ModuleTest::TearDown();
    }

    // The menu item is set to 0 and then to the node's address, and the mode comes last, so the
    // control knows its page when it starts. A failed assertion returns from this helper only; the
    // test itself runs on.
    void Create(int mode) {
        ASSERT_EQ(host.Create(CLSID_PostlyCtrl, QRect(0, 0, 640, 420)), S_OK);
        host.show();
        host.resize(640, 420);
        host.Site().GetControl()->resize(640, 420);
        host.Call(dispidPostlyMenuItem, LPARAM(0));
        Variant value(reinterpret_cast<LPARAM>(&node));
        host.Site().Invoke(dispidPostlyMenuItem, DISPATCH_PROPERTYPUT, std::span<Variant>(&value, 1),
                           nullptr);
        host.Call(dispidPostlyCmdLineMsg, LPARAM(mode));
    }
    // Valid only after Create has succeeded, as the result of the cast is dereferenced unchecked.
    CPostlyCtrl& Ctrl() { return *dynamic_cast<CPostlyCtrl*>(host.Control()); }

    // Records into the ring, then the letter with the sub-code, handled before the call returns.
    void Deliver(char letter, std::initializer_list<std::string> records = {}, BYTE subCode = 'G') {
        for (const std::string& record : records) {
            host.serviceRing.Push(Record(record));
        }
        host.deliverySubCode = static_cast<char>(subCode);
        host.Call(dispidPostlyRecvMsg, LONG{1030}, WPARAM(letter), LPARAM((32 << 16) | subCode), short{1});
    }
    // Several rounds, because handling one event can post others.
    void Pump() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
        }
    }
    // One line for each request, in the order sent: letter 'L' with the text "1" gives "L 1".
    std::vector<std::string> Transcript() const {
        std::vector<std::string> lines;
        for (const auto& request : host.requests) {
            lines.push_back(std::string(1, request.letter) + " " + request.text);
        }
        return lines;
    }
    // Gives the ids in tool bar order, so a test can check the order as well as the set.
    std::vector<int> VisibleButtons() {
        std::vector<int> ids;
        for (QAction* action : Ctrl().ListToolBar()->actions()) {
            if (action->isVisible() && !action->isSeparator()) {
                ids.push_back(action->objectName().toInt());
            }
        }
        return ids;
    }
    // The id must belong to a button of the list tool bar, hidden or not; an unknown one gives a
    // null action here.
    bool ButtonEnabled(int id) {
        return Ctrl().ListToolBar()->findChild<QAction*>(QString::number(id))->isEnabled();
    }
    // Opens mode 5 up to its letter rows, with a fresh stored banner.
    void OpenMailbox() {
        Create(5);
        Deliver('6');
        Deliver('P', {"AD||none.jpg||"});
        // Drops the opening requests and any unread records, so that a later Transcript starts
        // here and the next delivery finds only its own records in the ring.
        host.requests.clear();
        host.serviceRing = {};
        // The banner was asked for; its failure leaves the mailbox going on.
        Deliver('b', {"X|bad|"});
        Deliver('L', {"L|A|1|0|30|", "|first notice|", "\x04"});
        Deliver('L', {"H|1|x|x|x|x|x|", "5|0|", "1|5|8|20|",
                      "S|" + kNumber + "|" + kWriter + "|" + kSubject + "|"});
        // Letters in three states, blank, "*" and ">". Number 6 is left out, so row and letter
        // number do not keep a fixed distance and a test that mixes them up is noticed.
        Deliver('L', {"|10|kim|new ten|", "*|9|lee|read nine|", "|8|park|new eight|", ">|7|choi|replied|",
                      "|5|kang|new five|", "|4|yoon|new four|"});
    }
    // Clears once before the loop, so the rows add up to one selection; an empty list leaves
    // nothing selected.
    void SelectRows(std::initializer_list<int> rows) {
        CMailListCtrl* list = Ctrl().LetterList();
        list->clearSelection();
        for (const int row : rows) {
            list->SelectRow(row, FALSE);
        }
    }

    platform::TestClock clock;
    TempFolder root;
    CMenuItem node;
    // Declared last and so destroyed first, while the node whose address the control was given and
    // the temporary folders still exist.
    ServiceControlHost host{kServiceControlId};
};

} // namespace postly_test
