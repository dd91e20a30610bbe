// reriv_record_pages_fuzz.cpp: the Go lobby's record list fed any bytes: pieces split at zero bytes
// (the first byte's bits choosing which piece is final and how the member pages), every kept row
// two blanks and at most 1,023 bytes with no line ends, a page at most 20 rows, the page buttons
// consistent with the pages, and a row's record word beginning with a letter or a digit.
#include "controls/reriv/waitroom/game_dialog_checks.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

void CheckAt(bool condition, int line) {
    if (!condition) {
        std::fprintf(stderr, "check failed at line %d\n", line);
        std::abort();
    }
}
#define Check(condition) CheckAt(condition, __LINE__)

void CheckPage(const CChatPagedList& pages) {
    Check(pages.CurrentPage() >= 1 && pages.CurrentPage() <= pages.Pages());
    Check(pages.PageLines().size() <= 20);
    Check(pages.PreviousEnabled() == (pages.CurrentPage() > 1));
    Check(pages.NextEnabled() == !(pages.CurrentPage() == pages.Pages() && pages.IsFinished()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t moves = data[0];
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    CChatPagedList pages = reriv::RecordPages();
    int piece = 0;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\0'), text.size());
        const bool last = end >= text.size() || (moves >> (piece % 8) & 1);
        const std::size_t before = pages.Lines().size();
        for (const std::string& row : pages.ReceivePage(text.substr(0, end), last)) {
            Check(row.size() >= 2 && row.size() <= 2 + 1023 && row.compare(0, 2, "  ") == 0);
            Check(row.find('\r') == std::string::npos && row.find('\n') == std::string::npos);
            if (const auto record = reriv::RecordOfRow(row)) {
                Check(!record->empty() && std::isalnum(static_cast<unsigned char>(record->front())));
                Check(record->find(' ') == std::string::npos);
            }
        }
        Check(pages.Lines().size() >= before);
        Check(pages.CurrentPage() == pages.Pages());
        CheckPage(pages);
        // The member pages back and forth by the bits of the first byte.
        for (int step = 0; step < 4; ++step) {
            if (moves >> step & 1) {
                pages.StepPrevious();
            } else {
                const int page = pages.CurrentPage();
                const bool kept = pages.StepNext();
                Check(kept == (page < pages.Pages()));
            }
            CheckPage(pages);
        }
        text.remove_prefix(std::min(end + 1, text.size()));
        ++piece;
    }
    return 0;
}
