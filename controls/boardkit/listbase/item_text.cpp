// item_text.cpp: splitting arriving item text into header and body lines.
#include "controls/boardkit/listbase/item_text.h"

namespace listbase {

bool RemoveMarker(std::string& line) {
    bool found = false;
    // The marker has 8 bytes, so a newly joined one starts at most 7 bytes before the cut: after a
    // cut at 10 the search goes on from 3, after a cut below 7 from the start.
    for (std::size_t at = line.find(kItemMarker); at != std::string::npos;) {
        line.erase(at, kItemMarker.size());
        found = true;
        // The bytes around the cut may join into a marker of their own.
        at = line.find(kItemMarker, at >= kItemMarker.size() - 1 ? at - (kItemMarker.size() - 1) : 0);
    }
    return found;
}

void ItemTextAssembler::Reset() {
    header_.clear();
    remainder_.clear();
    headerDone_ = false;
}

std::string ItemTextAssembler::TakeRemainder() {
    std::string rest;
    rest.swap(remainder_);
    return rest;
}

void ItemTextAssembler::Append(std::string_view chunk) {
    std::string line;
    // The unfinished line is taken up again here and whatever follows the last LF is stored at the
    // end, so a line may span several chunks: "ab" and then "c\n" give one line, " abc\r\n".
    line.swap(remainder_);
    for (std::size_t i = 0; i < chunk.size(); ++i) {
        const char c = chunk[i];
        if (c == '\0') {
            continue;
        }
        if (c != '\n') {
            line += c;
            continue;
        }
        if (i > 0 && chunk[i - 1] != '\r') {
            line += '\r';
        }
        line += '\n';
        line.insert(line.begin(), ' ');
        FinishLine(line);
        line.clear();
    }
    remainder_ = std::move(line);
}

void ItemTextAssembler::FinishLine(std::string& line) {
    // The line that held the marker still belongs to the header and is the one reported as
    // complete. In later lines a marker is only removed. The header sink gets the whole header
    // each time, not the new line, so it has to replace what it shows.
    if (RemoveMarker(line)) {
        if (headerDone_) {
            sink_.body(line);
        } else {
            header_ += line;
            headerDone_ = true;
            sink_.header(header_, true);
        }
    } else if (headerDone_) {
        sink_.body(line);
    } else {
        header_ += line;
        sink_.header(header_, false);
    }
}

void SplitShownText(std::string_view text, const std::function<void(const std::string& piece)>& body) {
    // "a\nb" gives the pieces "a\r\n" and "b". A text that ends in LF gives no empty piece after
    // it, and an empty text doesn't call body at all.
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const bool last = end == std::string_view::npos;
        std::string piece(text.substr(start, last ? std::string_view::npos : end - start));
        // The cache keeps LF alone, so every piece but the last gets its whole line end back.
        if (!last) {
            if (piece.empty() || piece.back() != '\r') {
                piece += '\r';
            }
            piece += '\n';
        }
        RemoveMarker(piece);
        body(piece);
        start = last ? text.size() : end + 1;
    }
}

} // namespace listbase
