// parser_test.cpp: the MIME parser's callback order, its independence from the slice sizes the
// message arrives in, its parse errors and its file-type table.
#include "tests/support/test_paths.h"
#include "trace_sink.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

using namespace veskmime_test;
using ::testing::ElementsAreArray;

// Pins the exact sequence of callbacks for nested parts. The numbers count the objects in the
// order they start, and an inner object ends before the one that holds it, so a caller can keep
// track with a stack. The text before the first boundary and after the closing one is not
// reported. The second Received field comes through addHeader, so the first value is not replaced,
// and a folded field arrives as one value with a blank at the join.
TEST(MimeParser, ReportsStructureInTheOrderCallersRelyOn) {
    // The CR LF after the --XY line is followed by another one, which belongs to the real
    // boundary; the part's body therefore ends with --XY and a single line end. Blanks after the
    // closing boundary do not keep it from being recognised.
    const std::string message = "From: a@b\r\n"
                                "Received: x\r\n"
                                "Received: y\r\n"
                                "Subject: folded\r\n"
                                " more\r\n"
                                "Content-Type: multipart/mixed; boundary=\"XX\"\r\n"
                                "\r\n"
                                "preamble\r\n"
                                "--XX\r\n"
                                "Content-Type: text/html; charset=euc-kr\r\n"
                                "Content-Location: cid:page\r\n"
                                "Content-Transfer-Encoding: quoted-printable\r\n"
                                "\r\n"
                                "<p>hi</p>\r\n"
                                "-- \r\n"
                                "--XY\r\n"
                                "\r\n"
                                "--XX\r\n"
                                "Content-Type: message/rfc822\r\n"
                                "\r\n"
                                "Subject: inner\r\n"
                                "\r\n"
                                "inner body\r\n"
                                "--XX--  \r\n"
                                "epilogue\r\n";
    // The enclosed message is a part that holds a full message, which in turn holds a part: 4, 5
    // and 6 start in that order and end in reverse. The type and encoding are reported as numbers,
    // here 0 for text and 2 for quoted-printable.
    const std::vector<std::string> expected = {
        "start Message#1",
        "header Message#1 From: [a@b]",
        "header Message#1 Received: [x]",
        "addHeader Message#1 Received: [y]",
        "header Message#1 Subject: [folded more]",
        "header Message#1 Content-Type: [multipart/mixed; boundary=\"XX\"]",
        "endMessageHeader Message#1",
        "start MultiPart#2",
        "contentSubType MultiPart#2 [mixed]",
        "contentTypeParams MultiPart#2 [boundary=\"XX\"]",
        "boundary MultiPart#2 [XX]",
        "start BasicPart#3",
        "header BasicPart#3 Content-Type: [text/html; charset=euc-kr]",
        "contentType BasicPart#3 0",
        "contentSubType BasicPart#3 [html]",
        "contentTypeParams BasicPart#3 [charset=euc-kr]",
        "header BasicPart#3 Content_Location: [cid:page]",
        "header BasicPart#3 Content-Transfer-Encoding: [quoted-printable]",
        "contentEncoding BasicPart#3 2",
        // Lines that only look like boundaries are body; the line end before a boundary is the boundary's.
        "OnPartBody BasicPart#3 [<p>hi</p>\\x0D\\x0A-- \\x0D\\x0A--XY\\x0D\\x0A]",
        "endBasicPart BasicPart#3",
        "start MessagePart#4",
        "start Message#5",
        "header Message#5 Subject: [inner]",
        "endMessageHeader Message#5",
        "start BasicPart#6",
        "contentType BasicPart#6 0", // no Content-Type: text/plain
        "contentSubType BasicPart#6 [plain]",
        "OnPartBody BasicPart#6 [inner body]",
        "endBasicPart BasicPart#6",
        "endMessage Message#5",
        "endMessagePart MessagePart#4",
        "endMultiPart MultiPart#2",
        "endMessage Message#1",
        "result 0",
    };
    EXPECT_THAT(TraceParse(message, 1024), ElementsAreArray(expected));
}

// In a message without parts the content fields are reported twice: first as headers of the
// message, then, after endMessageHeader, as properties of the one BasicPart. A caller that handles
// parts needs no special case for such a message. Type and encoding are matched without regard to
// case, so IMAGE gives 2 and BASE64 gives 1, while the raw header keeps its spelling. The body is
// passed on still encoded, and bare LF line ends are accepted.
TEST(MimeParser, SinglePartMessageGivesItsContentFieldsToThePart) {
    const std::string message = "Subject: s\n"
                                "Content-Type: IMAGE/gif; name=\"a.gif\"\n"
                                "Content-Disposition: attachment; filename=b.gif\n"
                                "Content-ID: <id1>\n"
                                "Content-Description: a picture\n"
                                "Content-Transfer-Encoding: BASE64\n"
                                "\n"
                                "R0lG\n";
    const std::vector<std::string> expected = {
        "start Message#1",
        "header Message#1 Subject: [s]",
        "header Message#1 Content-Type: [IMAGE/gif; name=\"a.gif\"]",
        "header Message#1 Content-Disposition: [attachment; filename=b.gif]",
        "header Message#1 Content-ID: [<id1>]",
        "header Message#1 Content-Description: [a picture]",
        "header Message#1 Content-Transfer-Encoding: [BASE64]",
        "contentEncoding Message#1 1",
        "endMessageHeader Message#1",
        "start BasicPart#2",
        "contentType BasicPart#2 2",
        "contentSubType BasicPart#2 [gif]",
        "contentTypeParams BasicPart#2 [name=\"a.gif\"]",
        "contentDisposition BasicPart#2 2",
        "contentDispParams BasicPart#2 [filename=b.gif]",
        "contentID BasicPart#2 [<id1>]",
        "contentDescription BasicPart#2 [a picture]",
        "contentEncoding BasicPart#2 1",
        "OnPartBody BasicPart#2 [R0lG\\x0A]", // the last line end belongs to a body that ends the message
        "endBasicPart BasicPart#2",
        "endMessage Message#1",
        "result 0",
    };
    EXPECT_THAT(TraceParse(message, 1024), ElementsAreArray(expected));
}

