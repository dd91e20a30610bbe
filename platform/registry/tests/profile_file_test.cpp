// profile_file_test.cpp: profile (INI) files read and written with Windows' rules, as tables of
// cases over small files in a temporary folder.
#include "temp_registry.h"

#include "platform/registry/profile_file.h"

#include <optional>

namespace {

using namespace std::string_literals;

// "한글" (Korean) in CP949.
const std::string kHangul = "\xC7\xD1\xB1\xDB";

// Each line here serves a case in the tables below: blanks around names, matched and unmatched
// quotes, an empty value, a line without an equals sign, a commented key, a repeated key and a
// section repeated in another case. The listing test expects these names in this order, so a key
// or section added here changes its expected strings and counts too. Lines end in a bare line
// feed, which WithCrLf needs.
const std::string kGoIni = "; the program's Go names\n"
                           "[GoEntry]\n"
                           "FIND = FIND.100   \n"
                           "  WWW=WWW.980\n"
                           "Quoted=\"  spaced  \"\n"
                           "Single='x'\n"
                           "Half=\"open\n"
                           "Empty=\n"
                           "NoEquals\n"
                           ";FIRSTMENU=HIDDEN\n"
                           "FIRSTMENU=TOPIC\n"
                           "FIRSTMENU=SECOND\n"
                           "Korean=" +
                           kHangul +
                           "\n"
                           "\n"
                           "[goentry]\n"
                           "Later=only in the second section\n"
                           "[ Other ]\n"
                           "\tFIND\t=\tOTHER\n";

// Puts a carriage return before every line feed, so the input must not have any yet: a CRLF pair
// would come out with two.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

std::string ReadBack(const std::filesystem::path& file) {
    std::string text;
    EXPECT_TRUE(platform::ReadWholeFile(file, text)) << file;
    return text;
}

// GoogleTest builds a new fixture object for each test, so each has its own folder and several
// tests can use the name Go.Ini.
class ProfileFile : public ::testing::Test {
protected:
    // Returns the path as a string because the profile calls take char pointers. The check is an
    // EXPECT since a fatal ASSERT cannot be used in a function that returns a value.
    std::string Write(const std::string& name, const std::string& text) {
        auto path = folder_.path() / name;
        EXPECT_TRUE(platform::WriteFileAtomically(path, text));
        return path.string();
    }
    TempFolder folder_;
};

TEST_F(ProfileFile, ReadsValuesAsWindowsDoes) {
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        DWORD size;
        std::string expected;
    };
    // The size column is the buffer size told to the call, closing zero included: 5 just fits
    // "FIND", 4 cuts "default" to "def", and 1 leaves room for the zero alone. "dflt" as default
    // tells a missing value from an empty one.
    const Case cases[] = {
        {"GoEntry", "FIND", "", 260, "FIND.100"}, // blanks around name and value trimmed
        {"GOENTRY", "find", "", 260, "FIND.100"}, // names ignore case
        {"GoEntry", "WWW", "", 260, "WWW.980"},
        {"GoEntry", "Quoted", "", 260, "  spaced  "}, // one pair of quotes removed, inside kept
        {"GoEntry", "Single", "", 260, "x"},
        {"GoEntry", "Half", "", 260, "\"open"}, // an unmatched quote stays
        {"GoEntry", "Empty", "dflt", 260, ""},  // present but empty: not the default
        {"GoEntry", "NoEquals", "dflt", 260, "dflt"},
        {"GoEntry", "FIRSTMENU", "", 260, "TOPIC"}, // comment skipped, first match wins
        {"GoEntry", "Later", "dflt", 260, "dflt"},  // only the first section of a name counts
        {"Other", "FIND", "", 260, "OTHER"},        // tabs are blanks too
        {"GoEntry", "Korean", "", 260, kHangul},
        {"GoEntry", "Missing", "dflt  ", 260, "dflt"}, // the default loses its trailing blanks
        {"GoEntry", "Missing", nullptr, 260, ""},
        {"NoSection", "FIND", "dflt", 260, "dflt"},
        {"GoEntry", "FIND", "", 5, "FIND"}, // cut at the buffer size minus one
        {"GoEntry", "FIND", "", 1, ""},
        {"GoEntry", "Missing", "default", 4, "def"},
    };
    // The same table runs over both line endings, so a carriage return left at the end of a value
    // would fail the second pass.
    for (const std::string& text : {kGoIni, WithCrLf(kGoIni)}) {
        const std::string file = Write("Go.Ini", text);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.section) + "/" + c.key + " size " + std::to_string(c.size) +
                         (text.find('\r') != std::string::npos ? " CRLF" : " LF"));
            // The filler is not zero, so a missing terminator shows in the comparison below; 300
            // bytes exceed every size in the table.
            std::string buffer(300, '\x7F');
            DWORD n = GetPrivateProfileString(c.section, c.key, c.def, buffer.data(), c.size, file.c_str());
            EXPECT_EQ(n, c.expected.size());
            // The result does not count the closing zero, so one byte more is compared to prove
            // that it was written.
            EXPECT_EQ(buffer.substr(0, n + 1), c.expected + '\0');
        }
    }
    // A missing file acts like a missing key: the default replaces the old buffer content and its
    // length, 4, is returned.
    char buffer[16] = "untouched";
    EXPECT_EQ(GetPrivateProfileString("GoEntry", "FIND", "dflt", buffer, sizeof buffer,
                                      (folder_.path() / "Missing.ini").c_str()),
              4u);
    EXPECT_STREQ(buffer, "dflt");
    // With size 0 there is no room even for a closing zero, and the result is 0.
    EXPECT_EQ(GetPrivateProfileString("GoEntry", "FIND", "dflt", buffer, 0, "x"), 0u);
}

