// go_address_table_test.cpp: the Go address table against files scrambled by the login packet's own
// scramble, its parser's line rules and failures, and the lookup of typed addresses.
#include "client/shell/go/go_address_table.h"

#include "client/session/login_scramble.h"
#include "client/shell/go/tests/go_test_folder.h"
#include "platform/files/atomic_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>

namespace {

using ::testing::ElementsAreArray;
using namespace std::string_literals;
using Pair = std::pair<std::string, std::string>;

// Checks that CGoAddressTable undoes the login scramble, splits its text into keys and values, and
// answers lookups from a loaded file. Parser tests pass plain text straight to Parse, while file
// tests write scrambled text and go through Load. Entries are turned into pairs so that a whole
// table, its order included, compares in one step.
std::vector<Pair> EntriesOf(const CGoAddressTable& table) {
    std::vector<Pair> out;
    for (const auto& entry : table.Entries()) {
        out.emplace_back(entry.key, entry.value);
    }
    return out;
}

// The text is taken by value, so the in-place scramble leaves the caller's plain text intact for
// comparison.
std::string Scrambled(std::string text) {
    ScrambleLoginPacket(reinterpret_cast<std::uint8_t*>(text.data()), text.size());
    return text;
}

class GoAddressTableFile : public ::testing::Test {
protected:
    // The file name is fixed, so a second call in the same test replaces the earlier table.
    std::filesystem::path Write(const std::string& plain) {
        const auto file = folder_.path() / "ZEDEDO.DAT";
        EXPECT_TRUE(platform::WriteFileAtomically(file, Scrambled(plain)));
        return file;
    }

    GoTestFolder folder_;
};

} // namespace

TEST(GoAddressTable, UnscrambleUndoesTheLoginScrambleAtEveryLength) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (std::size_t length : {1u, 2u, 3u, 17u, 4096u}) {
        std::string plain(length, '\0');
        for (char& c : plain) {
            c = static_cast<char>(random());
        }
        std::string bytes = Scrambled(plain);
        CGoAddressTable::Unscramble(reinterpret_cast<std::uint8_t*>(bytes.data()), bytes.size());
        EXPECT_EQ(bytes, plain) << length;
    }
}

TEST(GoAddressTable, ParsesLinesIntoKeysAndValues) {
    struct Case {
        const char* what;
        // A std::string carries the zero byte inside one of the cases, so the parser itself has to
        // stop there.
        std::string text;
        BOOL loaded;
        std::vector<Pair> entries;
    };
    // In the failing cases a line without a value ends the parse, yet the entries before it stay
    // and c.com after it is not taken.
    const Case cases[] = {
        {"last line without an end",
         "www.a.com FIND\r\nhttp://b.net\tMAIL.200",
         TRUE,
         {{"www.a.com", "FIND"}, {"b.net", "MAIL.200"}}},
        {"blank lines, leading blanks, LF or CR alone",
         "\n\n  \t www.a.com   FIND\r\rc.org GO\n",
         TRUE,
         {{"www.a.com", "FIND"}, {"c.org", "GO"}}},
        {"text after the value is ignored",
         "a.com FIND more words here\nb.com MAIL\n",
         TRUE,
         {{"a.com", "FIND"}, {"b.com", "MAIL"}}},
        {"prefix in upper case is stripped", "HTTP://Www.A.com X\n", TRUE, {{"Www.A.com", "X"}}},
        {"a zero byte ends the text", "a.com A\nb.com B\0c.com C\n"s, TRUE, {{"a.com", "A"}, {"b.com", "B"}}},
        {"key without a value", "a.com FIND\nb.com\nc.com MAIL\n", FALSE, {{"a.com", "FIND"}}},
        {"key and blanks without a value",
         "a.com FIND\nb.com   \r\nc.com MAIL\n",
         FALSE,
         {{"a.com", "FIND"}}},
        {"key running into the end", "a.com FIND\nb.com", FALSE, {{"a.com", "FIND"}}},
        {"empty", "", TRUE, {}},
    };
    for (const Case& c : cases) {
        CGoAddressTable table;
        EXPECT_EQ(table.Parse(c.text), c.loaded) << c.what;
        EXPECT_THAT(EntriesOf(table), ElementsAreArray(c.entries)) << c.what;
    }
}

TEST(GoAddressTable, CutsLongKeysAndValuesAt4094Bytes) {
    CGoAddressTable table;
    // The 906 bytes cut from the key must not spill into the value, which still has to hold
    // nothing but v.
    ASSERT_TRUE(table.Parse(std::string(5000, 'k') + " " + std::string(5000, 'v') + "\n"));
    ASSERT_EQ(table.Entries().size(), 1u);
    EXPECT_EQ(table.Entries().front().key, std::string(4094, 'k'));
    EXPECT_EQ(table.Entries().front().value, std::string(4094, 'v'));
}

TEST_F(GoAddressTableFile, LooksUpTypedAddressesInAnyCaseWithOrWithoutTheScheme) {
    CGoAddressTable table;
    ASSERT_TRUE(table.Load(Write("www.veskaro.co.kr VESKARO\nshop.example.com SHOP.10\n")));
    EXPECT_TRUE(table.IsLoaded());
    std::string value = "old";
    // Leading blanks, the scheme and the letter case are all ignored in one lookup.
    EXPECT_TRUE(table.Lookup("  HTTP://WWW.Veskaro.CO.KR", &value));
    EXPECT_EQ(value, "VESKARO");
    EXPECT_TRUE(table.Lookup("shop.example.com", &value));
    EXPECT_EQ(value, "SHOP.10");
    EXPECT_FALSE(table.Lookup("http://unknown.com", &value));
    // The whole address has to match: a known host followed by a path is not found.
    EXPECT_FALSE(table.Lookup("www.veskaro.co.kr/path", &value));
}

TEST_F(GoAddressTableFile, ATableThatIsNotLoadedAnswersEveryLookupWithAnEmptyValue) {
    CGoAddressTable missing;
    // This has to run before the Write below, which creates a file of the same name.
    EXPECT_FALSE(missing.Load(folder_.path() / "ZEDEDO.DAT"));

    CGoAddressTable malformed;
    EXPECT_FALSE(malformed.Load(Write("a.com FIND\nb.com\n")));
    EXPECT_EQ(malformed.Entries().size(), 1u);

    CGoAddressTable folder;
    EXPECT_FALSE(folder.Load(folder_.path()));

    for (const CGoAddressTable* table : {&missing, &malformed, &folder}) {
        EXPECT_FALSE(table->IsLoaded());
        std::string value = "old";
        // TRUE with an empty value differs from the FALSE a loaded table gives for an unknown
        // address. The malformed table does hold a.com, but its value is not handed out.
        EXPECT_TRUE(table->Lookup("a.com", &value));
        EXPECT_EQ(value, "");
    }
}
