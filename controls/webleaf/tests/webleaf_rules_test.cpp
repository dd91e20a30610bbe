// webleaf_rules_test.cpp: the browser host control's window-free rules as tables: command-line texts,
// launch entries, mail commands, links per mode, stamps, transfer records, picture references, the
// page rewrite and the older browser's status texts.
#include "controls/webleaf/host_page.h"
#include "controls/webleaf/webleaf_rules.h"
#include "controls/webleaf/webleaf_texts.h"

#include <gtest/gtest.h>

namespace {

using namespace webleaf;
using Words = std::vector<std::string>;

// Rows follow the order of checks in ParseCommandLine: text without three leading stars is a host
// page, so "**x" passes through whole. After the stars, ".EXE" anywhere decides for a launch,
// which is why a web address ending in setup.exe is not navigated to.
TEST(WebleafCommandLine, TextsSelectModeAndAction) {
    const struct {
        const char* text;
        CommandKind kind;
        const char* rest;
    } cases[] = {
        {"", CommandKind::Nothing, ""},
        {"***", CommandKind::WebHome, ""},
        {"***   ", CommandKind::WebHome, ""},
        {"***  tool.exe", CommandKind::WebLaunch, "tool.exe"},
        {"***Tool.Exe -x", CommandKind::WebLaunch, "Tool.Exe -x"},
        {"***http://a.example/setup.exe", CommandKind::WebLaunch, "http://a.example/setup.exe"},
        {"***mailfr:someone", CommandKind::WebMail, "mailfr:someone"},
        {"*** http://a.example/", CommandKind::WebNavigate, "http://a.example/"},
        {"NEWS.HTM^9912011200", CommandKind::HostPage, "NEWS.HTM^9912011200"},
        {"**x", CommandKind::HostPage, "**x"},
    };
    for (const auto& c : cases) {
        const CommandLine line = ParseCommandLine(c.text);
        EXPECT_EQ(line.kind, c.kind) << c.text;
        EXPECT_EQ(line.rest, c.rest) << c.text;
    }
}

// LaunchKey raises the whole text and cuts it at the first ".EXE", so arguments fall away while a
// scheme and path stay part of the key.
TEST(WebleafLaunch, KeyAndProgramLine) {
    EXPECT_EQ(LaunchKey("tool.exe"), "TOOL");
    EXPECT_EQ(LaunchKey("Tool.Exe a b"), "TOOL");
    EXPECT_EQ(LaunchKey("http://x/Setup.exe"), "HTTP://X/SETUP");

    // The member number 1234 is added last, and only when a blank follows the program name:
    // "tool.exe" gets no arguments, "tool.exe " gets the number alone. Quotes and semicolons stay
    // ordinary bytes inside a word.
    const struct {
        const char* folder;
        const char* rest;
        const char* program; // "" when nothing may start
        Words arguments;
    } cases[] = {
        {"/opt/tools", "tool.exe", "/opt/tools/tool.exe", {}},
        {"/opt/tools/", "Tool.Exe", "/opt/tools/Tool.Exe", {}},
        {"C:\\tools", "tool.exe", "C:/tools/tool.exe", {}},
        {"/opt/tools", "tool.exe -a  b   ", "/opt/tools/tool.exe", {"-a", "b", "1234"}},
        {"/opt/tools", "tool.exe ", "/opt/tools/tool.exe", {"1234"}},
        {"/opt/tools", "tool.exe a;rm -rf ~", "/opt/tools/tool.exe", {"a;rm", "-rf", "~", "1234"}},
        {"/opt/tools", "tool.exe \"a b\" \"\"", "/opt/tools/tool.exe", {"\"a", "b\"", "\"\"", "1234"}},
        {"/opt/tools", "../bin/sh.exe", "", {}},
        {"/opt/tools", "sub\\x.exe", "", {}},
        {"", "tool.exe", "", {}},
    };
    for (const auto& c : cases) {
        const auto start = LaunchProgram(c.folder, c.rest, "1234");
        // An empty program in the table stands for no result. This has to be an ASSERT_EQ so that
        // a row with the wrong outcome ends the test at once.
        ASSERT_EQ(start.has_value(), *c.program != '\0') << c.rest;
        if (start) {
            EXPECT_EQ(start->program, c.program) << c.rest;
            EXPECT_EQ(start->arguments, c.arguments) << c.rest;
        }
    }
    // Length alone decides nothing: a name of 10240 letters is refused when it starts with "../",
    // and the same letters pass uncut as one argument. The empty member number in the second call
    // adds no word.
    const std::string huge(10 * 1024, 'a');
    EXPECT_FALSE(LaunchProgram("/opt", "../" + huge + ".exe", "1").has_value());
    EXPECT_EQ(LaunchProgram("/opt", "t.exe " + huge, "")->arguments, Words{huge});
}

// The two builds differ on an unquoted command with options: for "C:\mail.exe /compose" the newer
// build takes the whole text as the program, the older one splits before "/compose". A '{'
// switches both to plain word splitting, where quotes group words and are dropped.
TEST(WebleafMail, CommandBecomesProgramAndArguments) {
    const struct {
        const char* command;
        bool older;
        const char* program;
        Words arguments;
    } cases[] = {
        {"\"C:\\Program Files\\Mail\\mail.exe\" /mailurl:%1",
         false,
         "C:\\Program Files\\Mail\\mail.exe",
         {"/mailurl:%1"}},
        {"\"C:\\Program Files\\Mail\\mail.exe\" /mailurl:%1",
         true,
         "C:\\Program Files\\Mail\\mail.exe",
         {"/mailurl:%1"}},
        {"\"/usr/lib/mail stub\" /compose /x", false, "/usr/lib/mail stub", {"/compose", "/x"}},
        {"\"/usr/lib/mail\"", true, "/usr/lib/mail", {}},
        {"C:\\mail.exe /compose", false, "C:\\mail.exe /compose", {}},
        {"C:\\mail.exe /compose", true, "C:\\mail.exe", {"/compose"}},
        {"/usr/bin/mail /compose", true, "/usr/bin/mail", {"/compose"}},
        {"/usr/bin/mail", false, "/usr/bin/mail", {}},
        {"mail.exe {A} \"two words\"", false, "mail.exe", {"{A}", "two words"}},
        {"", false, "", {}},
    };
    for (const auto& c : cases) {
        const platform::ProgramStart start = MailProgram(c.command, c.older);
        EXPECT_EQ(start.program, c.program) << c.command << " older " << c.older;
        EXPECT_EQ(start.arguments, c.arguments) << c.command << " older " << c.older;
    }
}

TEST(WebleafLinks, RulesPerMode) {
    const std::string upload = std::string("orvane://") + webleaf_text::kUploadLink + "/";
    const struct {
        std::string address;
        bool web;
        LinkAction action;
        const char* text;
    } cases[] = {
        {"ORVANE://news.htm/", false, LinkAction::HostRequest, "news.htm"},
        {"orvane://News.Htm", false, LinkAction::HostRequest, "News.Htm"},
        {"ORVANE://news.htm/", true, LinkAction::WebAddress, "ORVANE://news.htm/"},
        {upload, false, LinkAction::Upload, webleaf_text::kUploadLink},
        {"GO://STOCK/", false, LinkAction::Go, "STOCK"},
        {"go://stock", true, LinkAction::WebAddress, "go://stock"},
        {"close://veskaroend", false, LinkAction::Close, ""},
        {"x?y=CLOSE://VESKAROEND", false, LinkAction::Close, ""},
        {"close://veskaroend/", true, LinkAction::Close, ""},
        {"http://a/?q=CLOSE://VESKAROEND", true, LinkAction::WebAddress, "http://a/?q=CLOSE://VESKAROEND"},
        {"mailfr:x", false, LinkAction::Mail, ""},
        {"MailFr:x", true, LinkAction::Mail, ""},
        {"http://a/?MAILFR:x", true, LinkAction::WebAddress, "http://a/?MAILFR:x"},
        {"file:///c/news.htm", false, LinkAction::Pass, ""},
    };
    for (const auto& c : cases) {
        const LinkRule rule = ClassifyLink(c.address, c.web);
        EXPECT_EQ(rule.action, c.action) << c.address << " web " << c.web;
        EXPECT_EQ(rule.text, c.text) << c.address << " web " << c.web;
    }
}

// The list starts with the number of paths, and a '|' closes the count and each path, the last one
// included. No paths give an empty text, not "0|".
TEST(WebleafLinks, UploadTextAndZoomSequence) {
    EXPECT_EQ(UploadText({}), "");
    EXPECT_EQ(UploadText({"/up/a b.txt", "/up/c"}), "2|/up/a b.txt|/up/c|");
    int level = 3;
    std::vector<int> seen;
    // Seven values starting at level 3 take in the wrap from 4 to 0 and a full round of the five
    // levels.
    for (int i = 0; i < 7; ++i) {
        seen.push_back(level);
        level = NextZoomLevel(level);
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 0, 1, 2, 3, 4}));
    // The pairs run from 0 and 1 to 3 and 4, so no level here is outside the table and each factor
    // must be strictly larger than the one before.
    for (int i = 0; i < 4; ++i) {
        EXPECT_LT(ZoomFactor(i), ZoomFactor(i + 1));
    }
    EXPECT_EQ(ZoomFactor(2), 1.0);
}

