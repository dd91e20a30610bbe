// listbase_fixture.h: the test list control (the test BOARDKIT.OCX) in the recording service host,
// offscreen, with a temporary folder as the client's "Path"/"TempDir", its menu node, prompts
// answered from a queue, sounds recorded by the silent sink, and helpers that play the host's side
// of the list protocol into the service-data ring.
#pragma once

#include "controls/boardkit/boardkit_classes.h"
#include "controls/boardkit/listbase/listbase_ctrl.h"
#include "platform/com/tests/com_test_support.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/sound/silent_sink.h"
#include "tests/support/service_host.h"
#include "tests/support/temp_folder.h"
#include "veskutil/menuitem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace listtest {

// The titles "번호", "제목", "등록자".
inline const std::string kTitles = "\xB9\xF8\xC8\xA3|\xC1\xA6\xB8\xF1|\xB5\xEE\xB7\xCF\xC0\xDA|";

// A record as the host sends it: the text and its zero.
std::string Rec(const std::string& text);
// The board header answer: header, number record, widths, titles.
std::string Header(const std::string& widths = "5|30|8|", const std::string& titles = kTitles,
                   int userLevel = 2, const std::string& mailing = "1");
// A page of rows keys first..last (downwards), three columns, then the end byte when asked.
std::string RowRecords(int first, int last, bool end = true);
// "\x4" and its zero.
std::string End();

class ListBaseTest : public comtest::ModuleTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The module registered for the board's class id: the test list control unless a fixture
    // names another.
    virtual std::string ModulePath() const;
    // The class Open creates: the board unless a fixture names another.
    virtual boardkit::ListClass Class() const { return boardkit::ListClass::Bbs; }

    // Creates the control (service type 5 unless given), sets its node and type, and opens the page
    // with '6'; the header request then waits.
    void Open(int type = 5);
    // Opens and fills the list with the header and rows keys first..last in one answer.
    void OpenWithRows(int first = 30, int last = 1);
    // The host's data for letter: the bytes into the ring, then WM_HOSTEVENT through RecvMsg.
    void Deliver(char letter, const std::string& bytes, char subCode = 'G');
    // The requests the control has put since the last call, as "letter:text".
    std::vector<std::string> TakeRequests();
    // Pumps posted messages.
    void Pump();
    // Runs action, answering the next modal dialog with answer (on the event loop).
    void WithModal(const std::function<void(QWidget*)>& answer, const std::function<void()>& action);

    CListBaseCtrl* Ctrl() const;
    int RowCount() const;
    std::string Cell(int row, int column) const;
    void Select(std::initializer_list<int> rows);

    std::unique_ptr<lumo::test::ServiceControlHost> host_;
    std::unique_ptr<platform::PromptRecorder> prompts_;
    std::unique_ptr<platform::SilentSoundSink> sounds_;
    TempFolder temp_;
    CMenuItem node_;
    std::size_t requestsSeen_ = 0;
};

} // namespace listtest
