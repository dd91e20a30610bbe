// paged_list.h: CChatPagedList, the memory of a paged list dialog of the chat control (user list,
// expression commands, minutes, club users) and of the Go lobby (user list, expression commands,
// game records): every line the host sent so far, the pages received, the page on screen and
// whether the host marked the last page, with the rule for the dialog's "다음" and "이전" buttons
// and whether "다음" shows a kept page or must ask the host. Widget-free; texts are CP949 bytes.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

class CChatPagedList {
public:
    // How a received line is shown.
    enum class Style {
        Plain,    // the line itself
        Numbered, // two blanks, the running number left-aligned in 9 columns, the line
        Indented, // two blanks, the line
    };
    // How a line longer than kLineBytes, or a last line without its line feed, is taken.
    enum class LineRule {
        Cut,     // cut to kLineBytes and shown
        EndPage, // it and the rest of the page are dropped
    };
    static constexpr std::size_t kLineBytes = 1023;

    CChatPagedList(int pageSize, int skipFirstLines, Style style, LineRule lines = LineRule::Cut);

    // One page of the host (lines separated by line feeds); returns the shown texts it added.
    std::vector<std::string> ReceivePage(std::string_view text, bool last);

    // "다음": true when a kept page is now current (show PageLines); false when the newest page is
    // on screen and the next must be asked of the host.
    bool StepNext();
    // "이전": back one page (never before page 1).
    void StepPrevious();

    bool NextEnabled() const;
    bool PreviousEnabled() const;
    // The shown lines of the current page.
    std::span<const std::string> PageLines() const;

    int Pages() const { return pages_; }
    int CurrentPage() const { return current_; }
    bool IsFinished() const { return finished_; }
    const std::vector<std::string>& Lines() const { return lines_; }

private:
    int pageSize_;
    int skip_;
    Style style_;
    LineRule lineRule_;
    std::vector<std::string> lines_;
    int pages_ = 0;
    int current_ = 0;
    bool finished_ = false;
};

// A club-user line's image: 0 when it ends with "허용" (invitations allowed), else 1.
int ClubLineImage(std::string_view line);
