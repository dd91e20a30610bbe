// decode_test.cpp: CDecodeMime on the message corpus of tests/data: result codes, saved attachments
// and inline files, the page (against the pages in tests/data/pages), the name guard, the body
// decoders and the decoder's questions after a decode.
#include "libs/veskmime/decode_mime.h"

#include "trace_sink.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace veskmime_test;
using ::testing::ElementsAreArray;

namespace {

// "한글" in CP949
const std::string kHangul = "\xC7\xD1\xB1\xDB";

// Gives each test a temporary folder of its own. Messages made by a test lie directly in m_root
// and decoded files in m_out below it, so a part that left the output folder would show up in
// m_root.
class DecodeMimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "veskmime-XXXXXX").string();
        // mkdtemp replaces the six X in place, so it needs the writable buffer, and pattern holds
        // the real path only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        // The folder is only named here, not created; the tests leave that to DecodeMail.
        m_out = m_root / "out";
    }
    void TearDown() override { fs::remove_all(m_root); }

    // Without a name this gives the output folder itself, with a trailing separator.
    std::string Out(const std::string& name = {}) const { return (m_out / name).string(); }

    std::string Write(const std::string& name, const std::string& bytes) const {
        std::string path = (m_root / name).string();
        // Binary mode keeps the line ends exactly as the test wrote them. The temporary stream
        // closes at the end of the statement, so the file is complete before a decoder opens it.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Walks one of the decoder's cursors to its end. The end flag is set together with the last
    // name, not one call later, so the name must be collected before the flag is tested.
    static std::vector<std::string> Names(CDecodeMime& decoder, bool inlineFiles) {
        std::vector<std::string> names;
        int end = 0;
        do {
            const char* name = inlineFiles ? decoder.GetInlineFile(end) : decoder.GetAttachedFile(end);
            // With no saved file of the kind asked for, the first call gives null and sets end,
            // and the list stays empty.
            if (name != nullptr) {
                names.push_back(name);
            }
        } while (end == 0);
        return names;
    }

    // Removed in TearDown with everything below it.
    fs::path m_root;
    fs::path m_out;
};

// The page with the random numbers of generated inline names replaced by "#".
std::string NormalisedPage(const std::string& page) {
    const std::string prefix = "vesk_inline";
    std::string out;
    std::size_t from = 0;
    // Each turn copies the text before the prefix, writes the prefix with "#", and goes on after
    // the digits: "vesk_inline482.gif" becomes "vesk_inline#.gif".
    for (std::size_t at; (at = page.find(prefix, from)) != std::string::npos;) {
        out.append(page, from, at - from);
        out += prefix + "#";
        from = at + prefix.size();
        while (from < page.size() && page[from] >= '0' && page[from] <= '9') {
            ++from;
        }
    }
    // Copies what follows the last generated name, or the whole page when it holds none.
    out.append(page, from);
    return out;
}

// One message with what its decode must give. When result is not 0, the remaining fields are not
// looked at.
struct CorpusCase {
    const char* message;
    int result;
    std::vector<std::string> attachments;
    // Only a count, because the generated names of inline files hold random numbers.
    std::size_t inlineFiles;
    int html;
};

} // namespace

