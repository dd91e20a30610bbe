// encode_test.cpp: CEncodeMime: the layout of the messages it writes, its header handling, its
// result codes and the two ways of forwarding; and a letter it builds taken apart again by
// CDecodeMime.
#include "libs/veskmime/encode_mime.h"

#include "libs/veskmime/decode_mime.h"
#include "trace_sink.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace veskmime_test;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

class EncodeMimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place with a unique suffix, so it needs a
        // writable buffer that still ends in them. The pattern becomes m_root only after that
        // call, when it names a directory that exists.
        std::string pattern = (fs::temp_directory_path() / "veskmime-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    // Removes the directory with everything in it, including the files that the encoder and
    // decoder wrote.
    void TearDown() override { fs::remove_all(m_root); }

    std::string Path(const std::string& name) const { return (m_root / name).string(); }

    // The stream is a temporary that is destroyed at the end of its statement, so the bytes are
    // flushed and the file is closed before the path goes to the encoder. Binary mode and the
    // length held by the string keep line ends and NUL bytes as they are given.
    std::string Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return Path(name);
    }

    // Sets the three fields that kHeaders expects, in the same order. EncodeMail drops the fields
    // when it is done, so a test that encodes again with the same object has to call this again. A
    // failing ASSERT here marks the test as failed but leaves only this helper; the caller goes
    // on.
    void SetHeaders(CEncodeMime& encoder) {
        ASSERT_EQ(encoder.SetMimeHeaderFrom("\"Kim\" <kim@example.com>"), 0);
        ASSERT_EQ(encoder.SetMimeHeaderTo("lee@example.com"), 0);
        ASSERT_EQ(encoder.SetMimeHeaderSubject("Hello"), 0);
    }

    // Fetches the boundary from the message itself, so that the tests can check where it recurs
    // without knowing its text in advance. The result is empty if no such Content-Type with a
    // boundary directly after it is found.
    static std::string BoundaryAfter(const std::string& message, const std::string& contentType) {
        std::size_t at = message.find(contentType + "; boundary=\"");
        if (at == std::string::npos) {
            return {};
        }
        // 12 is the length of the text from the semicolon through the opening quote, so the
        // position moves to the first character of the boundary; the next quote ends it.
        at += contentType.size() + 12;
        return message.substr(at, message.find('"', at) - at);
    }

    fs::path m_root;
};

// The start of a message made after SetHeaders. The encoder adds the MIME-Version line itself,
// after the fields that were set.
constexpr const char* kHeaders = "From: \"Kim\" <kim@example.com>\r\n"
                                 "To: lee@example.com\r\n"
                                 "Subject: Hello\r\n"
                                 "MIME-Version: 1.0\r\n";

} // namespace

// Without attachments the message has no multipart wrapper: the content fields of the body stand
// directly among the message headers. The body file is letter.txt in both rounds, so it is the
// html argument, not the extension, that chooses between text/html and text/plain. The second
// round writes to the same out.mim and still matches exactly, which shows that an existing file is
// replaced, not appended to.
TEST_F(EncodeMimeTest, TextBodyAloneIsOnePart) {
    std::string body = Write("letter.txt", "abc");
    for (int html : {0, 1}) {
        CEncodeMime encoder;
        SetHeaders(encoder);
        ASSERT_EQ(encoder.EncodeMail(body.c_str(), Path("out.mim").c_str(), html, nullptr), 0);
        std::string expected = std::string(kHeaders) + "Content-Type: text/" + (html ? "html" : "plain") +
                               "; charset=\"ks_c_5601-1987\"\r\n"
                               "Content-Transfer-Encoding: base64\r\n"
                               "\r\n"
                               "YWJj\r\n"
                               "\r\n";
        EXPECT_EQ(ReadFile(Path("out.mim")), expected);
    }
}

