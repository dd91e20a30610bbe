// paged_list.cpp: the kept pages of a paged list dialog.
#include "chatcommon/paged_list.h"

#include "chatcommon/text_fields.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <cstdio>

namespace {

// "허용"
constexpr std::string_view kAllowed = "\xC7\xE3\xBF\xEB";

} // namespace

CChatPagedList::CChatPagedList(int pageSize, int skipFirstLines, Style style, LineRule lines)
    : pageSize_(std::max(1, pageSize)), skip_(std::max(0, skipFirstLines)), style_(style), lineRule_(lines) {}

// Splits the page at line feeds, stores each shown line and returns the new ones. A final line
// feed adds no empty line: "a\nb\n" gives two lines.
std::vector<std::string> CChatPagedList::ReceivePage(std::string_view text, bool last) {
    text = text.substr(0, text.find('\0'));
    std::vector<std::string> shown;
    // Only the first page loses its leading lines; later pages are kept from their first line.
    int skip = pages_ == 0 ? skip_ : 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        // This test runs before the cut below, so with EndPage no shortened line is stored. A line
        // of exactly 1023 bytes still passes.
        if (lineRule_ == LineRule::EndPage && (end == std::string_view::npos || end - pos > kLineBytes)) {
            break;
        }
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view piece = text.substr(pos, end - pos);
        pos = end + 1;
        if (skip > 0) {
            --skip;
            continue;
        }
        std::string line = chatcommon::ConvertNewlines(platform::TruncateDbcs(piece, kLineBytes), false);
        if (style_ == Style::Numbered) {
            char number[16];
            // Numbers run on over the pages: after 20 stored lines the next one is 21.
            std::snprintf(number, sizeof number, "  %-9d", static_cast<int>(lines_.size()) + 1);
            line = number + line;
        } else if (style_ == Style::Indented) {
            line = "  " + line;
        }
        lines_.push_back(line);
        shown.push_back(std::move(line));
    }
    // A page counts even when it brought no lines, and the newest page becomes the current one.
    ++pages_;
    current_ = pages_;
    if (last) {
        finished_ = true;
    }
    return shown;
}

bool CChatPagedList::StepNext() {
    if (current_ < pages_) {
        ++current_;
        return true;
    }
    return false;
}

void CChatPagedList::StepPrevious() {
    if (current_ > 1) {
        --current_;
    }
}

// On the newest page the button stays enabled until the host has marked the last page, because
// StepNext then returns false and the next page is asked for. With 3 finished pages it is enabled
// on page 2 and disabled on page 3.
bool CChatPagedList::NextEnabled() const {
    if (pages_ == 0) {
        return false;
    }
    if (current_ == 1) {
        return !(pages_ == 1 && finished_);
    }
    return !(current_ == pages_ && finished_);
}

bool CChatPagedList::PreviousEnabled() const {
    return pages_ > 0 && current_ > 1;
}

std::span<const std::string> CChatPagedList::PageLines() const {
    if (current_ < 1) {
        return {};
    }
    // Pages are cut by pageSize_, not by what each ReceivePage call brought: with 20 lines a page,
    // page 3 starts at index 40. The two min calls give an empty or short span past the end. The
    // span looks into lines_, so it must not be kept over a ReceivePage.
    const std::size_t first = std::min(lines_.size(), static_cast<std::size_t>(current_ - 1) * pageSize_);
    const std::size_t count = std::min(lines_.size() - first, static_cast<std::size_t>(pageSize_));
    return std::span<const std::string>(lines_).subspan(first, count);
}

// The text must be the very end of the line; even one blank after it gives 1.
int ClubLineImage(std::string_view line) {
    line = line.substr(0, line.find('\0'));
    return line.size() >= kAllowed.size() && line.substr(line.size() - kAllowed.size()) == kAllowed ? 0 : 1;
}
