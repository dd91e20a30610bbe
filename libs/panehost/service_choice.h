// service_choice.h: which service a creation request starts, decided from the request type and the
// node's page and script alone: the wrapper to create, the code to start it with, the words that
// arrange the frame, whether the presentation window is hidden first. Pure, so that every row is
// tested as data; service_bridge_manager.cpp carries the choice out.
#pragma once

#include "libs/panehost/service_classes.h"

#include <string>

namespace panehost {

// The result words of each kind of service.
struct ResultWords {
    DWORD frameFlags = 0;
    DWORD exitFlags = 0;
    friend bool operator==(const ResultWords&, const ResultWords&) = default;
};

namespace Words {
extern const ResultWords kPresentation;
extern const ResultWords kList;
extern const ResultWords kMail;
extern const ResultWords kStockGoChat;
extern const ResultWords kGoProblems;
extern const ResultWords kWebByScript;
extern const ResultWords kWebNode;
extern const ResultWords kNotice;
extern const ResultWords kPresentationWindow;
extern const ResultWords kTerminal;
} // namespace Words

struct ServiceChoice {
    enum class Action {
        None,         // FALSE, no window
        Window,       // create `wrapper` as the service window
        Presentation, // show the presentation window for the node
        WebByScript,  // the web service by script (needs the profile: the manager decides)
        GoName,       // no window: go to goName
    };
    enum class Code {
        None,   // no CmdLineMsg
        Number, // CmdLineMsg(number)
        Text,   // CmdLineMsg(address of text)
    };

    Action action = Action::None;
    Wrapper wrapper = Wrapper::Count;
    Code code = Code::None;
    int number = 0;
    std::string text;
    ResultWords words;
    // The presentation window is hidden before anything else.
    bool hide = false;
    std::string goName;
    // The web search text (WebByScript): from the script's first blank to its end.
    std::string searchText;
};

// ASCII letters in capitals; double-byte characters are left whole.
std::string UpperAscii(const std::string& text);

// type: the request type (0-7); page and script as the node stores them.
ServiceChoice ChooseService(int type, const std::string& page, const std::string& script);

} // namespace panehost