// Runs each message through a decode and compares the result code, the file lists, the HTML flag
// and the page. An ASSERT that fails leaves the whole test, so the cases after it do not run.
TEST_F(DecodeMimeTest, DecodesTheCorpus) {
    const CorpusCase cases[] = {
        {"plain.eml", 0, {}, 0, 0},
        {"envelope.eml", 0, {}, 0, 0},
        {"quoted_printable.eml", 0, {}, 0, 0},
        {"alternative.eml", 0, {}, 0, 1},
        {"alternative_plain_only.eml", 0, {}, 0, 0},
        {"related.eml", 0, {}, 2, 1},
        {"nested.eml", 0, {"report.pdf"}, 2, 1},
        {"sibling_multiparts.eml", 0, {"vesk_part6.gif"}, 2, 1},
        {"attachments.eml", 0, {"report.pdf", kHangul + ".txt", kHangul + " 2.txt", "chart.png"}, 0, 0},
        {"two_texts.eml", 0, {"vesk_part2.txt", "vesk_part3.png"}, 0, 0},
        {"forwarded.eml", 0, {"inner.gif"}, 0, 1},
        {"description.eml", 0, {"myfile.txt"}, 0, 0},
        {"base64_tails.eml",
         0,
         {"three.bin", "two.bin", "one.bin", "unpadded.bin", "spaced.bin", "stops.bin", "last.bin"},
         0,
         0},
        {"traversal.eml",
         0,
         {"evil.txt", "win.txt", "vesk_part4", "vesk_part5.gif", "same.txt", "SAME(2).txt",
          "veskmail(2).html", "veskmail9(2).txt", "traversal(2).eml"},
         0,
         0},
        {"nameless_attachment.eml", 23, {}, 0, 0},
        {"nameless_inline.eml", 23, {}, 0, 0},
        {"encoded_word_x.eml", 29, {}, 0, 0},
        {"encoded_word_open.eml", 28, {}, 0, 0},
        {"no_boundary.eml", 23, {}, 0, 0},
    };
    for (const CorpusCase& c : cases) {
        SCOPED_TRACE(c.message);
        // Files left by the case before could otherwise satisfy, or break, the checks of this one.
        fs::remove_all(m_out);
        // A decoder can hold on to a failure code, so each case needs a new one.
        CDecodeMime decoder;
        ASSERT_EQ(decoder.DecodeMail(TestData(c.message).c_str(), Out().c_str()), c.result);
        std::string stem = fs::path(c.message).stem().string();
        // A failed decode must not leave a page behind, even if some parts were already saved.
        if (c.result != 0) {
            EXPECT_FALSE(fs::exists(Out("veskmail.html")));
            continue;
        }
        // Compares the order as well as the names.
        EXPECT_THAT(Names(decoder, false), ElementsAreArray(c.attachments));
        EXPECT_EQ(Names(decoder, true).size(), c.inlineFiles);
        EXPECT_EQ(decoder.IsBaseMailContentHTML(), c.html);
        std::string page = ReadFile(Out("veskmail.html"));
        // The stored pages carry "#" in place of the random numbers, so the decoded page has to be
        // normalised before the comparison.
        EXPECT_EQ(NormalisedPage(page), ReadFile(TestData("pages/" + stem + ".html")));
        // Both files come from the same decode, random numbers included, so they are compared
        // without normalising.
        EXPECT_EQ(ReadFile(Out("veskmail.txt")), page);
        // Nothing is written beside the output folder.
        for (const auto& entry : fs::directory_iterator(m_root)) {
            EXPECT_EQ(entry.path(), m_out);
        }
    }
}

TEST_F(DecodeMimeTest, Base64BodiesKeepEveryByteOfTheirTails) {
    CDecodeMime decoder;
    ASSERT_EQ(decoder.DecodeMail(TestData("base64_tails.eml").c_str(), Out().c_str()), 0);
    // One, two and three bytes are the possible sizes of the last base64 group, so each kind of
    // tail is covered.
    const std::pair<const char*, const char*> files[] = {
        {"three.bin", "ABC"},     {"two.bin", "AB"},  {"one.bin", "A"},    {"unpadded.bin", "ABCD"},
        {"spaced.bin", "ABCDEF"}, {"stops.bin", "A"}, {"last.bin", "ABC"},
    };
    for (const auto& [name, bytes] : files) {
        EXPECT_EQ(ReadFile(Out(name)), bytes) << name;
    }
}

