// listbase_fixture.cpp: the list base's test site.
#include "controls/boardkit/tests/listbase_fixture.h"

#include "controls/boardkit/boardkit_classes.h"
#include "libs/panehost/service_contract.h"
#include "listwnd/sortlistctrl.h"
#include "platform/com/module_loader.h"
#include "platform/core/messages.h"
#include "tests/support/test_paths.h"

#include <QApplication>
#include <QTimer>

namespace listtest {

std::string Rec(const std::string& text) {
    // The zero is counted in the string's length, so it survives joining and pushing as bytes.
    // Appending the literal "\0" instead would add nothing, and the records of one answer would
    // run together.
    return text + std::string(1, '\0');
}

std::string End() {
    // The explicit length 2 keeps the zero; built from the literal alone, the string would stop
    // after \x04.
    return std::string("\x04\0", 2);
}

std::string Header(const std::string& widths, const std::string& titles, int userLevel,
                   const std::string& mailing) {
    // With the defaults the first record is H|1|0|0|0|2|0|, so the user level is the sixth field,
    // counting the H.
    return Rec("H|" + mailing + "|0|0|0|" + std::to_string(userLevel) + "|0|") + Rec("12|30|") + Rec(widths) +
           Rec(titles);
}

std::string RowRecords(int first, int last, bool end) {
    std::string rows = Rec("L|1|1 |0|30|");
    for (int key = first; key >= last; --key) {
        // For keys 3 to 1 this gives 3|Title 3|lumo0|, 2|Title 2|lumo2| and 1|Title 1|lumo1|; the
        // writers repeat every three keys.
        rows += Rec(std::to_string(key) + "|Title " + std::to_string(key) + "|lumo" +
                    std::to_string(key % 3) + "|");
    }
    return end ? rows + End() : rows;
}

std::string ListBaseTest::ModulePath() const {
    return lumo::test::BinaryDir() + "/bin/listtest/BOARDKIT.OCX";
}

void ListBaseTest::SetUp() {
    ModuleTest::SetUp();
    const std::string module = ModulePath();
    ASSERT_EQ(platform::RegisterServer(module), S_OK);
    prompts_ = std::make_unique<platform::PromptRecorder>(platform::IDOK);
    sounds_ = std::make_unique<platform::SilentSoundSink>();
    host_ = std::make_unique<lumo::test::ServiceControlHost>(kServiceControlId);
    host_->resize(640, 400);
    host_->profile[{"Path", "TempDir"}] = temp_.path().string();
    node_.m_strType = "L";
    node_.m_strPage = "TOP.BBS2";
}

void ListBaseTest::TearDown() {
    // The host goes first, and what its end leaves in the queues runs while the prompt and sound
    // recorders are still in place.
    host_.reset();
    Pump();
    sounds_.reset();
    prompts_.reset();
    ModuleTest::TearDown();
}

void ListBaseTest::Open(int type) {
    ASSERT_EQ(host_->Create(boardkit::ClassOf(Class()).clsid, QRect(0, 0, 640, 400)), S_OK);
    // The node travels as a bare address, so it has to outlive the control; node_ is a fixture
    // member for that reason.
    std::array<Variant, 1> item{Variant(reinterpret_cast<LPARAM>(&node_))};
    ASSERT_EQ(host_->Site().Invoke(ListMethod::pMenuItem, DISPATCH_PROPERTYPUT, item, nullptr), S_OK);
    host_->Call(ListMethod::CmdLineMsg, LONG(type));
    Deliver('6', "");
}

void ListBaseTest::OpenWithRows(int first, int last) {
    Open();
    TakeRequests();
    Deliver('L', Header());
    Deliver('L', RowRecords(first, last));
    // Drops what the opening itself asked for, so a test's next TakeRequests holds only its own
    // requests.
    TakeRequests();
}

void ListBaseTest::Deliver(char letter, const std::string& bytes, char subCode) {
    host_->serviceRing.Push(bytes);
    host_->deliverySubCode = subCode;
    // The length goes above the low 16 bits and the sub code into the low byte: 5 bytes with 'G'
    // (0x47) give 0x50047. The cast to unsigned char keeps a negative char from overwriting the
    // length with sign bits.
    const LONG lParam = static_cast<LONG>((bytes.size() << 16) | static_cast<unsigned char>(subCode));
    host_->Call(ListMethod::RecvMsg, LONG(WM_HOSTEVENT), LONG(letter), lParam, short(1));
    Pump();
}

std::vector<std::string> ListBaseTest::TakeRequests() {
    std::vector<std::string> taken;
    // requestsSeen_ is an index into this host's list, so a test that replaces host_ and then
    // takes requests must set it back to 0.
    for (; requestsSeen_ < host_->requests.size(); ++requestsSeen_) {
        const lumo::test::HostRequest& request = host_->requests[requestsSeen_];
        taken.push_back(std::string(1, request.letter) + ":" + request.text);
    }
    return taken;
}

void ListBaseTest::Pump() {
    // Qt events can post window messages and the other way round, so the two queues are emptied in
    // turns.
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        while (DispatchOneMessage()) {
        }
    }
}

void ListBaseTest::WithModal(const std::function<void(QWidget*)>& answer,
                             const std::function<void()>& action) {
    // Armed before action runs, because a modal dialog holds action in its own event loop, where
    // the timer then fires. The answer is copied, so it stays valid if the timer fires only after
    // this function has returned.
    QTimer::singleShot(0, [answer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            answer(modal);
        }
    });
    action();
}

CListBaseCtrl* ListBaseTest::Ctrl() const {
    return static_cast<CListBaseCtrl*>(host_->Control());
}

int ListBaseTest::RowCount() const {
    return Ctrl()->ReportList()->GetItemCount();
}

std::string ListBaseTest::Cell(int row, int column) const {
    return Ctrl()->ReportList()->GetCellText(row, column);
}

void ListBaseTest::Select(std::initializer_list<int> rows) {
    CSortListCtrl* list = Ctrl()->ReportList();
    bool first = true;
    for (const int row : rows) {
        // TRUE starts a new selection with the first row and FALSE adds the others to it; an empty
        // list leaves the selection as it was.
        list->SelectRow(row, first ? TRUE : FALSE);
        first = false;
    }
}

} // namespace listtest
