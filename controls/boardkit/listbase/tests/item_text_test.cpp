// item_text_test.cpp: item text in pieces, split into header and body lines.
#include "controls/boardkit/listbase/item_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace listbase {
namespace {

struct Collected {
    std::string header;
    std::vector<std::string> body;
};

Collected Feed(const std::vector<std::string>& chunks, std::string* rest = nullptr) {
    Collected out;
    ItemTextAssembler text({[&](const std::string& header, bool) { out.header = header; },
                            [&](const std::string& line) { out.body.push_back(line); }});
    for (const std::string& chunk : chunks) {
        text.Append(chunk);
    }
    if (rest) {
        *rest = text.Remainder();
    }
    return out;
}

TEST(ItemTextTest, MarkerSplitsHeaderFromBodyWhateverThePieces) {
    const std::string whole = "Title\r\nWriter\r\n&#/~$};&\r\nline one\nline two\r\ntail";
    // Every split point gives the same lines.
    for (std::size_t cut = 0; cut <= whole.size(); ++cut) {
        std::string rest;
        const Collected got = Feed({whole.substr(0, cut), whole.substr(cut)}, &rest);
        EXPECT_EQ(got.header, " Title\r\n Writer\r\n \r\n") << cut;
        ASSERT_EQ(got.body.size(), 2u) << cut;
        // An LF that starts a piece gets no CR of its own.
        EXPECT_EQ(got.body[0], cut == whole.find("\nline two") ? " line one\n" : " line one\r\n") << cut;
        EXPECT_EQ(got.body[1], " line two\r\n") << cut;
        EXPECT_EQ(rest, "tail");
    }
}

TEST(ItemTextTest, LineEndsAndOddBytes) {
    struct Case {
        std::vector<std::string> chunks;
        std::string header;
        std::vector<std::string> body;
    } cases[] = {
        // Without the marker everything is header.
        {{"a\nb\n"}, " a\r\n b\r\n", {}},
        // An LF that starts a piece gets no CR.
        {{"a", "\nb\n"}, " a\n b\r\n", {}},
        // Zero bytes are skipped.
        {{std::string("a\0b\n", 4)}, " ab\r\n", {}},
        // Bytes that join into a marker where one was cut out are a marker too.
        {{"&#/~$}&#/~$};&;&x\n"}, " x\r\n", {}},
        // A marker after the header only loses its marker.
        {{"h&#/~$};&x\nmore&#/~$};&\n"}, " hx\r\n", {" more\r\n"}},
    };
    for (const Case& c : cases) {
        const Collected got = Feed(c.chunks);
        EXPECT_EQ(got.header, c.header);
        EXPECT_EQ(got.body, c.body);
    }
}

TEST(ItemTextTest, AWholeTextShownAtOnceKeepsItsLines) {
    std::vector<std::string> pieces;
    SplitShownText(" a\n b\r\n c&#/~$};&", [&](const std::string& piece) { pieces.push_back(piece); });
    EXPECT_EQ(pieces, (std::vector<std::string>{" a\r\n", " b\r\n", " c"}));
}

} // namespace
} // namespace listbase