// The line end before a boundary line is the boundary's, also when the message ends where the
// closing boundary should stand: the last attachment keeps exactly its own bytes.
TEST_F(DecodeMimeTest, LastPartOfAnUnclosedMultipartKeepsItsBytes) {
    // In each message exactly one line end is taken off the last part. The binary case loses its
    // final LF and keeps the CR LF and LF inside; the enclosed case ends in two CR LF and keeps
    // the first.
    const struct {
        const char* what;
        std::string message;
        std::string bytes;
    } cases[] = {
        {"8bit, CR LF",
         "Content-Type: multipart/mixed; boundary=\"b\"\r\n\r\n--b\r\nContent-Type: text/plain\r\n\r\n"
         "Body.\r\n--b\r\nContent-Type: application/octet-stream; name=\"last\"\r\n"
         "Content-Transfer-Encoding: 8bit\r\n\r\nlast\r\n",
         "last"},
        {"binary, bare LF, line ends inside",
         "Content-Type: multipart/mixed; boundary=b\n\n--b\nContent-Type: text/plain\n\nBody.\n--b\n"
         "Content-Type: application/octet-stream; name=last.bin\nContent-Transfer-Encoding: binary\n\n"
         "\xFF\r\n\n\x01x\n",
         "\xFF\r\n\n\x01x"},
        {"enclosed message ending the message",
         "Content-Type: multipart/mixed; boundary=b\r\n\r\n--b\r\nContent-Type: text/plain\r\n\r\nBody.\r\n"
         "--b\r\nContent-Type: message/rfc822\r\n\r\nSubject: inner\r\n"
         "Content-Type: application/octet-stream; name=\"last\"\r\nContent-Transfer-Encoding: 8bit\r\n\r\n"
         "last\r\n\r\n",
         "last\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(m_out);
        std::string message = Write("unclosed.eml", c.message);
        CDecodeMime decoder;
        ASSERT_EQ(decoder.DecodeMail(message.c_str(), Out().c_str()), 0);
        int end = 0;
        // The text part is the body and not an attachment, so the first name the cursor gives is
        // that of the last part. It is asked for because the messages do not share one name.
        const char* name = decoder.GetAttachedFile(end);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(ReadFile(Out(name)), c.bytes);
    }
}

// Each part has its own content, so the checks show which part ended up under which name and that
// none replaced another.
TEST_F(DecodeMimeTest, NamesStayInsideTheFolderAndNeverOverwriteEachOther) {
    CDecodeMime decoder;
    ASSERT_EQ(decoder.DecodeMail(TestData("traversal.eml").c_str(), Out().c_str()), 0);
    EXPECT_EQ(ReadFile(Out("evil.txt")), "one");
    EXPECT_EQ(ReadFile(Out("win.txt")), "two");
    EXPECT_EQ(ReadFile(Out("vesk_part4")), "three");
    EXPECT_EQ(ReadFile(Out("same.txt")), "five");
    // Gets a number although a case-sensitive file system could hold both spellings, because names
    // are compared ignoring case.
    EXPECT_EQ(ReadFile(Out("SAME(2).txt")), "six");
    // The page's own name is reserved, so a part claiming it is moved aside.
    EXPECT_EQ(ReadFile(Out("veskmail(2).html")), "seven");
    EXPECT_EQ(ReadFile(Out("veskmail1.txt")), "Body.");
    // This is where "../evil.txt" would land if the folder part of the name were kept.
    EXPECT_FALSE(fs::exists(m_root / "evil.txt"));
}

TEST_F(DecodeMimeTest, InlineFilesAreFoundByLocationOrId) {
    CDecodeMime decoder;
    ASSERT_EQ(decoder.DecodeMail(TestData("related.eml").c_str(), Out().c_str()), 0);
    // The results are read again after later lookups, so a lookup must not invalidate the pointers
    // returned before it.
    const char* gif = decoder.FindInlineFile("PIC1@vesk");
    const char* png = decoder.FindInlineFile("logo.png");
    ASSERT_NE(gif, nullptr);
    ASSERT_NE(png, nullptr);
    // MatchesRegex must match the whole name, so nothing may stand before the prefix or after the
    // extension.
    EXPECT_THAT(gif, ::testing::MatchesRegex("vesk_inline[0-9]+\\.gif"));
    EXPECT_THAT(png, ::testing::MatchesRegex("vesk_inline[0-9]+\\.png"));
    // The six-byte signature of a GIF file shows that the lookup led to the right part.
    EXPECT_EQ(ReadFile(Out(gif)).substr(0, 6), "GIF89a");
    EXPECT_EQ(decoder.FindInlineFile("other"), nullptr);
    std::string page = ReadFile(Out("veskmail.html"));
    // The page must refer to the image by the name it was saved under, or the browser would not
    // find it beside the page.
    EXPECT_NE(page.find(std::string("<img src=\"") + gif + "\" alt=\"one\">"), std::string::npos);
}

TEST_F(DecodeMimeTest, CursorsWalkTheSavedPartsAndStartOver) {
    // The message is a single attachment with no text, which is why the page checked below is
    // empty. "JVBERg==" decodes to the four bytes "%PDF".
    std::string message = Write("only.eml", "Subject: one attachment\r\n"
                                            "Content-Type: application/pdf; name=\"a.pdf\"\r\n"
                                            "Content-Transfer-Encoding: base64\r\n\r\nJVBERg==\r\n");
    CDecodeMime decoder;
    ASSERT_EQ(decoder.DecodeMail(message.c_str(), Out().c_str()), 0);
    int end = 0;
    EXPECT_STREQ(decoder.GetAttachedFile(end), "a.pdf");
    // The flag arrives with the only name; a caller that tested it before using the name would
    // miss the file.
    EXPECT_EQ(end, 1);
    EXPECT_STREQ(decoder.GetAttachedFile(end), "a.pdf"); // started over
    // An empty list also sets end, so a loop over it stops after one call.
    EXPECT_EQ(decoder.GetInlineFile(end), nullptr);
    EXPECT_EQ(end, 1);
    EXPECT_EQ(decoder.IsBaseMailContentHTML(), 0);
    EXPECT_EQ(ReadFile(Out("a.pdf")), "%PDF");
    EXPECT_EQ(ReadFile(Out("veskmail.html")), "");

    // A second decoder has cursors of its own over the same decoded message.
    CDecodeMime other;
    EXPECT_STREQ(other.GetAttachedFile(end), "a.pdf"); // constructing keeps the saved parts
}

TEST_F(DecodeMimeTest, HeadersComeFromTheOutermostMessage) {
    CDecodeMime decoder;
    // Before the first decode there is no header to give, and the answer is null.
    EXPECT_EQ(decoder.GetMimeHeaderSubject(), nullptr);
    ASSERT_EQ(decoder.DecodeMail(TestData("forwarded.eml").c_str(), Out().c_str()), 0);
    // The forwarded message encloses another one, whose headers must not replace the outer ones.
    EXPECT_STREQ(decoder.GetMimeHeaderFrom(), "Kim <kim@example.com>");
    EXPECT_STREQ(decoder.GetMimeHeaderTo(), "lee@example.com");
    EXPECT_STREQ(decoder.GetMimeHeaderSubject(), "Fwd: Original");
    EXPECT_STREQ(decoder.GetMimeHeaderEx("mime-version"), "1.0");
    // A header the message lacks gives null, not an empty text, so callers must test for it.
    EXPECT_EQ(decoder.GetMimeHeaderCC(), nullptr);
    EXPECT_EQ(decoder.GetMimeHeaderDate(), nullptr);
    decoder.ResetDecodeInfo();
    EXPECT_EQ(decoder.GetMimeHeaderFrom(), nullptr);
}

TEST_F(DecodeMimeTest, ResetDeletesOnlyTheBodyTexts) {
    CDecodeMime decoder;
    ASSERT_EQ(decoder.DecodeMail(TestData("forwarded.eml").c_str(), Out().c_str()), 0);
    // Without this check, the one after the reset would also pass if the file had never been
    // written.
    ASSERT_TRUE(fs::exists(Out("veskmail1.txt")));
    decoder.ResetDecodeInfo();
    EXPECT_FALSE(fs::exists(Out("veskmail1.txt")));
    EXPECT_FALSE(fs::exists(Out("veskmail2.txt")));
    // Attachments and the page outlive the reset; removing them is left to the caller.
    EXPECT_TRUE(fs::exists(Out("inner.gif")));
    EXPECT_TRUE(fs::exists(Out("veskmail.html")));
    // The corpus test expects 1 for this message after its decode, so the 0 here comes from the
    // reset.
    EXPECT_EQ(decoder.IsBaseMailContentHTML(), 0);
}

TEST_F(DecodeMimeTest, FailureCodeStaysUntilADecoderIsMade) {
    CDecodeMime decoder;
    ASSERT_EQ(decoder.DecodeMail(TestData("nameless_attachment.eml").c_str(), Out().c_str()), 23);
    // Parts are written while the message is being parsed, so a failed decode can leave files in
    // the folder.
    EXPECT_EQ(ReadFile(Out("veskmail1.txt")), "Body."); // saved before the failure
    decoder.ResetDecodeInfo();
    // This message decodes with 0 in the corpus test; the 23 is the earlier failure, which the
    // reset does not clear.
    EXPECT_EQ(decoder.DecodeMail(TestData("plain.eml").c_str(), Out().c_str()), 23);
    CDecodeMime fresh;
    EXPECT_EQ(fresh.DecodeMail(TestData("plain.eml").c_str(), Out().c_str()), 0);
}

TEST_F(DecodeMimeTest, MissingArgumentsAndFilesAreReported) {
    CDecodeMime decoder;
    EXPECT_EQ(decoder.DecodeMail(nullptr, Out().c_str()), 24);
    // The same decoder answers 25 after 24, so a missing argument does not stick the way the parse
    // failure 23 does.
    EXPECT_EQ(decoder.DecodeMail(TestData("plain.eml").c_str(), nullptr), 25);
    EXPECT_EQ(decoder.DecodeMail((m_root / "missing.eml").c_str(), Out().c_str()), CDecodeMime::kFileError);
    // The parents of this folder are missing too. A missing output folder is no error as long as
    // its parent exists, as the other tests show.
    EXPECT_EQ(decoder.DecodeMail(TestData("plain.eml").c_str(), (m_root / "no/such/folder").c_str()),
              CDecodeMime::kFileError);

    // A part file that cannot be written stops the decode and reaches the caller.
    std::string message = Write("one.eml", "Content-Type: application/pdf; name=\"a.pdf\"\r\n\r\n%PDF\r\n");
    // A folder under the part's name makes opening the file for writing fail.
    fs::create_directories(m_out / "a.pdf");
    // A new decoder, so that the code checked next cannot stem from the failures above.
    CDecodeMime fresh;
    EXPECT_EQ(fresh.DecodeMail(message.c_str(), Out().c_str()), CDecodeMime::kFileError);
    EXPECT_FALSE(fs::exists(Out("veskmail.html")));
}
