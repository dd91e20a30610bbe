// term_rig.h: the terminal's text core wired as the view wires it (host link, screen buffer,
// window driver, emulator) with a recording screen observer, for the core's tests. Feed hands bytes
// to the link and runs the ReadChar(0) loop as the view does after WM_TERMINPUT.
#pragma once

#include "controls/term/core/sr_ansi_terminal.h"
#include "controls/term/core/sr_host_link.h"
#include "controls/term/core/sr_screen_buffer.h"
#include "controls/term/core/sr_win_screen_driver.h"
#include "controls/term/core/term_codes.h"

#include <deque>
#include <string>
#include <vector>

namespace term::test {

class RecordingObserver : public SRScreenObserver {
public:
    void InvalidateCells(int col1, int row1, int col2, int row2) override {
        ++cellRepaints;
        lastCells = {col1, row1, col2, row2};
    }
    void InvalidateAll() override { ++fullRepaints; }
    void ScrollBarMoved(int viewLine) override { scrollBar.push_back(viewLine); }
    void CaretShown(bool shown) override { caret.push_back(shown); }
    void HoverBoxDropped() override { ++hoverDrops; }
    void Beep() override { ++beeps; }
    void ScreenNotice(UINT message) override { notices.push_back(message); }

    int cellRepaints = 0;
    std::vector<int> lastCells;
    int fullRepaints = 0;
    std::vector<int> scrollBar;
    std::vector<bool> caret;
    int hoverDrops = 0;
    int beeps = 0;
    std::vector<UINT> notices;
};

struct TermRig {
    // Colours as the view sets them up: text 15 on background 3.
    explicit TermRig(int fg = 15, int bg = 3) {
        buffer.Create(fg, bg, &observer);
        driver.SetColor(fg, bg);
        buffer.ResetBuffers();
        driver.ClearHome();
        driver.SetWidth(80);
        terminal.SetDefaultColors(fg, bg);
        link.SetWriteSink([this](const char* bytes, int count) {
            written.append(bytes, static_cast<std::size_t>(count));
            writeEvents.push_back(count);
        });
        // The idle step hands over the next waiting piece, as the control's idle pump does; with
        // nothing left it closes the link when asked to, so timed waits end.
        link.SetIdleStep([this] {
            ++idleSteps;
            if (!pending.empty()) {
                Put(pending.front());
                pending.pop_front();
            } else if (closeWhenDry) {
                link.Close();
            }
        });
    }

    void Put(const std::string& bytes) {
        const int taken = link.PutHostData(bytes.data(), static_cast<int>(bytes.size()));
        if (taken < static_cast<int>(bytes.size())) {
            pending.push_front(bytes.substr(static_cast<std::size_t>(taken)));
        }
    }

    // Puts the bytes and reads until nothing is left; returns every result that was not -802.
    std::vector<int> Feed(const std::string& bytes) {
        Put(bytes);
        return Drain();
    }

    std::vector<int> Drain() {
        std::vector<int> results;
        for (;;) {
            const int r = terminal.ReadChar(0);
            if (r == kNoData || r == kLinkError) {
                if (r == kLinkError) {
                    results.push_back(r);
                }
                break;
            }
            results.push_back(r);
        }
        buffer.UpdateWindow();
        return results;
    }

    // Pieces fed one after another, each drained; the idle step may pull later pieces early.
    void FeedPieces(const std::string& bytes, std::size_t size) {
        for (std::size_t at = 0; at < bytes.size(); at += size) {
            pending.push_back(bytes.substr(at, size));
        }
        while (!pending.empty()) {
            const std::string piece = pending.front();
            pending.pop_front();
            Feed(piece);
        }
    }

    // A screen row without its trailing spaces.
    std::string Row(int row) const {
        std::string text(reinterpret_cast<const char*>(buffer.LineChars(buffer.ScreenOrigin() + row)), 80);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
    // Codes returned by ReadChar that are not displayed bytes.
    static std::vector<int> Codes(const std::vector<int>& results) {
        std::vector<int> codes;
        for (int r : results) {
            if (r < 0) {
                codes.push_back(r);
            }
        }
        return codes;
    }

    RecordingObserver observer;
    SRScreenBuffer buffer;
    SRWinScreenDriver driver{&buffer};
    SRHostLink link;
    SRAnsiTerminal terminal{&driver, &link};
    std::string written;
    std::vector<int> writeEvents;
    std::deque<std::string> pending;
    bool closeWhenDry = false;
    int idleSteps = 0;
};

} // namespace term::test
