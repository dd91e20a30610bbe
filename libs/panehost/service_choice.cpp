// service_choice.cpp: the rows of the creation requests, in their fixed order.
#include "libs/panehost/service_choice.h"

#include "libs/panehost/service_bridge.h"
#include "platform/text/cp949.h"

#include <climits>

namespace panehost {

namespace Words {
// kList and kMail read frameFlags from this object, so it must stay defined above them: objects of
// one source file are initialised in the order of their definitions, and a later kPresentation
// could still be all zeros when they copy it.
const ResultWords kPresentation{SRF_CHANNEL | SRF_PAGER | SRF_FAVORITES | SRF_BUDDY | SRF_MEMO |
                                    SRF_GOHISTORY,
                                SRX_PAGER | SRX_CHANNEL | SRX_INVITE | SRX_GO};
// The list services keep the presentation's frame and differ in the exit word alone, which leaves
// out SRX_INVITE.
const ResultWords kList{kPresentation.frameFlags, SRX_PAGER | SRX_CHANNEL | SRX_GO};
const ResultWords kMail{kPresentation.frameFlags | SRF_SERVICE2BAR | SRF_HIDENAVIGATOR | SRF_TOOLBAR,
                        SRX_PAGER | SRX_CHANNEL | SRX_OWNGO | SRX_GO};
const ResultWords kStockGoChat{SRF_PAGER | SRF_FAVORITES | SRF_BUDDY | SRF_MEMO | SRF_GOHISTORY |
                                   SRF_SERVICE2BAR | SRF_HIDENAVIGATOR | SRF_TOOLBAR,
                               SRX_PAGER | SRX_GO | SRX_TALK | SRX_BUDDYID | SRX_MEMO | SRX_ASKEXIT};
const ResultWords kGoProblems{SRF_PAGER | SRF_FAVORITES | SRF_BUDDY | SRF_MEMO | SRF_LOCKBARS |
                                  SRF_GOHISTORY | SRF_SERVICEBAR | SRF_HIDENAVIGATOR | SRF_TOOLBAR,
                              SRX_PAGER | SRX_TALK | SRX_BUDDYID | SRX_MEMO | SRX_ASKEXIT};
const ResultWords kWebByScript{
    SRF_WEBADDRESS | SRF_LOCKBARS | SRF_GOHISTORY | SRF_WWWBAR | SRF_HIDENAVIGATOR | SRF_TOOLBAR, SRX_GO};
const ResultWords kWebNode{SRF_CHANNEL | SRF_PAGER | SRF_WEBPAGE | SRF_BUDDY | SRF_MEMO | SRF_GOHISTORY,
                           SRX_PAGER | SRX_CHANNEL | SRX_GO};
const ResultWords kNotice{SRF_CHANNEL | SRF_PAGER | SRF_FAVORITES | SRF_BUDDY | SRF_MEMO,
                          SRX_PAGER | SRX_CHANNEL | SRX_FIRSTMENU | SRX_GO};
const ResultWords kPresentationWindow{0, SRX_GO};
const ResultWords kTerminal{SRF_LOCKBARS | SRF_GOHISTORY, SRX_OWNGO | SRX_TERMINAL | SRX_GO};
} // namespace Words

namespace {

using Action = ServiceChoice::Action;
using Code = ServiceChoice::Code;

// Searching backwards from position 0 can only match at the very start, so a long text is not
// scanned: "KWD1.X" starts with "KWD", "AKWD" does not.
bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The base of nearly every row. The code stays Code::None, so a row that adds neither WithNumber
// nor WithText starts its window without a CmdLineMsg; hide stays false until ChooseService sets
// it.
ServiceChoice Window(Wrapper wrapper, const ResultWords& words) {
    ServiceChoice choice;
    choice.action = Action::Window;
    choice.wrapper = wrapper;
    choice.words = words;
    return choice;
}

ServiceChoice WithNumber(ServiceChoice choice, int number) {
    choice.code = Code::Number;
    choice.number = number;
    return choice;
}

// The choice owns the text, and CmdLineMsg gets its address, so the choice has to outlive that
// call.
ServiceChoice WithText(ServiceChoice choice, std::string text) {
    choice.code = Code::Text;
    choice.text = std::move(text);
    return choice;
}

// The character before the script's last '.', 0 when it has none (or nothing stands before it).
char BeforeLastDot(const std::string& script) {
    // "BBS3.X" gives '3', while "BBS3" and ".X" give 0. The test for dot == 0 keeps the index dot
    // - 1 from wrapping round.
    const auto dot = script.rfind('.');
    return dot == std::string::npos || dot == 0 ? '\0' : script[dot - 1];
}

// The script up to its last '.', all of it without one.
std::string Stem(const std::string& script) {
    const auto dot = script.rfind('.');
    return dot == std::string::npos ? script : script.substr(0, dot);
}

// Expects the script already in capitals, as ChooseService passes it. The rows are tried from the
// top and the first match wins.
ServiceChoice ChooseList(const std::string& script) {
    if (StartsWith(script, "BADUKREVIEW")) {
        return WithNumber(Window(Wrapper::CRerivReview, Words::kList), 3);
    }
    const std::string stem = Stem(script);
    if (StartsWith(stem, "PDS")) {
        const char c = BeforeLastDot(script);
        // The digit must stand right before the last dot: "PDS2.X" gives 2 and "PDS3.X" gives 4,
        // but "PDS.X", "PDS4.X" and the dotless "PDS2" all give 1.
        return WithNumber(Window(Wrapper::CPds, Words::kList), c == '2' ? 2 : c == '3' ? 4 : 1);
    }
    if (StartsWith(stem, "BBS")) {
        // 12 remains for every BBS script whose character before the last dot has no case, such as
        // "BBS.X" or "BBS4.X". Only that one character counts, so "BBS12.X" is read as '2' and
        // gives 13.
        int code = 12;
        switch (BeforeLastDot(script)) {
        case '2':
            code = 13;
            break;
        case '3':
            code = 14;
            break;
        case '5':
            code = 15;
            break;
        case '7':
            code = 16;
            break;
        default:
            break;
        }
        return WithNumber(Window(Wrapper::CBbs, Words::kList), code);
    }
    // The FORUM rows compare the whole script, so a longer one such as "FORUM.OPEN2" matches none
    // of them.
    if (script == "FORUM.OPEN") {
        return WithNumber(Window(Wrapper::CForumOpen, Words::kList), 18);
    }
    if (script == "FORUM.FOCUS") {
        return WithNumber(Window(Wrapper::CForumOpen, Words::kList), 19);
    }
    if (script == "FORUM.LOG") {
        return WithNumber(Window(Wrapper::CForumLog, Words::kList), 20);
    }
    if (script == "FORUM.WAIT") {
        return WithNumber(Window(Wrapper::CForumWait, Words::kList), 21);
    }
    if (script == "FORUM.MBBS") {
        return WithNumber(Window(Wrapper::CMultiBbs, Words::kList), 17);
    }
    // A default choice has Action::None, so no window is created, yet ChooseService still sets
    // hide on it.
    return {};
}

// The keyword list's code. The number is read with saturation: a huge one is simply no row.
int KeywordCode(const std::string& script) {
    // Tested before the number is read, so "KWD1.DISP" gives 28 and not 23.
    if (Contains(script, "DISP")) {
        return 28;
    }
    long n = 0;
    // The first dot ends the number here, not the last one as in BeforeLastDot. Without a dot n
    // stays 0, so "KWD3" gives 22 while "KWD3.X" gives 25.
    const auto dot = script.find('.');
    if (dot != std::string::npos) {
        // Index 3 is the first character after "KWD"; the caller has checked that prefix. Reading
        // stops at the dot or at the first character that is no digit.
        for (std::size_t i = 3; i < dot && script[i] >= '0' && script[i] <= '9'; ++i) {
            n = std::min<long>(n * 10 + (script[i] - '0'), INT_MAX);
        }
    }
    // 4 is another way to write 9: "KWD4.X" and "KWD9.X" both give 27.
    if (n == 4) {
        n = 9;
    }
    switch (n) {
    case 1:
        return 23;
    case 2:
        return 24;
    case 3:
        return 25;
    case 8:
        return 26;
    case 9:
        return 27;
    case 10:
        return 28;
    default:
        return 22;
    }
}

// script is in capitals and serves the comparisons; stored is the same script with its letters as
// they came. page is compared exactly as stored. The order of the rows counts: a page of "MAIL.1"
// opens mail whatever the script says.
ServiceChoice ChooseServiceNode(const std::string& page, const std::string& script,
                                const std::string& stored) {
    if (page == "MAIL.1" || script == "TAG_RMAIL") {
        return WithNumber(Window(Wrapper::CPostly, Words::kMail), 5);
    }
    if (page == "MAIL.2" || script == "TAG_WMAIL") {
        return WithNumber(Window(Wrapper::CPostly, Words::kMail), 7);
    }
    if (page == "POSTLY" || script == "POSTLY") {
        return WithNumber(Window(Wrapper::CPostly, Words::kMail), 5);
    }
    if (script == "IRMAIL") {
        return WithNumber(Window(Wrapper::CPostly, Words::kMail), 6);
    }
    if (script == "IWMAIL") {
        return WithNumber(Window(Wrapper::CPostly, Words::kMail), 8);
    }
    if (Contains(script, "###WWWPPP.EXE")) {
        ServiceChoice choice = Window(Wrapper::CHtml, Words::kWebByScript);
        choice.action = Action::WebByScript;
        // Taken from stored so that the search text keeps its small letters. The blank itself
        // stays in front: "###wwwppp.exe Abc" gives " Abc".
        const auto blank = stored.find(' ');
        choice.searchText = blank == std::string::npos ? std::string() : stored.substr(blank);
        return choice;
    }
    if (Contains(script, "###STOCK.EXE")) {
        ServiceChoice choice = Window(Wrapper::CStock, Words::kStockGoChat);
        // Everything after the first blank is the text, so "###STOCK.EXE A B" sends "A B". Without
        // a blank the code stays Code::None and no CmdLineMsg follows.
        const auto blank = script.find(' ');
        return blank == std::string::npos ? choice : WithText(choice, script.substr(blank + 1));
    }
    if (Contains(script, "###RERIV.EXE")) {
        return WithText(Window(Wrapper::CReriv, Words::kStockGoChat), "-p");
    }
    if (Contains(script, "###TESUJI.EXE")) {
        return WithText(Window(Wrapper::CTesuji, Words::kGoProblems), "-p");
    }
    if (Contains(script, "###CHAT.EXE")) {
        // Only the last word is sent, unlike the stock row: "###CHAT.EXE 5 12" sends "12". Without
        // a blank the text is "0".
        const auto blank = script.rfind(' ');
        const bool none = script == "###CHAT.EXE" || blank == std::string::npos;
        return WithText(Window(Wrapper::CChat, Words::kStockGoChat), none ? "0" : script.substr(blank + 1));
    }
    // Both MBANG rows must stay above the ".ZVS" test at the end, which would match them too and
    // show the presentation window instead.
    if (script == "MBANG.ZVS") {
        return WithNumber(Window(Wrapper::CSingbox, Words::kList), 9);
    }
    if (script == "MBANG1.ZVS") {
        return WithNumber(Window(Wrapper::CSingbox, Words::kList), 10);
    }
    if (script == "NEWS") {
        return Window(Wrapper::CNews, Words::kList);
    }
    if (StartsWith(script, "KWD")) {
        return WithNumber(Window(Wrapper::CKwd, Words::kList), KeywordCode(script));
    }
    // Chooses the same window and words as type 0, but this choice passes through the end of
    // ChooseService and so also carries hide.
    if (Contains(script, ".ZVS")) {
        ServiceChoice choice = Window(Wrapper::CZvshost, Words::kPresentation);
        choice.action = Action::Presentation;
        return choice;
    }
    return {};
}

} // namespace

std::string UpperAscii(const std::string& text) {
    std::string upper = text;
    for (std::size_t i = 0; i < upper.size(); ++i) {
        // Unsigned, because bytes from 0x80 up would be negative in a signed char and the range
        // tests would misread them.
        const auto c = static_cast<unsigned char>(upper[i]);
        // In CP949 a trail byte can lie between 'a' and 'z'. Changing 0x61 to 0x41 there would
        // make another character, so the pair is stepped over. A lead byte at the very end just
        // ends the loop.
        if (platform::IsLeadByte(c)) {
            ++i; // the trail byte may look like a letter
        } else if (c >= 'a' && c <= 'z') {
            upper[i] = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

// Types 1 to 5 leave the switch and get hide at the end. Types 0 and 7 and those without a row
// return from inside it, so their hide stays false.
ServiceChoice ChooseService(int type, const std::string& page, const std::string& script) {
    ServiceChoice choice;
    switch (type) {
    case 0:
        choice = Window(Wrapper::CZvshost, Words::kPresentation);
        choice.action = Action::Presentation;
        return choice;
    case 1:
        choice = ChooseList(UpperAscii(script));
        break;
    case 2:
    case 3:
        choice = ChooseServiceNode(page, UpperAscii(script), script);
        break;
    case 4:
        // No code is added, so the web node's window gets no CmdLineMsg.
        choice = Window(Wrapper::CHtml, Words::kWebNode);
        break;
    case 5:
        choice = WithNumber(Window(Wrapper::CBbs, Words::kList), 11);
        break;
    case 7:
        // The script is compared as it came, without UpperAscii, so "kid" does not match. Page or
        // script alone is enough, and this row goes first: page "TOP.55" with script "VESK" goes
        // to "KID".
        if (page == "TOP.55" || script == "KID") {
            choice.goName = "KID";
        } else if (page == "TOP.EDU.88" || script == "VESK") {
            choice.goName = "VESK";
        } else {
            return {};
        }
        // Only the name and the frame word matter here: wrapper keeps its default Wrapper::Count,
        // which names no class.
        choice.action = Action::GoName;
        choice.words.frameFlags = SRF_GONAME;
        return choice;
    default:
        return {};
    }
    // Set even when the list or node rows found nothing, so an unknown script of types 1 to 3
    // still asks for the presentation window to be hidden.
    choice.hide = true;
    return choice;
}

} // namespace panehost