// Base64 turns 3 bytes into 4 characters, so 45 bytes fill one line of 60 exactly and 46 leave one
// byte for a second line. Testing both sides of that limit catches an extra empty line after a
// full one as well as a break in the wrong place.
TEST_F(EncodeMimeTest, Base64LinesHoldSixtyCharacters) {
    struct Case {
        std::size_t bytes;
        std::string tail; // what follows the first 60-character line
    };
    // The 46th byte is a single '-' (0x2D), which encodes to LQ and two padding characters. In
    // both cases the last line of data is followed by an empty line.
    const Case cases[] = {{45, "\r\n\r\n"}, {46, "\r\nLQ==\r\n\r\n"}};
    for (const Case& c : cases) {
        // The body is there because EncodeMail refuses an attachment without one; see ResultCodes.
        std::string body = Write("b.txt", "body");
        std::string attachment = Write("data.bin", std::string(c.bytes, '-'));
        CEncodeMime encoder;
        SetHeaders(encoder);
        ASSERT_EQ(encoder.AddAttachFile(attachment.c_str(), MIME_DISP_ATTACHMENT), 0);
        ASSERT_EQ(encoder.EncodeMail(body.c_str(), Path("out.mim").c_str(), 0, nullptr), 0);
        std::string message = ReadFile(Path("out.mim"));
        // The header text ends with the empty line that closes the part's fields, so the encoded
        // data starts right behind it. Searching for the whole text also keeps the test from
        // picking up the base64 of the body part.
        std::string head = "Content-Type: application/octet-stream; name=\"data.bin\"\r\n"
                           "Content-Transfer-Encoding: base64\r\n"
                           "Content-Disposition: attachment; filename=\"data.bin\"\r\n\r\n";
        std::size_t at = message.find(head);
        ASSERT_NE(at, std::string::npos) << c.bytes;
        std::string content = message.substr(at + head.size());
        std::string line;
        for (int i = 0; i < 15; ++i) {
            line += "LS0t"; // "---"
        }
        EXPECT_EQ(content.substr(0, 60), line) << c.bytes;
        EXPECT_THAT(content.substr(60), StartsWith(c.tail)) << c.bytes;
    }
}

// An HTML body with only inline pictures gets one multipart/related level and no multipart/mixed
// around it. Each picture carries a Content-Location equal to its bare file name, the same text
// that the page uses in src, and this is how a reader can match the two.
TEST_F(EncodeMimeTest, HtmlBodyWithPicturesIsARelatedMultipart) {
    std::string body = Write("page.htm", "<img src=\"one.gif\"><img src=\"two.png\">");
    std::string one = Write("one.gif", "GIF89a");
    std::string two = Write("two.png", "PNG");
    CEncodeMime encoder;
    SetHeaders(encoder);
    ASSERT_EQ(encoder.AddAttachFile(one.c_str(), MIME_DISP_INLINE), 0);
    ASSERT_EQ(encoder.AddAttachFile(two.c_str(), MIME_DISP_INLINE), 0);
    ASSERT_EQ(encoder.EncodeMail(body.c_str(), Path("out.mim").c_str(), 1, nullptr), 0);
    std::string message = ReadFile(Path("out.mim"));
    std::string boundary = BoundaryAfter(message, "Content-Type: multipart/related");
    ASSERT_THAT(boundary, StartsWith("-------vesk-mime-boundary"));
    // The first part has to be the HTML page, with the pictures after it, so the expected start
    // runs from the message headers through the first boundary to the page's Content-Type.
    std::string start = std::string(kHeaders) + "Content-Type: multipart/related; boundary=\"" + boundary +
                        "\"\r\n"
                        "Content-Base: file:///C:/Windows/Temp\r\n"
                        "\r\n--" +
                        boundary + "\r\nContent-Type: text/html;";
    EXPECT_THAT(message, StartsWith(start));
    // The six bytes of GIF89a give eight base64 characters without padding. The empty line after
    // them and the plain boundary show that another part follows; the closing form with two more
    // hyphens comes only at the end of the message.
    EXPECT_THAT(message, HasSubstr("Content-Type: image/gif; name=\"one.gif\"\r\n"
                                   "Content-Transfer-Encoding: base64\r\n"
                                   "Content-Disposition: inline; filename=\"one.gif\"\r\n"
                                   "Content-Location: one.gif\r\n\r\n"
                                   "R0lGODlh\r\n\r\n--" +
                                   boundary + "\r\n"));
    EXPECT_THAT(message, HasSubstr("Content-Location: two.png\r\n"));
    EXPECT_THAT(message, testing::EndsWith("--" + boundary + "--\r\n"));
    EXPECT_THAT(message, Not(HasSubstr("multipart/mixed")));
}