TEST_F(ProfileFile, ListsNamesAsZeroSeparatedStrings) {
    const std::string file = Write("Go.Ini", kGoIni);
    // The s suffix keeps the inner zeros; a plain literal would end at the first one. NoEquals is
    // listed although reading its value gives the default, and FIRSTMENU appears twice because
    // listing does not merge repeated keys.
    const std::string keys =
        "FIND\0WWW\0Quoted\0Single\0Half\0Empty\0NoEquals\0FIRSTMENU\0FIRSTMENU\0Korean\0\0"s;
    struct Case {
        const char* what;
        std::function<DWORD(LPSTR, DWORD)> call;
        DWORD size;
        std::string expected; // the bytes up to and with the closing zeros
        DWORD result;
    };
    // The three names with a zero each make 8 + 8 + 6 = 22 bytes, the expected result; the last
    // zero, which ends the list, is not counted.
    const std::string names = "GoEntry\0goentry\0Other\0\0"s;
    // When the list is cut, the result is the size minus two: with 12 bytes, "GoEntry", its zero
    // and "go" make 10, and two zeros close the list. A missing section or file gives 0 and an
    // empty list, even where a default was passed.
    const Case cases[] = {
        {"sections",
         [&](LPSTR b, DWORD s) { return GetPrivateProfileString(nullptr, "k", "d", b, s, file.c_str()); },
         100, names, 22},
        {"section names call",
         [&](LPSTR b, DWORD s) { return GetPrivateProfileSectionNames(b, s, file.c_str()); }, 100, names, 22},
        {"sections cut", [&](LPSTR b, DWORD s) { return GetPrivateProfileSectionNames(b, s, file.c_str()); },
         12, "GoEntry\0go\0\0"s, 10},
        {"keys",
         [&](LPSTR b, DWORD s) {
             // The lower-case name matches both sections, and the first in the file supplies the
             // keys, so "Later" is not among them.
             return GetPrivateProfileString("goentry", nullptr, "d", b, s, file.c_str());
         },
         100, keys, static_cast<DWORD>(keys.size() - 1)},
        {"keys of a missing section",
         [&](LPSTR b, DWORD s) { return GetPrivateProfileString("None", nullptr, "d", b, s, file.c_str()); },
         100, "\0\0"s, 0},
        {"entries", [&](LPSTR b, DWORD s) { return GetPrivateProfileSection("OTHER", b, s, file.c_str()); },
         100, "FIND=OTHER\0\0"s, 11},
        {"entries of a missing file",
         [&](LPSTR b, DWORD s) { return GetPrivateProfileSection("Other", b, s, "/no/such/file.ini"); }, 100,
         "\0\0"s, 0},
        {"one byte", [&](LPSTR b, DWORD s) { return GetPrivateProfileSectionNames(b, s, file.c_str()); }, 1,
         "\0"s, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string buffer(120, '\x7F');
        EXPECT_EQ(c.call(buffer.data(), c.size), c.result);
        // The length comes from the expected text, not from the result, so that the closing zeros
        // are compared as well.
        EXPECT_EQ(buffer.substr(0, c.expected.size()), c.expected);
    }
    // Every entry of a section, quotes kept, comments left out.
    std::string buffer(300, '\x7F');
    // The section is read from the LF file written at the top of this test. Its repeated FIRSTMENU
    // entries both appear, and blanks around names and values are gone.
    DWORD n = GetPrivateProfileSection("GoEntry", buffer.data(), 300, file.c_str());
    EXPECT_EQ(buffer.substr(0, n + 1),
              "FIND=FIND.100\0WWW=WWW.980\0Quoted=\"  spaced  \"\0Single='x'\0"
              "Half=\"open\0Empty=\0NoEquals\0FIRSTMENU=TOPIC\0FIRSTMENU=SECOND\0Korean="s +
                  kHangul + "\0\0"s);
}

TEST_F(ProfileFile, ReadsIntegersAsWindowsDoes) {
    const std::string file = Write("Int.ini", "[Int]\n"
                                              "plain=12\n"
                                              "negative=-5\n"
                                              "plus=+7\n"
                                              "trailing=12abc\n"
                                              "letters=abc\n"
                                              "empty=\n"
                                              "quoted=\"42\"\n"
                                              "wraps=4294967297\n"
                                              "hex=0x10\n");
    // Parsing stops at the first character that is no digit, so "12abc" gives 12, "0x10" gives 0
    // and "abc" gives 0 rather than the default. Only an empty or missing value gives 99.
    // 4294967297 is 2^32 + 1 and wraps to 1, and -5 comes back as its unsigned 32-bit pattern.
    const struct {
        const char* key;
        UINT expected;
    } cases[] = {{"plain", 12},   {"negative", static_cast<UINT>(-5)},
                 {"plus", 7},     {"trailing", 12},
                 {"letters", 0},  {"empty", 99},
                 {"missing", 99}, {"quoted", 42},
                 {"wraps", 1},    {"hex", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetPrivateProfileInt("INT", c.key, 99, file.c_str()), c.expected) << c.key;
    }
    // The result is unsigned, so a default of -1 has to be cast back before it compares equal.
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt("Int", "x", -1, "/no/such.ini")), -1);
}

