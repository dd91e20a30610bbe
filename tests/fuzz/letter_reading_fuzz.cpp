// letter_reading_fuzz.cpp: a letter's text frames in random splits (the lines, header and pending
// line must come out as they do for the whole text, for text and HTML letters), the letter cache
// reader on any file content, and the HTML view's local-file scan and rewrite on any page.
#include "controls/postly/html_edit/html_local_files.h"
#include "controls/postly/letter_text.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Joining drops the boundaries between returned lines, so results gathered over several Append
// calls can be compared with those of a single call.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
    }
    return text;
}

// Feeds the same data once whole and once in pieces, for the text and the HTML path, and aborts
// when the outcomes differ.
void Frames(std::string_view data, std::string_view cuts) {
    postly::LetterTextAssembler whole;
    const std::string expected = Joined(whole.Append(data));
    postly::LetterTextAssembler html;
    const std::string htmlBody = html.TakeHeader(data);

    postly::LetterTextAssembler pieces;
    postly::LetterTextAssembler htmlPieces;
    std::string shown;
    std::string htmlShown;
    std::size_t at = 0;
    for (const char cut : cuts) {
        // Each cut byte is a piece length from 0 to 255, capped at what is left. With 10 bytes of
        // data and cuts 4 and 200, the pieces are 4 and 6 bytes long, and the final substr(10) is
        // empty rather than out of range.
        const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(cut), data.size() - at);
        shown += Joined(pieces.Append(data.substr(at, length)));
        htmlShown += htmlPieces.TakeHeader(data.substr(at, length));
        at += length;
    }
    shown += Joined(pieces.Append(data.substr(at)));
    htmlShown += htmlPieces.TakeHeader(data.substr(at));
    if (shown != expected || pieces.Header() != whole.Header() ||
        pieces.PendingLine() != whole.PendingLine()) {
        std::abort();
    }
    // The HTML results are compared only when the whole data completed the header; an unfinished
    // one is not held to this rule.
    if (html.HeaderComplete() && (htmlShown != htmlBody || htmlPieces.Header() != html.Header())) {
        std::abort();
    }
    std::string text(data);
    postly::LetterTextAssembler split;
    split.SplitHeader(text);
    (void)postly::ViewerText(postly::SplitShownText(text), (data.size() & 1) != 0, '>');
}

void Cache(std::string_view data) {
    static const std::string file = [] {
        // mkstemp fills in the X characters in place, so the name must be a writable array.
        char name[] = "/tmp/letter_cache_fuzz_XXXXXX";
        const int fd = ::mkstemp(name);
        ::close(fd);
        return std::string(name);
    }();
    // Mode "wb" truncates the one file shared by all runs, so no bytes of an earlier, longer input
    // remain.
    if (std::FILE* out = std::fopen(file.c_str(), "wb")) {
        std::fwrite(data.data(), 1, data.size(), out);
        std::fclose(out);
    }
    if (const auto cached = postly::ReadLetterCache(file)) {
        // An accepted cache must account for every byte: header, body and as many bytes as the
        // file's own path has.
        if (cached->header.size() + file.size() + cached->body.size() != data.size()) {
            std::abort();
        }
    }
}

void Page(std::string_view data) {
    for (const postly::HtmlReference& reference : postly::ScanHtmlReferences(data)) {
        // A reference may end exactly at the end of the page, but not beyond it.
        if (reference.offset + reference.length > data.size()) {
            std::abort();
        }
    }
    const std::vector<std::string> files = postly::LocalFiles(data);
    std::vector<std::pair<std::string, std::string>> table;
    for (std::size_t i = 0; i < files.size(); ++i) {
        table.emplace_back(files[i], "f" + std::to_string(i));
    }
    const std::string rewritten = postly::ReplaceLocalFiles(data, table);
    // The replacement names f0, f1 and so on must not make the rewritten page list more local
    // files than before.
    if (postly::LocalFiles(rewritten).size() > files.size()) {
        std::abort();
    }
    (void)postly::DroppedPath(data);
    (void)postly::IsLetterNumber(data);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    // A first byte of 18 gives 18 % 16 = 2, so the next two bytes are cuts and the rest is data.
    const std::size_t cutCount = bytes[0] % 16;
    const std::string_view all(reinterpret_cast<const char*>(bytes + 1), size - 1);
    const std::string_view cuts = all.substr(0, std::min(cutCount, all.size()));
    const std::string_view data = all.substr(cuts.size());
    Frames(data, cuts);
    Cache(data);
    Page(data);
    return 0;
}