// getFileMIMEType has no entry for hwp, and such an attachment goes out as
// application/octet-stream under its own name. The picture is added after it to show that the
// unknown type does not stop the files that follow.
TEST_F(EncodeMimeTest, FileOfUnknownTypeIsSentAsBytesNotLeftOut) {
    std::string body = Write("b.txt", "body");
    std::string document = Write("report.hwp", "HWP");
    std::string picture = Write("p.gif", "GIF");
    CEncodeMime encoder;
    SetHeaders(encoder);
    encoder.AddAttachFile(document.c_str(), MIME_DISP_ATTACHMENT);
    encoder.AddAttachFile(picture.c_str(), MIME_DISP_ATTACHMENT);
    ASSERT_EQ(encoder.EncodeMail(body.c_str(), Path("out.mim").c_str(), 0, nullptr), 0);
    std::string message = ReadFile(Path("out.mim"));
    EXPECT_THAT(message,
                HasSubstr("Content-Type: application/octet-stream; name=\"report.hwp\"\r\n"
                          "Content-Transfer-Encoding: base64\r\n"
                          "Content-Disposition: attachment; filename=\"report.hwp\"\r\n\r\nSFdQ\r\n"));
    EXPECT_THAT(message, HasSubstr("name=\"p.gif\""));
}

// One encoder runs through the failures in turn, so the order matters: each step depends on which
// fields and attachments the calls before it have left behind.
TEST_F(EncodeMimeTest, ResultCodes) {
    std::string body = Write("b.txt", "body");
    CEncodeMime encoder;
    // 13 means that no header field was set, and it is returned before an output file is created.
    // No particular field is needed: LongHeaderLinesAreFolded sets a subject and one extra field,
    // without sender or recipient, and succeeds.
    EXPECT_EQ(encoder.EncodeMail(body.c_str(), Path("none.mim").c_str(), 0, nullptr), 13);
    EXPECT_FALSE(fs::exists(Path("none.mim")));
    SetHeaders(encoder);
    EXPECT_EQ(encoder.EncodeMail(body.c_str(), nullptr, 0, nullptr), 1);
    EXPECT_EQ(encoder.SetMimeHeaderEx(nullptr, "x"), 3);
    EXPECT_EQ(encoder.SetMimeHeaderDate(nullptr), 3);

    // The unknown extension that is accepted for an attachment is an error for the body, because
    // the body has to be text.
    std::string unknownBody = Write("body.hwp", "body");
    EXPECT_EQ(encoder.EncodeMail(unknownBody.c_str(), Path("out.mim").c_str(), 0, nullptr), 7);
    // EncodeMail always resets: the headers are gone.
    EXPECT_EQ(encoder.EncodeMail(body.c_str(), Path("out.mim").c_str(), 0, nullptr), 13);

    SetHeaders(encoder);
    std::string picture = Write("p.gif", "GIF");
    encoder.AddAttachFile(picture.c_str(), MIME_DISP_ATTACHMENT);
    EXPECT_EQ(encoder.EncodeMail(nullptr, Path("out.mim").c_str(), 0, nullptr), 7); // attachment without body

    SetHeaders(encoder);
    // The missing file is reported through the result of EncodeMail, which differs here from the
    // small numbers above.
    encoder.AddAttachFile(Path("missing.gif").c_str(), MIME_DISP_ATTACHMENT);
    EXPECT_EQ(encoder.EncodeMail(body.c_str(), Path("out.mim").c_str(), 0, nullptr),
              CEncodeMime::kBuildFailed);
}

// A line end inside a value would finish the field and let the rest pass as a field of its own. In
// a value CR and LF each become a blank, so the subject shows two blanks where CR LF stood and the
// text after it stays part of the subject. In a field name they are removed, as in X-Name.
// Recipient lists are split at commas and semicolons, trimmed, rid of empty entries and joined
// again with a comma and a blank.
TEST_F(EncodeMimeTest, HeaderValuesStayOnTheirLine) {
    std::string body = Write("b.txt", "body");
    CEncodeMime encoder;
    ASSERT_EQ(encoder.SetMimeHeaderTo("a;b"), 0);
    ASSERT_EQ(encoder.SetMimeHeaderCC(" c@x, d@y;;e@z "), 0);
    ASSERT_EQ(encoder.SetMimeHeaderSubject("one\r\nBcc: evil@x"), 0);
    ASSERT_EQ(encoder.SetMimeHeaderEx("X-Na\r\nme", "v\nw"), 0);
    ASSERT_EQ(encoder.EncodeMail(body.c_str(), Path("out.mim").c_str(), 0, nullptr), 0);
    EXPECT_THAT(ReadFile(Path("out.mim")), StartsWith("To: a, b\r\n"
                                                      "Cc: c@x, d@y, e@z\r\n"
                                                      "Subject: one  Bcc: evil@x\r\n"
                                                      "X-Name: v w\r\n"
                                                      "MIME-Version: 1.0\r\n"));
}

