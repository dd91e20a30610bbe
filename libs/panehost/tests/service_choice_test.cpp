// service_choice_test.cpp: every row of the creation requests, as a table of (type, page, script) and
// the service, code and words it gives; and the result words' values.
#include "libs/panehost/service_bridge.h"
#include "libs/panehost/service_choice.h"

#include <gtest/gtest.h>

namespace panehost {
namespace {

using Action = ServiceChoice::Action;
using Code = ServiceChoice::Code;

// One case: the three arguments of ChooseService, then what it should answer. Which of the
// expected fields count depends on the action and the code, so a row can hold values that are not
// compared.
struct Row {
    int type;
    const char* page;
    const char* script;
    Action action;
    // Holds Wrapper::Count in the None and GoName rows, where the loop does not compare the
    // wrapper.
    Wrapper wrapper;
    Code code;
    int number;       // Code::Number
    const char* text; // Code::Text
    // Points at the expected words, which are compared by value. It may be null only in a row with
    // Action::None, since the loop dereferences it for the other actions.
    const ResultWords* words;
};

// Defined ahead of the table because the GoName rows take its address. It lives in this test, so
// those rows can match the chosen words only by value.
const ResultWords kGoName{SRF_GONAME, 0};

// Each row is a separate call, so their order does not matter. Several rows sit next to a near
// miss: "FORUM.OPEN" gives 18 but "FORUM.OPEN2" gives nothing, and "###STOCK.EXE" without an
// argument has no code while "###CHAT.EXE" falls back to the text "0". For the KWD scripts, 4 and
// 9 share code 27, and a number without a code of its own, such as 5 or one too long for an int,
// gives 22 just as "KWD.X" does.
const Row kRows[] = {
    // Menu node: the presentation window, not hidden first.
    {0, "TOP", "TOP.ZVS", Action::Presentation, Wrapper::CZvshost, Code::None, 0, "", &Words::kPresentation},
    // List nodes, by the script in capitals.
    {1, "", "BadukReview.x", Action::Window, Wrapper::CRerivReview, Code::Number, 3, "", &Words::kList},
    {1, "", "pds2.idx", Action::Window, Wrapper::CPds, Code::Number, 2, "", &Words::kList},
    {1, "", "PDS3.IDX", Action::Window, Wrapper::CPds, Code::Number, 4, "", &Words::kList},
    {1, "", "PDS.IDX", Action::Window, Wrapper::CPds, Code::Number, 1, "", &Words::kList},
    {1, "", "PDS", Action::Window, Wrapper::CPds, Code::Number, 1, "", &Words::kList},
    {1, "", "BBS2.LST", Action::Window, Wrapper::CBbs, Code::Number, 13, "", &Words::kList},
    {1, "", "BBS3.LST", Action::Window, Wrapper::CBbs, Code::Number, 14, "", &Words::kList},
    {1, "", "BBS5.LST", Action::Window, Wrapper::CBbs, Code::Number, 15, "", &Words::kList},
    {1, "", "BBS7.LST", Action::Window, Wrapper::CBbs, Code::Number, 16, "", &Words::kList},
    {1, "", "BBS9.LST", Action::Window, Wrapper::CBbs, Code::Number, 12, "", &Words::kList},
    {1, "", "BBS", Action::Window, Wrapper::CBbs, Code::Number, 12, "", &Words::kList},
    {1, "", "forum.open", Action::Window, Wrapper::CForumOpen, Code::Number, 18, "", &Words::kList},
    {1, "", "FORUM.FOCUS", Action::Window, Wrapper::CForumOpen, Code::Number, 19, "", &Words::kList},
    {1, "", "FORUM.LOG", Action::Window, Wrapper::CForumLog, Code::Number, 20, "", &Words::kList},
    {1, "", "FORUM.WAIT", Action::Window, Wrapper::CForumWait, Code::Number, 21, "", &Words::kList},
    {1, "", "FORUM.MBBS", Action::Window, Wrapper::CMultiBbs, Code::Number, 17, "", &Words::kList},
    {1, "", "FORUM.OPEN2", Action::None, Wrapper::Count, Code::None, 0, "", nullptr},
    {1, "", "", Action::None, Wrapper::Count, Code::None, 0, "", nullptr},
    // Service nodes: page as stored, script in capitals.
    {2, "MAIL.1", "", Action::Window, Wrapper::CPostly, Code::Number, 5, "", &Words::kMail},
    {2, "", "tag_rmail", Action::Window, Wrapper::CPostly, Code::Number, 5, "", &Words::kMail},
    {3, "MAIL.2", "", Action::Window, Wrapper::CPostly, Code::Number, 7, "", &Words::kMail},
    {2, "", "TAG_WMAIL", Action::Window, Wrapper::CPostly, Code::Number, 7, "", &Words::kMail},
    {2, "POSTLY", "", Action::Window, Wrapper::CPostly, Code::Number, 5, "", &Words::kMail},
    {2, "", "IRMAIL", Action::Window, Wrapper::CPostly, Code::Number, 6, "", &Words::kMail},
    {2, "", "IWMAIL", Action::Window, Wrapper::CPostly, Code::Number, 8, "", &Words::kMail},
    {2, "mail.1", "", Action::None, Wrapper::Count, Code::None, 0, "", nullptr},
    {2, "", "###WWWPPP.EXE", Action::WebByScript, Wrapper::CHtml, Code::None, 0, "", &Words::kWebByScript},
    {2, "", "###STOCK.EXE 12", Action::Window, Wrapper::CStock, Code::Text, 0, "12", &Words::kStockGoChat},
    {2, "", "###STOCK.EXE", Action::Window, Wrapper::CStock, Code::None, 0, "", &Words::kStockGoChat},
    {2, "", "###RERIV.EXE", Action::Window, Wrapper::CReriv, Code::Text, 0, "-p", &Words::kStockGoChat},
    {2, "", "###TESUJI.EXE", Action::Window, Wrapper::CTesuji, Code::Text, 0, "-p", &Words::kGoProblems},
    {2, "", "###CHAT.EXE 2", Action::Window, Wrapper::CChat, Code::Text, 0, "2", &Words::kStockGoChat},
    {2, "", "###CHAT.EXE A 7", Action::Window, Wrapper::CChat, Code::Text, 0, "7", &Words::kStockGoChat},
    {2, "", "###CHAT.EXE", Action::Window, Wrapper::CChat, Code::Text, 0, "0", &Words::kStockGoChat},
    {2, "", "MBANG.ZVS", Action::Window, Wrapper::CSingbox, Code::Number, 9, "", &Words::kList},
    {2, "", "MBANG1.ZVS", Action::Window, Wrapper::CSingbox, Code::Number, 10, "", &Words::kList},
    {2, "", "NEWS", Action::Window, Wrapper::CNews, Code::None, 0, "", &Words::kList},
    {2, "", "KWD4.X", Action::Window, Wrapper::CKwd, Code::Number, 27, "", &Words::kList},
    {2, "", "KWD9.X", Action::Window, Wrapper::CKwd, Code::Number, 27, "", &Words::kList},
    {2, "", "KWD1.X", Action::Window, Wrapper::CKwd, Code::Number, 23, "", &Words::kList},
    {2, "", "KWD2.X", Action::Window, Wrapper::CKwd, Code::Number, 24, "", &Words::kList},
    {2, "", "KWD3.X", Action::Window, Wrapper::CKwd, Code::Number, 25, "", &Words::kList},
    {2, "", "KWD8.X", Action::Window, Wrapper::CKwd, Code::Number, 26, "", &Words::kList},
    {2, "", "KWD10.X", Action::Window, Wrapper::CKwd, Code::Number, 28, "", &Words::kList},
    {2, "", "KWD.X", Action::Window, Wrapper::CKwd, Code::Number, 22, "", &Words::kList},
    {2, "", "KWD5", Action::Window, Wrapper::CKwd, Code::Number, 22, "", &Words::kList},
    {2, "", "KWDDISP", Action::Window, Wrapper::CKwd, Code::Number, 28, "", &Words::kList},
    {2, "", "KWD99999999999999999999.X", Action::Window, Wrapper::CKwd, Code::Number, 22, "", &Words::kList},
    {2, "", "movie.zvs", Action::Presentation, Wrapper::CZvshost, Code::None, 0, "", &Words::kPresentation},
    {2, "", "HELLO", Action::None, Wrapper::Count, Code::None, 0, "", nullptr},
    {2, "", "", Action::None, Wrapper::Count, Code::None, 0, "", nullptr},
    // A double-byte script ("게시판") matches nothing and upsets nothing.
    {2, "", "\xB0\xD4\xBD\xC3\xC6\xC7", Action::None, Wrapper::Count, Code::None, 0, "", nullptr},
    // Web and board nodes.
    {4, "", "", Action::Window, Wrapper::CHtml, Code::None, 0, "", &Words::kWebNode},
    {5, "", "", Action::Window, Wrapper::CBbs, Code::Number, 11, "", &Words::kList},
    {6, "", "", Action::None, Wrapper::Count, Code::None, 0, "", nullptr},
    // Go-name nodes.
    {7, "TOP.55", "", Action::GoName, Wrapper::Count, Code::None, 0, "", &kGoName},
    {7, "", "KID", Action::GoName, Wrapper::Count, Code::None, 0, "", &kGoName},
    {7, "TOP.EDU.88", "", Action::GoName, Wrapper::Count, Code::None, 0, "", &kGoName},
    {7, "TOP.1", "kid", Action::None, Wrapper::Count, Code::None, 0, "", nullptr},
    {9, "", "", Action::None, Wrapper::Count, Code::None, 0, "", nullptr},
};

// Compares only the fields that the row's action and code make meaningful. The checks are EXPECTs,
// so one wrong row does not hide the rows after it.
TEST(ServiceChoice, EveryRowChoosesItsServiceCodeAndWords) {
    for (const Row& row : kRows) {
        // All rows fail on the same source lines, so the trace adds the inputs to the message, for
        // example 2 '' 'NEWS'.
        SCOPED_TRACE(std::to_string(row.type) + " '" + row.page + "' '" + row.script + "'");
        const ServiceChoice choice = ChooseService(row.type, row.page, row.script);
        EXPECT_EQ(choice.action, row.action);
        // A None row ends here because its words pointer is null and would be dereferenced below.
        // This also skips the check of hide, which the next test makes once for the unmatched
        // script "HELLO".
        if (row.action == Action::None) {
            continue;
        }
        // A GoName row has no expected wrapper, but its code, words and hide are still compared
        // below.
        if (row.action != Action::GoName) {
            EXPECT_EQ(choice.wrapper, row.wrapper);
        }
        EXPECT_EQ(choice.code, row.code);
        // The number is compared only when the code says it is one: "BBS2.LST" must give 13, while
        // for "NEWS" the number is left open.
        if (row.code == Code::Number) {
            EXPECT_EQ(choice.number, row.number);
        }
        // The text is likewise compared only for a text code: "###CHAT.EXE A 7" must give "7", the
        // last word and not the whole rest of the script.
        if (row.code == Code::Text) {
            EXPECT_EQ(choice.text, row.text);
        }
        // Both sides are dereferenced or plain values, so equal words pass wherever they are
        // stored.
        EXPECT_EQ(choice.words, *row.words);
        // Types 1 to 5 hide the presentation window first; the menu node and the Go name do not.
        EXPECT_EQ(choice.hide, row.type >= 1 && row.type <= 5);
    }
}

// Covers the two texts a choice can carry that the table has no column for.
TEST(ServiceChoice, GoNamesAndTheWebSearchText) {
    // The page wins over the script here: "TOP.55" gives "KID" although the script says "VESK".
    // With an empty page, the next line gets the script itself as the name.
    EXPECT_EQ(ChooseService(7, "TOP.55", "VESK").goName, "KID");
    EXPECT_EQ(ChooseService(7, "", "VESK").goName, "VESK");
    // The search text runs from the first blank, blank included, as the node stores it.
    EXPECT_EQ(ChooseService(2, "", "###WWWPPP.EXE Seoul map").searchText, " Seoul map");
    // Without a blank after the program name there is no search text, and the result is an empty
    // text.
    EXPECT_EQ(ChooseService(2, "", "###WWWPPP.EXE").searchText, "");
    // A failed row still hides the presentation window.
    EXPECT_TRUE(ChooseService(2, "", "HELLO").hide);
}

// The rows above compare against the same Words constants that the code under test uses, so a
// changed constant would pass there. Here the values are written out as numbers, and such a change
// fails.
TEST(ServiceChoice, ResultWordsHaveTheirFixedValues) {
    // Each pair holds the address of a constant and the value it must have; a constant added to
    // Words is checked only once it gets a pair here.
    const std::pair<const ResultWords*, ResultWords> words[] = {
        {&Words::kPresentation, {0x0C0B1000, 0x630}}, {&Words::kList, {0x0C0B1000, 0x610}},
        {&Words::kMail, {0x0C0B1091, 0x710}},         {&Words::kStockGoChat, {0x080B1091, 0x41F}},
        {&Words::kGoProblems, {0x080B5051, 0x40F}},   {&Words::kWebByScript, {0x00205111, 0x010}},
        {&Words::kWebNode, {0x0C131000, 0x610}},      {&Words::kNotice, {0x0C0B0000, 0x650}},
        {&Words::kPresentationWindow, {0, 0x010}},    {&Words::kTerminal, {0x5000, 0x190}},
    };
    for (const auto& [actual, expected] : words) {
        EXPECT_EQ(*actual, expected);
    }
}

// A conversion that went byte by byte would turn the trail byte 0x61 into 0x41 and so make another
// character. The literals are split after \x61 because a hex escape takes in every hex digit that
// follows, and the "a" of "a.zvs" would be read as part of it.
TEST(ServiceChoice, UpperCasingLeavesDoubleByteCharactersWhole) {
    // "가a" then "a": the trail byte 0x61 of 0x8161 is not a letter to change.
    EXPECT_EQ(UpperAscii("\x81\x61"
                         "a.zvs"),
              "\x81\x61"
              "A.ZVS");
    // In plain ASCII text the letters change, and the digit and the dot stay.
    EXPECT_EQ(UpperAscii("bbs7.lst"), "BBS7.LST");
}

} // namespace
} // namespace panehost