// Every message of the corpus gives the same trace whatever the slices it is fed in.
TEST(MimeParser, TraceDoesNotDependOnSliceSizes) {
    int messages = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(lumo::test::SourcePath("libs/veskmime/tests/data"))) {
        if (entry.path().extension() != ".eml") {
            continue;
        }
        ++messages;
        std::string message = ReadFile(entry.path().string());
        std::vector<std::string> reference = TraceParse(message, 1024);
        // Slices of one byte split each CR LF, boundary and field name, and the small odd sizes
        // move the cuts to other places. A parser that looked for a boundary within one slice only
        // would give a different trace here.
        for (int slice : {1, 2, 3, 7, 64}) {
            EXPECT_EQ(TraceParse(message, slice), reference)
                << entry.path().filename() << " in slices of " << slice;
        }
    }
    // Without this the test would pass with nothing compared if the directory held no .eml files.
    EXPECT_GT(messages, 10);
}

// The last line of a trace holds the parser's result. The test asks only that it is not 0 and
// leaves the particular error code open.
TEST(MimeParser, ReportsMessagesItCannotTakeApart) {
    struct Case {
        const char* what;
        std::string message;
    };
    // Each round opens a multipart inside the first part of the one before, 100 levels deep, and
    // none is closed. A missing close is accepted by itself, as
    // PartWithoutEmptyLineOrCloseStillEnds shows, so it is the depth that has to be refused.
    std::string deep;
    for (int i = 0; i < 100; ++i) {
        deep += "Content-Type: multipart/mixed; boundary=\"b" + std::to_string(i) + "\"\n\n--b" +
                std::to_string(i) + "\n";
    }
    const Case cases[] = {
        {"multipart without boundary", "Content-Type: multipart/mixed\n\n--x\n\nbody\n--x--\n"},
        {"nesting without end", deep},
    };
    for (const Case& c : cases) {
        std::vector<std::string> trace = TraceParse(c.message, 7);
        EXPECT_NE(trace.back(), "result 0") << c.what;
    }
}

// Damaged input still gives balanced start and end callbacks and result 0. The first part meets
// the boundary while its header is being read, so its body is reported once, as empty. In the
// second part "last line" is no header field and starts the body without an empty line before it,
// and the end of the input closes the part, the multipart and the message.
TEST(MimeParser, PartWithoutEmptyLineOrCloseStillEnds) {
    std::vector<std::string> trace = TraceParse("Content-Type: multipart/mixed; boundary=q\n\n--q\n"
                                                "Content-Type: text/plain\n--q\nX-Other: 1\nlast line",
                                                3);
    const std::vector<std::string> expected = {
        "start Message#1",
        "header Message#1 Content-Type: [multipart/mixed; boundary=q]",
        "endMessageHeader Message#1",
        "start MultiPart#2",
        "contentSubType MultiPart#2 [mixed]",
        "contentTypeParams MultiPart#2 [boundary=q]",
        "boundary MultiPart#2 [q]",
        "start BasicPart#3",
        "header BasicPart#3 Content-Type: [text/plain]",
        "contentType BasicPart#3 0",
        "contentSubType BasicPart#3 [plain]",
        "OnPartBody BasicPart#3 []",
        "endBasicPart BasicPart#3",
        "start BasicPart#4",
        "contentType BasicPart#4 0",
        "contentSubType BasicPart#4 [plain]",
        "header BasicPart#4 X-Other: [1]",
        "OnPartBody BasicPart#4 [last line]",
        "endBasicPart BasicPart#4",
        "endMultiPart MultiPart#2",
        "endMessage Message#1",
        "result 0",
    };
    EXPECT_THAT(trace, ElementsAreArray(expected));
}

// The extension is given without its dot and matched without regard to case. 0 means that the
// entry was filled in; an unknown or null extension gives another value, and the encoder's tests
// for hwp rest on that.
TEST(MimeParser, FileTypesByExtension) {
    mime_file_type type{};
    ASSERT_EQ(getFileMIMEType("GIF", &type), 0);
    EXPECT_EQ(type.type, MIME_TYPE_IMAGE);
    EXPECT_STREQ(type.subtype, "gif");
    EXPECT_STREQ(type.params, "");
    EXPECT_EQ(type.encoding, MIME_ENC_BASE64);
    ASSERT_EQ(getFileMIMEType("txt", &type), 0);
    EXPECT_EQ(type.type, MIME_TYPE_TEXT);
    EXPECT_STREQ(type.subtype, "plain");
    EXPECT_STRNE(type.params, "");
    EXPECT_NE(getFileMIMEType("hwp", &type), 0);
    EXPECT_NE(getFileMIMEType(nullptr, &type), 0);
}