// The source goes unencoded into a message/rfc822 part, behind an empty text/plain part. It has no
// line end of its own at the end, so the encoder has to add one; otherwise the closing boundary
// would not start a line and could not be recognised.
TEST_F(EncodeMimeTest, ForwardMailEnclosesTheSourceMessage) {
    std::string source = Write("src.eml", "From: a@x\r\nSubject: s\r\n\r\nno final line end");
    CEncodeMime encoder;
    // The three failures come from a missing source, a missing output path and a missing
    // recipient. The same encoder then forwards successfully, so a failed call leaves nothing
    // behind that blocks the next one.
    EXPECT_EQ(encoder.ForwardMail(nullptr, Path("f.mim").c_str(), "f", "t", "s"), 12);
    EXPECT_EQ(encoder.ForwardMail(source.c_str(), nullptr, "f", "t", "s"), 1);
    EXPECT_EQ(encoder.ForwardMail(source.c_str(), Path("f.mim").c_str(), "f", nullptr, "s"), 13);
    ASSERT_EQ(encoder.ForwardMail(source.c_str(), Path("f.mim").c_str(), "me@x", "you@y", "Fw: s"), 0);
    std::string message = ReadFile(Path("f.mim"));
    std::string b = BoundaryAfter(message, "Content-Type: multipart/mixed");
    ASSERT_FALSE(b.empty());
    EXPECT_EQ(message, "From: me@x\r\nTo: you@y\r\nSubject: Fw: s\r\nMIME-Version: 1.0\r\n"
                       "Content-Type: multipart/mixed; boundary=\"" +
                           b +
                           "\"\r\n\r\nThis is a multi-part message in MIME format\r\n"
                           "--" +
                           b +
                           "\r\nContent-Type: text/plain\r\nContent-Transfer-Encoding: 7bit\r\n\r\n"
                           "--" +
                           b +
                           "\r\nContent-Type: message/rfc822\r\nContent-Transfer-Encoding: 8bit\r\n"
                           "Content-Disposition: inline\r\n\r\n"
                           "From: a@x\r\nSubject: s\r\n\r\nno final line end\r\n"
                           "--" +
                           b + "--\r\n");

    // ForwardMail does not take attachments along: one that was added beforehand gives 7, the code
    // EncodeMail returns for an attachment without a body.
    std::string picture = Write("p.gif", "GIF");
    encoder.AddAttachFile(picture.c_str(), MIME_DISP_ATTACHMENT);
    EXPECT_EQ(encoder.ForwardMail(source.c_str(), Path("f.mim").c_str(), "me@x", "you@y", "Fw: s"), 7);
}

// A null argument leaves its field alone, so From keeps both its lines. A replaced field loses its
// continuation lines too, or the old addresses would be read as part of the new value. Both To
// fields are replaced, the name keeps its spelling as in SUBJECT, and the line end in the new
// subject turns into two blanks.
TEST_F(EncodeMimeTest, ForwardByReplacingChangesOnlyTheThreeHeaderFields) {
    // Starts with the empty line that ends the header section. The lines after it look like fields
    // and must come through untouched.
    const std::string body = "\r\n"
                             "To: body line\r\n"
                             "--b\r\n"
                             "Subject: part header\r\n";
    std::string source = Write("src.eml", "Received: by host\r\n"
                                          "From: old@x,\r\n"
                                          "\told2@x\r\n"
                                          "To: a@x,\r\n"
                                          " b@x\r\n"
                                          "SUBJECT: old\r\n"
                                          " subject\r\n"
                                          "Content-Type: multipart/mixed; boundary=b\r\n"
                                          "X-Other: 1\r\n"
                                          "To: c@x\r\n" +
                                              body);
    CEncodeMime encoder;
    ASSERT_EQ(encoder.ForwardMailByReplacing(source.c_str(), Path("out.eml").c_str(), nullptr, "new@y",
                                             "Fw: new\r\nBcc: z"),
              0);
    EXPECT_EQ(ReadFile(Path("out.eml")), "Received: by host\r\n"
                                         "From: old@x,\r\n"
                                         "\told2@x\r\n"
                                         "To: new@y\r\n"
                                         "SUBJECT: Fw: new  Bcc: z\r\n"
                                         "Content-Type: multipart/mixed; boundary=b\r\n"
                                         "X-Other: 1\r\n"
                                         "To: new@y\r\n" +
                                             body);

    // Only the header section changes, whatever it holds: the body stays byte for byte.
    std::string plain = Write("plain.eml", "Subject: s\nTo: a\n\nTo: not a header\nSubject: nor this\n");
    // With bare LF line ends, the rewritten fields get CR LF while the empty line and the body
    // keep LF. The source has no From field, and the given sender is not added.
    ASSERT_EQ(encoder.ForwardMailByReplacing(plain.c_str(), Path("out2.eml").c_str(), "f", "t", "u"), 0);
    EXPECT_EQ(ReadFile(Path("out2.eml")), "Subject: u\r\nTo: t\r\n\nTo: not a header\nSubject: nor this\n");
}

