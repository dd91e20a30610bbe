// navigator_go_path_fuzz.cpp: the navigator's go-path record (the host's 'I' letter) read into its
// queues and walked through a small menu tree; the menu pages a hop asks for arrive as menu text, and
// the record's own bytes name further pages and choose when a halt comes.
#include "controls/navigator/go_path.h"
#include "controls/navigator/navigator.h"
#include "controls/navigator/tests/navigator_fakes.h"

#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string record(reinterpret_cast<const char*>(data), size);
    navigator::GoPathQueues queues;
    navigator::ReadGoPath(record, queues, [](const std::string&) {});

    navtest::FakeHost host;
    navtest::FakeView view;
    host.startLimitMs = 0;
    auto navigator = std::make_shared<navigator::Navigator>();
    navigator->Attach(host, view);
    host.ring =
        "<HD>TOP|TOP|TOP.|\r\n<ML>3|0|1|\r\nM|A|a||0|0|||\r\nL|B|b||0|0|||\r\nM|C|c||0|0|||\r\n<END>\r\n";
    navigator->OnHostEvent('E', 0);
    host.ring = "<HD>TOP.A|A|TOP.A.|\r\n<ML>2|0|1|\r\nM|D|d||0|0|||\r\nD|E|e||0|0|||\r\n<END>\r\n";
    navigator->Toggle(navigator->GetTopMenu()->FindItemByPageName("TOP.A"));
    navigator->OnHostEvent('E', 0);

    host.ring = record + '\0';
    navigator->OnHostEvent('I', 0);
    // Each page the walk asks for arrives, as long as the path goes on.
    for (int hop = 0; hop < 16 && navigator->Walker().Running(); ++hop) {
        const CMenuItem* asked = navigator->Activator().RequestNode();
        const std::string page = asked ? asked->m_strPage : "TOP.X";
        host.ring = "<HD>" + page + "|X|" + page + ".|\r\n<ML>1|0|1|\r\nM|" + std::to_string(hop) +
                    "|h||0|0|||\r\n<END>\r\n";
        navigator->OnHostEvent(size > 0 && data[hop % size] % 7 == 0 ? 'S' : 'E', 0);
        if (size > 0 && data[(hop * 3) % size] % 11 == 0) {
            navigator->HaltGoProcess();
        }
    }
    navigator->Detach();
    return 0;
}