// The page ends at the first '^' and the wanted stamp follows the last one, so the "x" between
// them belongs to neither. A lone '^' still counts as stamped, with an empty page name.
TEST(WebleafHostPage, TextAndStampCheck) {
    EXPECT_EQ(SplitHostPageText("NEWS.HTM").stamped, false);
    const HostPageText text = SplitHostPageText("NEWS.HTM^x^0101011200");
    EXPECT_EQ(text.page, "NEWS.HTM");
    EXPECT_EQ(text.wantedStamp, "0101011200");
    EXPECT_EQ(SplitHostPageText("^").page, "");
    EXPECT_TRUE(SplitHostPageText("^").stamped);

    // A cached page is current when its stamp equals the wanted one or is later; one minute short,
    // 120000 against 120100, is stale. An empty wanted stamp asks for nothing newer.
    const struct {
        const char* cached;
        const char* wanted;
        bool current;
    } cases[] = {
        {"000101120000", "991231235900", true}, // the century rule puts 2000 after 1999
        {"991231235900", "000101120000", false},
        {"991201120000", "991201120000", true},
        {"991201120000", "991201120100", false},
        {"100101120000", "091231120000", true}, // no stale cache from 2010 on
        {"991201120000", "", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CachedStampCurrent(c.cached, c.wanted), c.current) << c.cached << " vs " << c.wanted;
    }
}