TEST_F(EncodeMimeTest, DecoderTakesABuiltLetterApart) {
    const std::string html = "<p>\xC7\xD1\xB1\xDB</p><img src=\"one.gif\">";
    std::string body = Write("page.html", html);
    // The length is passed explicitly because the data holds a NUL byte, at which a plain literal
    // would be cut off; 6 letters and digits plus 3 bytes make 9.
    std::string picture = Write("one.gif", std::string("GIF89a\0\x01\xFF", 9));
    // 200003 bytes leave a remainder of 2 when divided by 3, so the data ends in a padded group.
    // The distinct text at the end would show a lost or repeated tail that a run of equal bytes
    // could hide.
    std::string attachment = Write("\xC7\xD1\xB1\xDB.zip", std::string(200000, '\x7F') + "end");
    CEncodeMime encoder;
    SetHeaders(encoder);
    encoder.AddAttachFile(picture.c_str(), MIME_DISP_INLINE);
    encoder.AddAttachFile(attachment.c_str(), MIME_DISP_ATTACHMENT);
    ASSERT_EQ(encoder.EncodeMail(body.c_str(), Path("letter.mim").c_str(), 1, nullptr), 0);

    CDecodeMime decoder;
    ASSERT_EQ(decoder.DecodeMail(Path("letter.mim").c_str(), Path("in").c_str()), 0);
    EXPECT_STREQ(decoder.GetMimeHeaderSubject(), "Hello");
    int end = 0;
    // The first file listed is the zip although the picture was added before it: inline files are
    // reached through FindInlineFile with the name that the page uses.
    EXPECT_STREQ(decoder.GetAttachedFile(end), "\xC7\xD1\xB1\xDB.zip");
    EXPECT_EQ(ReadFile(Path("in/\xC7\xD1\xB1\xDB.zip")), ReadFile(attachment));
    EXPECT_STREQ(decoder.FindInlineFile("one.gif"), "one.gif");
    EXPECT_EQ(ReadFile(Path("in/one.gif")), ReadFile(picture));
    EXPECT_EQ(decoder.IsBaseMailContentHTML(), 1);
    EXPECT_EQ(ReadFile(Path("in/veskmail.html")), html);
}

// Names go into the letter as its own CP949 text, whatever the disk names the file in, and as quoted
// strings, so that a quote or semicolon in a name never starts another parameter.
TEST_F(EncodeMimeTest, NamesAreQuotedCp949Text) {
    // In the first case the UTF-8 name is converted to CP949. The last name is not valid UTF-8,
    // since 0xD1 cannot follow 0xC7 there, and its bytes are kept. In the quoted form a backslash
    // stands before each inner quote, while a semicolon needs none inside quotes.
    const struct {
        std::string onDisk;   // the file's name in the file system
        std::string inLetter; // CP949
        std::string quoted;   // as the parameter value is written
    } cases[] = {
        {"\xEC\x9D\xB8\xEC\x9A\xA9 \"\xEB\x94\xB0\xEC\x98\xB4\xED\x91\x9C\".txt", // UTF-8 인용 "따옴표".txt
         "\xC0\xCE\xBF\xEB \"\xB5\xFB\xBF\xC8\xC7\xA5\".txt",
         "\"\xC0\xCE\xBF\xEB \\\"\xB5\xFB\xBF\xC8\xC7\xA5\\\".txt\""},
        {"x\"; filename=\"evil.exe", "x\"; filename=\"evil.exe", "\"x\\\"; filename=\\\"evil.exe\""},
        {"semi; name=x.bin", "semi; name=x.bin", "\"semi; name=x.bin\""},
        {"\xC7\xD1\xB1\xDB.zip", "\xC7\xD1\xB1\xDB.zip", "\"\xC7\xD1\xB1\xDB.zip\""}, // already CP949 on disk
    };
    std::string body = Write("b.txt", "body");
    CEncodeMime encoder;
    SetHeaders(encoder);
    for (const auto& c : cases) {
        // Each file holds its own name as content, so a mix-up between the attachments would show
        // when they are read back.
        ASSERT_EQ(encoder.AddAttachFile(Write(c.onDisk, c.inLetter + " bytes").c_str(), MIME_DISP_ATTACHMENT),
                  0);
    }
    ASSERT_EQ(encoder.EncodeMail(body.c_str(), Path("letter.mim").c_str(), 0, nullptr), 0);
    const std::string message = ReadFile(Path("letter.mim"));

    CDecodeMime decoder;
    ASSERT_EQ(decoder.DecodeMail(Path("letter.mim").c_str(), Path("in").c_str()), 0);
    int end = 0;
    for (const auto& c : cases) {
        EXPECT_THAT(message, HasSubstr("; name=" + c.quoted + "\r\n"));
        EXPECT_THAT(message, HasSubstr("attachment; filename=" + c.quoted + "\r\n"));
        // Successive calls return the attachments in the order they were added, so one pass over
        // the cases can check them. The null check has to come first, because building a
        // std::string from a null pointer is undefined.
        const char* name = decoder.GetAttachedFile(end);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(std::string(name), c.inLetter);
        EXPECT_EQ(ReadFile(Path("in/" + c.inLetter)), c.inLetter + " bytes");
    }
    // The second name stays one single name, quote and all; had its quote ended the parameter, the
    // text after it could have named this file.
    EXPECT_FALSE(fs::exists(Path("in/evil.exe")));
}

