// session_utils_test.cpp: the session's small routines: the Go name classification, the login
// packet scramble, the line-feed and separator rewrites of host texts, and the GO_FAVO record over
// real files in a temporary folder.
#include "client/session/go_favo.h"
#include "client/session/go_name.h"
#include "client/session/host_text.h"
#include "client/session/login_scramble.h"

#include "platform/files/atomic_file.h"

#include <gtest/gtest.h>

#include <ctime>
#include <utime.h>

namespace {

namespace fs = std::filesystem;

TEST(ClassifyGoName, TellsInternetAddressesFromGoNames) {
    const std::pair<const char*, int> cases[] = {
        {"", kGoNameEmpty},
        {"news", kGoName},
        {"http://x", kGoInternetAddress},
        {"a:b", kGoInternetAddress},
        {"1.2:80", kGoInternetAddress},
        {"www.orvane.co", kGoInternetAddress},
        {"www.orvane.kr", kGoInternetAddress},
        {"10.0.0.1", kGoName},
        {"a.b.", kGoInternetAddress},
        {"orvane.com", kGoInternetAddress},
        {"orvane.CoM", kGoInternetAddress},
        {"x.store", kGoInternetAddress},
        {"x.nom", kGoInternetAddress},
        {"orvane.kr", kGoName},
        {"orvane.comm", kGoName},
        {"page.1", kGoName},
        {"page.", kGoName},
        {".", kGoName},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ClassifyGoName(text), expected) << '"' << text << '"';
    }
}

// Each result byte takes its high nibble from the low nibble of the byte before it, the first byte
// wrapping round to the last, and its low nibble from its own high nibble inverted. For 'a' (0x61)
// after 'c' (0x63) that is 3, then 6 ^ 0xF = 9, so 0x39.
TEST(ScrambleLoginPacket, MixesTheNibblesOfNeighbouringBytes) {
    std::uint8_t abc[] = {'a', 'b', 'c'};
    ScrambleLoginPacket(abc, sizeof abc);
    EXPECT_EQ(abc[0], 0x39);
    EXPECT_EQ(abc[1], 0x19);
    EXPECT_EQ(abc[2], 0x29);

    // Zero bytes take part like any other; one byte is its own neighbour.
    std::uint8_t zeros[] = {0x00, 0x00, 0xF5};
    ScrambleLoginPacket(zeros, sizeof zeros);
    EXPECT_EQ(zeros[0], 0x5F);
    EXPECT_EQ(zeros[1], 0x0F);
    EXPECT_EQ(zeros[2], 0x00);
    std::uint8_t one[] = {0xA7};
    ScrambleLoginPacket(one, 1);
    EXPECT_EQ(one[0], 0x75);
    // An empty packet may come with a null pointer; the call only has to return.
    ScrambleLoginPacket(nullptr, 0);
}

TEST(HostText, OnlyBareLineFeedsGainACarriageReturn) {
    const std::pair<std::string, std::string> cases[] = {
        {"a\nb\r\nc", "a\r\nb\r\nc"},
        {"\n\n", "\r\n\r\n"},
        {"\r\r\n\n", "\r\r\n\r\n"},
        {"no breaks", "no breaks"},
        {"", ""},
    };
    // The pair is copied because the rewrite works in place on its argument.
    for (auto [text, expected] : cases) {
        NormalizeNewlines(text);
        EXPECT_EQ(text, expected);
    }
    // Each pipe becomes one space and neighbours are not merged, so the length stays the same.
    std::string fields = "|a||b|";
    ReplacePipes(fields);
    EXPECT_EQ(fields, " a  b ");
}

TEST(GoFavoRecord, GivesEachFilesLocalTimeAndSizeAndADateForMissingOnes) {
    // mkdtemp writes the final name over the X's, so it needs a writable buffer.
    std::string tmpl = (fs::temp_directory_path() / "lumo-gofavo-XXXXXX").string();
    const fs::path dir = mkdtemp(tmpl.data());
    const fs::path go = dir / "Go.Ini";
    ASSERT_TRUE(platform::WriteFileAtomically(go, std::string(1234, 'x')));
    // Years count from 1900 and months from 0, so this is 3 February 2001, 04:05:06. An isdst of
    // -1 lets mktime work out summer time.
    std::tm when{};
    when.tm_year = 2001 - 1900;
    when.tm_mon = 1;
    when.tm_mday = 3;
    when.tm_hour = 4;
    when.tm_min = 5;
    when.tm_sec = 6;
    when.tm_isdst = -1;
    const utimbuf times{std::mktime(&when), std::mktime(&when)};
    ASSERT_EQ(utime(go.c_str(), &times), 0);

    // The count comes first, then name, time and size for each file. The missing file keeps its
    // place with a fixed date and size 0.
    EXPECT_EQ(GoFavoRecord({{"Go.Ini", go}, {"Rcmmnd.Fav", dir / "Rcmmnd.Fav"}}),
              "GO_FAVO|2|Go.Ini|20010203040506|1234|Rcmmnd.Fav|19980714000000|0|");
    // The folder exists, yet it gets the same fixed date and size 0 as a missing file.
    EXPECT_EQ(GoFavoRecord({{"SUB", dir}}), "GO_FAVO|1|SUB|19980714000000|0|") << "a folder is no file";
    fs::remove_all(dir);
}

} // namespace