TEST(WebleafHostPage, TransferRecords) {
    // The length is given because a string built from the literal alone would stop at the zero
    // byte. The record has 30 characters, and the zero byte makes 31; the parser has to accept it
    // at the end.
    const std::string withNul("B|/cache/IMAGEON/news.htm|120|\0", 31);
    const auto record = ParseTransferRecord(withNul);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->kind, 'B');
    EXPECT_EQ(record->path, "/cache/IMAGEON/news.htm");
    EXPECT_EQ(record->size, 120);
    EXPECT_EQ(ParseTransferRecord("A|p|5")->kind, 'A');
    // These fail for an empty text, a missing size, fields after the size, a kind of two letters
    // and an empty kind. The closing '|' itself is optional, as "A|p|5" above shows.
    for (const char* bad : {"", "B|p|", "B|p|1|x|", "BB|p|1|", "|p|1|", "B|p|1|2|3|"}) {
        EXPECT_FALSE(ParseTransferRecord(bad)) << bad;
    }
    // Only the ending of the last path part counts, in either case, so a folder named x.htm does
    // not make a picture a page.
    EXPECT_TRUE(IsPagePath("/c/x/news.HTML"));
    EXPECT_TRUE(IsPagePath("a.htm"));
    EXPECT_FALSE(IsPagePath("/c/x.htm/a.gif"));
    EXPECT_FALSE(IsPagePath("noext"));
}