TEST_F(ProfileFile, WritesChangeOnlyTheLinesTheyMust) {
    struct Op {
        const char* section;
        const char* key;
        const char* value;
    };
    struct Case {
        const char* what;
        std::optional<std::string> before; // none: no file yet
        std::vector<Op> ops;
        std::optional<std::string> after; // none: still no file
    };
    const std::string hangulValue = kHangul + " = x";
    // The comments and the blank line mark the edges that matter: a new key goes after ExeDir,
    // before the trailing comment, while deleting [Path] takes everything up to the next header,
    // "; about Other" included.
    const std::string base = "; header comment\n"
                             "[Path]\n"
                             "SysDir = C:\\V  ; not a comment\n"
                             "  ExeDir=old\n"
                             "; trailing comment\n"
                             "\n"
                             "; about Other\n"
                             "[Other]\n"
                             "a=1\n";
    // Each case compares the whole file, so a change to any other line shows. A new file gets CRLF
    // line ends, and an existing one keeps the kind it has. Replacing a value rewrites its line as
    // key=value, which drops the indent of ExeDir but keeps the file's spelling, not the caller's.
    // In a null key or value, null means delete.
    const Case cases[] = {
        {"new file", std::nullopt, {{"Sec", "Key", "Value"}}, std::string("[Sec]\r\nKey=Value\r\n")},
        {"replace a value, key keeps its spelling",
         base,
         {{"PATH", "exedir", "new"}},
         "; header comment\n[Path]\nSysDir = C:\\V  ; not a comment\nExeDir=new\n; trailing comment\n\n"
         "; about Other\n[Other]\na=1\n"},
        {"add a key after the section's last entry",
         base,
         {{"Path", "TempDir", "t"}},
         "; header comment\n[Path]\nSysDir = C:\\V  ; not a comment\n  ExeDir=old\nTempDir=t\n"
         "; trailing comment\n\n; about Other\n[Other]\na=1\n"},
        {"add a section to a file without a last line end",
         std::string("[A]\r\nx=1"),
         {{"B", "y", "2"}},
         std::string("[A]\r\nx=1\r\n[B]\r\ny=2\r\n")},
        {"delete a key",
         base,
         {{"Path", "SysDir", nullptr}},
         "; header comment\n[Path]\n  ExeDir=old\n; trailing comment\n\n; about Other\n[Other]\na=1\n"},
        {"delete a section", base, {{"path", nullptr, nullptr}}, "; header comment\n[Other]\na=1\n"},
        {"delete what is not there", base, {{"Path", "None", nullptr}, {"None", nullptr, nullptr}}, base},
        {"delete in a missing file",
         std::nullopt,
         {{"A", "b", nullptr}, {"A", nullptr, nullptr}},
         std::nullopt},
        {"add to an empty section",
         std::string("[Empty]\n[Next]\n"),
         {{"empty", "k", "v"}},
         std::string("[Empty]\nk=v\n[Next]\n")},
        {"CP949 bytes untouched",
         std::string("[S]\n"),
         {{"S", kHangul.c_str(), hangulValue.c_str()}},
         "[S]\n" + kHangul + "=" + kHangul + " = x\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        // Only cases with earlier content write the file beforehand, so in the "new file" case the
        // profile call itself has to create the folder "sub".
        const auto file = folder.path() / "sub" / "Test.ini";
        if (c.before) {
            ASSERT_TRUE(platform::WriteFileAtomically(file, *c.before));
        }
        for (const auto& op : c.ops) {
            // Deleting a key, section or file that is not there counts as success too.
            EXPECT_EQ(WritePrivateProfileString(op.section, op.key, op.value, file.c_str()), TRUE);
        }
        if (c.after) {
            EXPECT_EQ(ReadBack(file), *c.after);
        } else {
            // A delete in a missing file must not leave an empty file behind.
            EXPECT_FALSE(std::filesystem::exists(file));
        }
    }
    // A null section or a null file name is refused, unlike a null key or value, which asks for a
    // deletion.
    EXPECT_EQ(WritePrivateProfileString(nullptr, "k", "v", (folder_.path() / "x.ini").c_str()), FALSE);
    EXPECT_EQ(WritePrivateProfileString("s", "k", "v", nullptr), FALSE);
}

TEST_F(ProfileFile, WrittenValuesReadBackByteForByte) {
    const std::string file = (folder_.path() / "RoundTrip.ini").string();
    // The second byte of that pair is an ASCII letter, so code that handled the text byte by byte
    // could take it for a character of its own. The section name is Korean as well, which sends
    // CP949 bytes through the name lookup too.
    const std::string value = kHangul + "\xB0\x61 mixed text " + kHangul; // 0xB0 0x61: trail byte 'a'
    ASSERT_EQ(WritePrivateProfileString(kHangul.c_str(), "Value", value.c_str(), file.c_str()), TRUE);
    std::string buffer(100, '\0');
    // The key is asked for in another case than it was written in, while the value must return
    // unchanged.
    DWORD n = GetPrivateProfileString(kHangul.c_str(), "VALUE", "", buffer.data(), 100, file.c_str());
    EXPECT_EQ(buffer.substr(0, n), value);
}

// Reads and then writes through a differently spelled path, and checks that both reach the one
// file on disk.
TEST_F(ProfileFile, FindsAFileWhoseNameDiffersInCase) {
    const std::string real = Write("Go.Ini", "[GoEntry]\nFIND=FIND\n");
    const std::string upper = (folder_.path() / "GO.INI").string();
    char buffer[32];
    EXPECT_EQ(GetPrivateProfileString("GoEntry", "FIND", "", buffer, sizeof buffer, upper.c_str()), 4u);
    EXPECT_STREQ(buffer, "FIND");
    ASSERT_EQ(WritePrivateProfileString("GoEntry", "WWW", "WWW.980", upper.c_str()), TRUE);
    // This holds only on a file system that tells case apart; elsewhere the path would name the
    // existing file. There, it proves that the write made no second file beside the first.
    EXPECT_FALSE(std::filesystem::exists(upper));
    EXPECT_EQ(ReadBack(real), "[GoEntry]\nFIND=FIND\nWWW=WWW.980\n");
    // "FIND" has no leading digits and so reads as 0. The default of 5 would mean that the file or
    // the key was not found.
    EXPECT_EQ(GetPrivateProfileInt("goentry", "find", 5, (folder_.path() / "gO.iNi").c_str()), 0u);
}

} // namespace