// Header lines stay within 998 characters, and within 78 wherever a blank allows a fold; the
// fields unfold to what was set.
TEST_F(EncodeMimeTest, LongHeaderLinesAreFolded) {
    // About 700 characters with many blanks, so that the subject can and must be folded into lines
    // of at most 78.
    std::string words;
    for (int i = 0; i < 60; ++i) {
        words += "\xC1\xA6\xB8\xF1 word" + std::to_string(i) + " "; // 제목
    }
    words += "end";
    // Without a blank there is no natural place to fold. 2500 characters need at least three lines
    // of up to 998, hence two cuts, and each adds a blank on unfolding; this is the size checked
    // below.
    const std::string run(2500, 'x');
    // The name alone has 85 characters, so its line must be folded at the one blank inside it, and
    // the decoder must restore that blank.
    const std::string longName = std::string(40, 'n') + " " + std::string(40, 'm') + ".txt";
    std::string body = Write("b.txt", "body");
    std::string attachment = Write(longName, "data");
    CEncodeMime encoder;
    ASSERT_EQ(encoder.SetMimeHeaderSubject(words.c_str()), 0);
    ASSERT_EQ(encoder.SetMimeHeaderEx("X-Run", run.c_str()), 0);
    ASSERT_EQ(encoder.AddAttachFile(attachment.c_str(), MIME_DISP_ATTACHMENT), 0);
    ASSERT_EQ(encoder.EncodeMail(body.c_str(), Path("letter.mim").c_str(), 0, nullptr), 0);
    const std::string message = ReadFile(Path("letter.mim"));

    // The subject was set first and is written first, so the text before X-Run is exactly the
    // subject with its continuation lines.
    const std::string subject = message.substr(0, message.find("X-Run:"));
    for (std::size_t at = 0, next; at < message.size(); at = next + 2) {
        next = message.find("\r\n", at);
        // Each line has to end in CR LF. The ASSERT also ends the loop: with npos, next + 2 would
        // wrap around to 1 and the scan would start again near the beginning.
        ASSERT_NE(next, std::string::npos);
        EXPECT_LE(next - at, 998u);
        // The X-Run field is left to the wider limit, as it has no blanks to fold at.
        if (at < subject.size() || message.compare(at, 13, "Content-Type:") == 0) {
            EXPECT_LE(next - at, 78u) << message.substr(at, next - at);
        }
    }

    CDecodeMime decoder;
    ASSERT_EQ(decoder.DecodeMail(Path("letter.mim").c_str(), Path("in").c_str()), 0);
    EXPECT_EQ(std::string(decoder.GetMimeHeaderSubject()), words);
    // A run without blanks is cut where it must be; only the blanks of the cuts are added.
    std::string unfolded = decoder.GetMimeHeaderEx("X-Run");
    EXPECT_GE(unfolded.size(), run.size() + 2);
    std::erase(unfolded, ' ');
    EXPECT_EQ(unfolded, run);
    int end = 0;
    EXPECT_EQ(std::string(decoder.GetAttachedFile(end)), longName);
}