// The picture folder is cut off whatever its case or slash direction; here it is passed with
// backslashes. What remains starts with '/' when it has a folder part and is a bare name
// otherwise. A blank ends the reference, and with several colons the text after the last one
// counts.
TEST(WebleafHostPage, PictureReferences) {
    const struct {
        const char* address;
        const char* reference; // "" for none
    } cases[] = {
        {"file:///cache/ImageOn/images/a.gif", "/images/a.gif"},
        {"FILE:///CACHE/IMAGEON/b.gif", "b.gif"},
        {"http://host/x/c.gif", "//host/x/c.gif"},
        {"d.gif", "d.gif"},
        {"img/e.gif extra", "/img/e.gif"},
        {"a:b:f.gif", "f.gif"},
        {"http:", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        const auto reference = PictureReference(c.address, "\\cache\\ImageOn");
        EXPECT_EQ(reference.value_or(""), c.reference) << c.address;
    }
    // Order matters: an address is left out when its reference already stands inside an entry.
    // "b.gif" comes before "x/b.gif", so both stay, whereas "a.gif" comes after "/images/a.gif"
    // and is dropped.
    std::vector<std::string> list;
    for (const char* address : {"file:///cache/ImageOn/images/a.gif", "/images/a.gif", "a.gif",
                                "images/a.gif", "b.gif", "x/b.gif"}) {
        AddPictureReference(list, address, "/cache/ImageOn");
    }
    // "a.gif" stands inside "/images/a.gif", found once; "x/b.gif" holds no "b.gif" entry.
    EXPECT_EQ(list, (Words{"/images/a.gif", "b.gif", "/x/b.gif"}));
    // Either slash ends a folder part. The fallback "-" keeps a missing result apart from an empty
    // name.
    EXPECT_EQ(PictureFileName("/images/a.gif").value_or("-"), "a.gif");
    EXPECT_EQ(PictureFileName("sub\\a.gif").value_or("-"), "a.gif");
    EXPECT_FALSE(PictureFileName("/images/.."));
    EXPECT_FALSE(PictureFileName("/images/"));
}

// Each folder part becomes as many blanks, so "/images/a.gif" turns into eight blanks and "a.gif".
// HTML ignores blanks before an address, so the picture is then looked for under its bare name. In
// the row with "/a/a/a/x.gif" the first entry would match at offset 4 and blank three characters,
// but the second matches at offset 2 and wins, leaving "/a" and five blanks.
TEST(WebleafHostPage, RewriteBlanksFolderParts) {
    const struct {
        const char* page;
        Words entries;
        const char* rewritten;
    } cases[] = {
        {"<img src=\"/images/a.gif\"><img src=\"/images/a.gif\">",
         {"/images/a.gif"},
         "<img src=\"        a.gif\"><img src=\"        a.gif\">"},
        {"<img src=\"b.gif\">", {"b.gif"}, "<img src=\"b.gif\">"},
        {"<td background=\"/i/t/c.gif\"> /i/c.gif",
         {"/i/t/c.gif", "/i/c.gif"},
         "<td background=\"     c.gif\">    c.gif"},
        {"/a/a/a/x.gif", {"/a/x.gif", "/a/a/x.gif"}, "/a     x.gif"},
        {"", {"/a/b.gif"}, ""},
    };
    for (const auto& c : cases) {
        const std::string out = RewritePage(c.page, c.entries);
        EXPECT_EQ(out, c.rewritten) << c.page;
        // The rewrite may neither lengthen nor shorten the page.
        EXPECT_EQ(out.size(), std::string(c.page).size());
    }
}

// The done text must match exactly; a trailing dot is enough to fail. A picture name starts after
// the last backslash and ends at a blank, and the folder flag reports a '/' left in it, as in
// "\images/b.gif".
TEST(WebleafOlderBuild, StatusTexts) {
    EXPECT_TRUE(IsDoneStatus("Done"));
    EXPECT_TRUE(IsDoneStatus(webleaf_text::kDoneKorean));
    EXPECT_FALSE(IsDoneStatus("Done."));
    const struct {
        std::string status;
        const char* name;
        bool folder;
    } cases[] = {
        {"Loading picture C:\\cache\\IMAGEON\\a.gif ...", "a.gif", false},
        {"picture \\images/b.gif", "/images/b.gif", true},
        {std::string(webleaf_text::kPictureKorean) + " \\c.gif 1", "c.gif", false},
        {"Opening page news.htm", "", false},
        {"picture", "picture", false},
    };
    for (const auto& c : cases) {
        // Reset for each row, so that a true from the row before cannot carry over.
        bool folder = false;
        const auto name = CollectedPictureName(c.status, &folder);
        EXPECT_EQ(name.value_or(""), c.name) << c.status;
        EXPECT_EQ(folder, c.folder) << c.status;
    }
}

} // namespace
