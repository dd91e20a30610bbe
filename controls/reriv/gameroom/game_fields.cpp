// game_fields.cpp: the reader's field captures, the board dump and the output text with its prompt
// answers and suppressed lines.
#include "controls/reriv/gameroom/game_reader.h"

#include "controls/reriv/gameroom/game_texts.h"
#include "controls/reriv/gameroom/reader_sink.h"
#include "controls/reriv/gameroom/text_ops.h"
#include "platform/text/cp949.h"

#include <cstdio>

namespace reriv {

namespace {

// Collects the bytes of one field or board-dump piece in m_capture, and turns the finished piece
// into game fields or cells before telling the sink. StepField and EndField lead to ProcessField;
// StepDump leads to ProcessDumpPiece. Both paths share m_capture and m_nCaptured, so the count
// must be back at zero before the other starts. Ordinary output takes a third path: AppendText
// buffers it, watches its tail for prompts, and FlushText hands it on.
constexpr unsigned char kEsc = 27;
constexpr std::string_view kEscText("\x1B", 1);

// The most bytes a field state collects.
std::size_t FieldMax(int state) {
    switch (state) {
    case 4:
    case 102:
        return 59;
    case 5:
    case 103:
        return 20;
    case 6:
    case 7:
    case 8:
        return 29;
    case 9:
        return 1023;
    case 11:
        return 39;
    case 12:
    case 13:
        return 60;
    case 107:
    case 204:
    case 205:
        return 35;
    case 108:
        return 25;
    case 206:
        return 45;
    case 104:
    case 105:
    case 106:
    case 201:
    case 202:
    case 203:
        return 30;
    default: // 10, 14, 15, 101
        return 40;
    }
}

} // namespace

void CGameReader::StepField(unsigned char b) {
    const bool countField = m_nState == 14 || m_nState == 15;
    if (b == kEsc) {
        ++m_nEscapes;
        // Count fields contain escapes of their own: the first four are stored with the text and
        // the fifth ends the field. Other fields end at their first one.
        if (!countField || m_nEscapes >= 5) {
            EndField();
            return;
        }
    } else if (m_nState == 9 && m_nSkipped < 3) {
        // The first three bytes of a move report are left out of the capture.
        ++m_nSkipped;
        return;
    }
    // A full field ends as if an escape had come, and the byte that finds it full is not stored.
    // The capture buffer must hold at least the largest limit, 1023.
    if (m_nCaptured >= FieldMax(m_nState)) {
        EndField();
        return;
    }
    m_capture[m_nCaptured++] = static_cast<char>(b);
}

void CGameReader::EndField() {
    const int state = m_nState;
    // The text is copied and the counters are reset before processing, so the reader is ready for
    // the next field whatever the sink does in its callbacks.
    const std::string s(m_capture.data(), m_nCaptured);
    m_nCaptured = 0;
    m_nSkipped = 0;
    m_nEscapes = 0;
    m_nState = kAfterEsc;
    ProcessField(state, s);
}

void CGameReader::ProcessField(int state, std::string_view s) {
    using namespace reriv_text;
    GameFields& f = m_fields;
    switch (state) {
    case 4:
        f.blackPlayer = TextBefore(TextBetween(s, kBlackMark, kWhiteMark), " ");
        f.whitePlayer = TextBefore(TextAfter(s, kWhiteMark), " ");
        break;
    case 5:
        f.statusLine = TextBetween(s, "(", ")");
        break;
    case 6:
        f.blackCaptured = TextAfter(s, kStonesMark);
        break;
    case 7:
        f.whiteCaptured = TextAfter(s, kStonesMark);
        break;
    case 8:
        f.messageLine = TextBefore(s, " :");
        break;
    case 9:
        ProcessMoveReport(s);
        // Cases that return skip the panel update at the end: some have told the sink themselves,
        // others have nothing to show yet.
        return;
    case 10:
        f.roomNumber = TextNumber(TextBetween(s, kRoomMark, kNumberWord));
        f.roomState = TextBetween(s, "(", ")");
        break;
    case 11:
        return;
    case 12:
        ProcessClock(s, f.blackClock, f.blackSeconds);
        return;
    case 13:
        ProcessClock(s, f.whiteClock, f.whiteSeconds);
        return;
    case 14:
        // The count's sound depends on the seconds left by the last clock field of the same
        // colour.
        ProcessCount(s, f.blackCount, f.blackSeconds);
        break;
    case 15:
        ProcessCount(s, f.whiteCount, f.whiteSeconds);
        break;
    case 101:
        f.roomNumber = TextNumber(TextBetween(s, kRecordNumberMark, "/"));
        break;
    case 102:
        f.title = TextAfter(s, kTitleMark);
        break;
    case 103:
        // Adds to the title that state 102 has set, so it relies on that field coming first.
        f.title = f.title + "   " + std::string(s);
        break;
    case 104:
        f.gameDate = TextAfter(s, kDateMark);
        break;
    case 105:
        f.blackPlayer = TextBefore(TextAfter(s, kBlackMark), " ");
        break;
    case 106:
        f.whitePlayer = TextBefore(TextAfter(s, kWhiteMark), " ");
        break;
    case 107:
        f.statusLine = TextAfter(s, " : ");
        break;
    case 108:
        f.moveNumber = TextNumber(TextBetween(s, kCurrentMark, kMovesWordSpaced));
        break;
    case 201:
        f.gameDate = TextBefore(TextAfter(s, kDateTimeMark), kDayWordSpaced) + kDayWord;
        break;
    case 202:
        f.blackPlayer = TextAfter(s, " : ");
        break;
    case 203:
        f.whitePlayer = TextAfter(s, " : ");
        break;
    case 204:
        f.heldStatus = TextAfter(s, " : ");
        // The first half of the status is held back until state 205 joins it with the second, so
        // the panel is not updated here.
        return;
    case 205:
        f.statusLine = f.heldStatus + " " + TextAfter(s, " : ");
        break;
    case 206:
        f.moveNumber = TextNumber(TextBetween(s, ". (", reriv_text::kMovesClose));
        break;
    default:
        return;
    }
    m_sink.PanelUpdate();
}

void CGameReader::ProcessClock(std::string_view s, std::string& clock, int& seconds) {
    using namespace reriv_text;
    const std::string t = TextAfter(s, kTimeMark);
    const int hours = TextNumber(TextBefore(t, kHourWord));
    const int minutes = TextNumber(TextBetween(t, kTimeWordEnd, kMinuteWord));
    // Written through the reference into the player's field, where ProcessCount later finds it.
    seconds = TextNumber(TextBetween(t, kMinuteWord, kSecondWord));
    char text[48];
    // The parts are not padded: one hour, five minutes and nine seconds show as "1:5:9".
    std::snprintf(text, sizeof text, "%d:%d:%d", hours, minutes, seconds);
    clock = text;
    m_sink.PanelClock();
}

void CGameReader::ProcessCount(std::string_view s, std::string& count, int seconds) {
    // The capture may hold up to four escapes, so the text is cut at the first one.
    count = TextBefore(TextAfter(s, reriv_text::kCountMark), kEscText);
    if (!m_bStoneSound) {
        return;
    }
    // Seconds from 1 to 10 play one wave and 0 another; any other value is silent.
    if (seconds >= 1 && seconds <= 10) {
        m_sink.PlayWave(513, false);
    } else if (seconds == 0) {
        m_sink.PlayWave(514, false);
    }
}

void CGameReader::ProcessMoveReport(std::string_view s) {
    using namespace reriv_text;
    // A report without this word is ordinary output. Its bytes go through AppendText one by one,
    // so prompts and suppressed lines are still recognised.
    if (!platform::ContainsText(s, kPlacedWord)) {
        for (const char b : s) {
            AppendText(b);
        }
        return;
    }
    m_fields.lastMove = TextBefore(s, " (") + TextBetween(s, kAtMark, ". ");
    m_fields.moveNumber = TextNumber(TextBetween(TextAfter(s, ". "), "(", kMovesWord));
    m_sink.PanelUpdate();
}

void CGameReader::StepDump(unsigned char b) {
    // A piece ends at an escape or when 99 bytes are held; the byte that ends it is not stored.
    if (b != kEsc && m_nCaptured < 99) {
        m_capture[m_nCaptured++] = static_cast<char>(b);
        return;
    }
    const std::string piece(m_capture.data(), m_nCaptured);
    m_nCaptured = 0;
    ProcessDumpPiece(piece);
}

void CGameReader::ProcessDumpPiece(std::string_view piece) {
    // The column heading frames the dump: the first one starts it and the second ends it.
    if (piece.find("C D E") != std::string_view::npos) {
        if (!m_bDumpStarted) {
            m_bDumpStarted = true;
            return;
        }
        EndDump();
        m_nState = kAfterEsc;
        return;
    }
    // Such a piece is skipped whole and leaves the row and column as they are.
    if (piece.find("0m") != std::string_view::npos) {
        return;
    }
    // The row advances when the next piece arrives, not when column 19 is filled. The closing
    // heading after the last row is therefore handled before the row limit is tested.
    if (m_nDumpColumn > kBoardLines - 1) {
        m_nDumpColumn = 0;
        ++m_nDumpRow;
    }
    if (m_nDumpRow > kBoardLines - 1) {
        // More rows than the board has: the dump ends here; what it wrote is shown.
        EndDump();
        m_nState = kGround;
        return;
    }
    for (std::size_t i = 0; i + 1 < piece.size();) {
        const auto b = static_cast<unsigned char>(piece[i]);
        int value = 0;
        // Cells are two-byte symbols: A1 DC gives 1, A1 with another second byte gives -1, and a
        // pair led by A6 or A3 gives 0. Any other byte is passed over singly.
        if (b == 0xA1) {
            value = static_cast<unsigned char>(piece[i + 1]) == 0xDC ? 1 : -1;
        } else if (b != 0xA6 && b != 0xA3) {
            ++i;
            continue;
        }
        i += 2;
        // Points beyond the row's nineteenth are dropped.
        if (m_nDumpColumn < kBoardLines) {
            // Same order as the board view's index: column 2, row 5 is cell 2 * 19 + 5 = 43.
            m_cells[static_cast<std::size_t>(m_nDumpColumn * kBoardLines + m_nDumpRow)] = value;
            ++m_nDumpColumn;
        }
    }
}

void CGameReader::EndDump() {
    // The state is cleared before the sink is told, so the next dump starts at the first point.
    m_bDumpStarted = false;
    m_nDumpColumn = 0;
    m_nDumpRow = 0;
    m_sink.BoardDumped();
}

void CGameReader::AppendText(char b) {
    if (m_bSuppressLine) {
        // The line feed is swallowed with its line; output resumes at the byte after it.
        if (b == '\n') {
            m_bSuppressLine = false;
        }
        return;
    }
    if (!m_text.HasRoom()) {
        FlushText();
        // When the sink is not ready the buffer stays full, and this byte is dropped without being
        // checked for a prompt.
        if (!m_text.HasRoom()) {
            return;
        }
    }
    AppendRaw(b);
    using namespace reriv_text;
    // From mode 2 on, only this prompt gets a line break; the automatic answer and the line
    // suppression below belong to the lower modes.
    if (m_nMode >= 2) {
        if (b == ' ' && TailEndsWith(" > ")) {
            AppendRaw('\r');
            AppendRaw('\n');
        }
        return;
    }
    // Testing the newest byte first spares the tail comparison for nearly all output.
    if (b == ':' && TailEndsWith(kRequestPrompt)) {
        m_bLeavePending = false;
    } else if (b == ' ' && TailEndsWith(kAnswerPrompt)) {
        AppendRaw('\r');
        AppendRaw('\n');
        // The prompt is answered with a bare return, without waiting for the user.
        m_sink.WriteLine("\r");
    } else if ((b == '*' && TailEndsWith("A**")) || (b == 'R' && TailEndsWith("E**R")) ||
               (b == 'D' && TailEndsWith("H3U***D"))) {
        // The marker is recognised after part of its line was buffered: that part is dropped here,
        // and the flag keeps out the rest.
        m_text.DropLine();
        m_bSuppressLine = true;
    }
}

void CGameReader::AppendRaw(char b) {
    if (m_text.HasRoom()) {
        m_text.Append(b);
    }
    const auto u = static_cast<unsigned char>(b);
    // For a lead byte, its trail byte and then "A", the flags are true, false, true. A trail byte
    // is not taken for a new lead byte.
    const bool starts = !m_bInPair;
    m_bInPair = !m_bInPair && platform::IsLeadByte(u);
    // m_nTail counts the bytes ever added, and the remainder makes m_tail a ring of the latest
    // ones.
    const std::size_t at = m_nTail % m_tail.size();
    m_tail[at] = b;
    m_tailStarts[at] = starts;
    ++m_nTail;
}

bool CGameReader::TailEndsWith(std::string_view marker) const {
    const std::size_t n = marker.size();
    if (n > m_nTail || n > m_tail.size()) {
        return false;
    }
    const std::size_t first = m_nTail - n;
    for (std::size_t i = 0; i < n; ++i) {
        if (m_tail[(first + i) % m_tail.size()] != marker[i]) {
            return false;
        }
    }
    // A match must begin on a character boundary; otherwise the second byte of a Korean character
    // could pass for the marker's first.
    return m_tailStarts[first % m_tail.size()];
}

void CGameReader::FlushText() {
    // Text stays in the buffer until the sink can take it, so the order of the output is kept.
    if (!m_sink.OutputReady()) {
        return;
    }
    const std::string s = m_text.Take();
    if (!s.empty()) {
        m_sink.ShowText(s);
    }
}

} // namespace reriv
