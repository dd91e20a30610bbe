// item_text.h: an item's text as it arrives in pieces, split into lines for the header pane and
// the text pane. The lines before the one holding the marker "&#/~$};&" are the header; the marker
// is removed and what follows goes to the text pane. Each finished line gets a leading blank and
// ends in CR LF (a CR already there, also one that ended the previous piece, is not doubled).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace listbase {

inline constexpr std::string_view kItemMarker = "&#/~$};&";

// Removes every marker from line; whether there was one.
bool RemoveMarker(std::string& line);

class ItemTextAssembler {
public:
    // Where finished lines go: the header (with the whole header so far when the marker ended it)
    // or the text pane.
    struct Sink {
        std::function<void(const std::string& header, bool complete)> header;
        std::function<void(const std::string& line)> body;
    };

    explicit ItemTextAssembler(Sink sink) : sink_(std::move(sink)) {}

    // Empties the header, the unfinished line and the header-done mark.
    void Reset();
    void Append(std::string_view chunk);

    // The unfinished last line; emptied by TakeRemainder.
    const std::string& Remainder() const { return remainder_; }
    std::string TakeRemainder();
    const std::string& Header() const { return header_; }
    bool HeaderDone() const { return headerDone_; }
    void SetHeaderDone(bool done) { headerDone_ = done; }

private:
    void FinishLine(std::string& line);

    Sink sink_;
    std::string header_;
    std::string remainder_;
    bool headerDone_ = false;
};

// A whole text split at LF for the text pane: each piece but the last ends in CR LF and loses its
// markers; every piece goes to body in order.
void SplitShownText(std::string_view text, const std::function<void(const std::string& piece)>& body);

} // namespace listbase
