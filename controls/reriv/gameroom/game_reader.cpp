// game_reader.cpp: the reader's intake, its states and the board points it reads from the screen.
#include "controls/reriv/gameroom/game_reader.h"

#include "controls/reriv/gameroom/reader_sink.h"

#include <cctype>

namespace reriv {

namespace {

// Turns the host's terminal bytes into board points, captured fields, messages and text, one byte
// at a time. FeedStream stores a chunk in the ring, and ParseStream pops each byte and lets Step
// hand it to the handler of the current state. The state outlives the chunk, so a sequence may be
// split between two. An escape leads to a command or a control sequence, and a cursor position or
// line erase may start a field capture. Results go out through the sink, and a flag shared by all
// readers holds parsing while a message is shown.
constexpr unsigned char kEsc = 27;

// In KS X 1001 the circles are A1 DB and A1 DC, and the box corners, tees and cross are A6
// followed by A3 to AB. Lead and second bytes are both accepted here; StepGround pairs them.
bool IsBoardByte(unsigned char b) {
    return b == 0xA1 || (b >= 0xA3 && b <= 0xAB) || b == 0xDB || b == 0xDC;
}

} // namespace

bool CGameReader::s_bMessageOpen = false;

CGameReader::CGameReader(CReaderSink& sink, int mode) : m_sink(sink), m_nMode(mode) {}

void CGameReader::FeedStream(const char* bytes, std::size_t count) {
    if (m_nState == kEnded) {
        return;
    }
    if (m_bCaptureStarted) {
        m_ring.Push(bytes, count);
    } else {
        for (std::size_t i = 0; i + 1 < count; ++i) {
            if (bytes[i] == '%' && bytes[i + 1] == '8') {
                m_bCaptureStarted = true;
                // The bytes kept begin at '%', so the reader starts as if ESC had just been read.
                // For "%82" StepCommand ignores the '%', '8' waits for its byte, and '2' clears
                // the pending leave.
                m_nState = kCommand;
                m_bCommandFresh = true;
                m_ring.Push(bytes + i, count - i);
                break;
            }
        }
    }
    ParseStream();
}

void CGameReader::ParseStream() {
    if (s_bMessageOpen || m_nState == kEnded) {
        return;
    }
    // Leaving restarts each run from the ground state, except inside an escape introducer or a
    // control sequence that the chunk cut, so a split closing command still ends the room.
    const bool inIntroducer = m_nState == kAfterEsc || m_nState == kControl ||
                              (m_nState == kCommand && (m_bCommandFresh || m_bCommandEight));
    if (m_bLeavePending && !inIntroducer) {
        m_nState = kGround;
    }
    // The ring is asked again on each pass, so bytes pushed while ShowMessage runs are read by
    // this same loop.
    while (m_ring.Available() > 0) {
        Step(m_ring.Pop());
        if (m_nState == kEnded) {
            return;
        }
    }
    FlushText();
}

void CGameReader::Step(unsigned char b) {
    switch (m_nState) {
    case kGround:
        StepGround(b);
        break;
    case kAfterEsc:
        StepAfterEsc(b);
        break;
    case kControl:
        StepControl(b);
        break;
    case kBoardDump:
        StepDump(b);
        break;
    case kCommand:
        StepCommand(b);
        break;
    case kMessage:
        StepMessage(b);
        break;
    // Field numbers such as 4 or 201 arrive here. kEnded doesn't, because ParseStream stops first.
    default:
        StepField(b);
        break;
    }
}

void CGameReader::StepGround(unsigned char b) {
    if (b == kEsc) {
        if (m_bLineBreakPending) {
            AppendText('\r');
            AppendText('\n');
            m_bLineBreakPending = false;
        }
        m_nState = kAfterEsc;
        return;
    }
    if (IsBoardByte(b)) {
        if (!InBoardArea()) {
            AppendText(static_cast<char>(b));
            return;
        }
        if (b == 0xA1) {
            m_bStoneLead = true;
        } else if (b == 0xA3 || b == 0xA6) {
            // A6 can be a lead or a second byte. For A6 A6 the first sets the lead and the second
            // places an empty point; for A6 AB the last branch places it.
            if (m_bGridLead) {
                PlaceFromCursor(0);
            } else {
                m_bGridLead = true;
            }
        } else if (b == 0xDB || b == 0xDC) {
            if (m_bStoneLead) {
                m_bStoneLead = false;
                const bool filled = b == 0xDC;
                // The attribute changes both sign and size: with it DC gives 1 and DB -1, without
                // it DC gives -2 and DB 2. SetPoint treats the twos as a stone just played.
                PlaceFromCursor(m_bAttribute ? (filled ? 1 : -1) : (filled ? -2 : 2));
            }
        } else if (m_bGridLead) {
            PlaceFromCursor(0);
        }
        return;
    }
    // Printed text doesn't advance the stored cursor, so this tests where the last H sequence put
    // it. The line break is written when the next ESC arrives.
    if ((m_nColumn == 1 && m_nRow == 23) || m_bLeavePending) {
        m_bLineBreakPending = true;
    }
    AppendText(static_cast<char>(b));
    m_bStoneLead = false;
    m_bGridLead = false;
}

bool CGameReader::InBoardArea() const {
    return m_nColumn >= 4 && m_nColumn <= 40 && m_nRow >= 2 && m_nRow <= 20;
}

// A point is two columns wide and one row high: column 16, row 5 gives x 6, y 3, and column 40,
// row 20 gives 18, 18. The cursor is overwritten with the point, so each glyph needs its own H
// sequence before it.
void CGameReader::PlaceFromCursor(int value) {
    const int x = (m_nColumn - 4) / 2;
    const int y = m_nRow - 2;
    m_nColumn = x;
    m_nRow = y;
    if (value == 0) {
        m_bGridLead = false;
    }
    SetPoint(x, y, value);
}

void CGameReader::SetPoint(int x, int y, int value) {
    if (x < 0 || x >= kBoardLines || y < 0 || y >= kBoardLines) {
        return;
    }
    // Stored before the sink is told, so a sink that reads the cell back sees the new value.
    m_cells[static_cast<std::size_t>(x * kBoardLines + y)] = value;
    const bool justPlayed = value == 2 || value == -2;
    if (justPlayed && m_bStoneSound) {
        m_sink.PlayWave(512, true);
    }
    m_sink.PointSet(x, y, value);
    if (justPlayed && m_nMode <= 1) {
        m_nStopwatch = 0;
        m_sink.PanelClock();
    }
}

void CGameReader::StepAfterEsc(unsigned char b) {
    if (b == '%') {
        m_nState = kCommand;
        m_bCommandFresh = true;
    } else if (b == '[') {
        m_nState = kControl;
        m_nParam = 0;
        // Only the first parameter is cleared here; each later one is cleared when its ';'
        // arrives. ESC [ m therefore reads as 0 and turns the attribute off.
        m_params[0] = 0;
    } else {
        m_nState = kGround;
    }
}

void CGameReader::StepControl(unsigned char c) {
    switch (c) {
    case ';':
        // Parameters after the fourth are read and ignored.
        if (m_nParam < 4) {
            ++m_nParam;
        }
        if (m_nParam < 4) {
            m_params[static_cast<std::size_t>(m_nParam)] = 0;
        }
        return;
    case 'H':
        m_nRow = m_params[0];
        m_nColumn = m_params[1];
        // The state must be set before the field is chosen, or it would undo the capture just
        // entered.
        m_nState = kGround;
        ChooseFieldOnPosition();
        return;
    case 'K':
        m_nState = kGround;
        ChooseFieldOnErase();
        return;
    case 'm':
        m_bAttribute = m_params[0] != 0;
        m_nState = kGround;
        return;
    case 'J':
        m_nState = kGround;
        return;
    default:
        break;
    }
    if (std::isalnum(c) != 0) {
        if (m_nParam < 4) {
            auto& p = m_params[static_cast<std::size_t>(m_nParam)];
            // Digits build up from the left: "50" gives 5, then 50. The result is kept in eight
            // signed bits, enough for the rows and columns tested here.
            p = static_cast<std::int8_t>(p * 10 + (c - '0'));
        }
        return;
    }
    m_nState = kGround;
}

void CGameReader::ChooseFieldOnPosition() {
    const int row = m_nRow;
    const int column = m_nColumn;
    int field = kGround;
    if (row == 1 && column == 1) {
        field = kBoardDump;
    } else if (column == 50 && m_nMode <= 1) {
        static constexpr int kPlayFields[18] = {0,  10, 4, 5, 0,  11, 11, 11, 11,
                                                11, 11, 6, 7, 12, 13, 0,  14, 15};
        // The tables are indexed by row, with entry 0 as filler, and the range is checked first.
        // ESC [ 3 ; 50 H starts field 5 in modes 0 and 1, and field 202 in the record modes.
        field = row >= 1 && row <= 17 ? kPlayFields[row] : kGround;
    } else if (column == 50) {
        static constexpr int kRecordFields[16] = {0, 0, 201, 202, 203, 0, 204, 205, 0, 0, 6, 7, 7, 0, 0, 8};
        field = row >= 1 && row <= 15 ? kRecordFields[row] : kGround;
        if (m_nMode == 2 && (row == 12 || row == 15)) {
            field = kGround;
        }
    } else if (column == 1 && m_nMode <= 1) {
        field = row == 22 ? 8 : row == 24 ? 9 : kGround;
    }
    if (field != kGround) {
        EnterCapture(field);
    }
}

// K doesn't move the cursor, so the position is that of the last H. In mode 3, row 14, column 50
// starts nothing on H, and the erase that follows starts field 108.
void CGameReader::ChooseFieldOnErase() {
    int field = kGround;
    if (m_nMode == 3 && m_nColumn == 50) {
        switch (m_nRow) {
        case 2:
            field = 101;
            break;
        case 3:
            field = 102;
            break;
        case 5:
            field = 104;
            break;
        case 6:
            field = 107;
            break;
        case 8:
            field = 106;
            break;
        case 9:
            field = 105;
            break;
        case 14:
            field = 108;
            break;
        default:
            break;
        }
    } else if (m_nMode == 3 && m_nColumn == 59 && m_nRow == 4) {
        field = 103;
    } else if (m_nMode == 2 && m_nColumn == 1 && m_nRow == 24) {
        field = 206;
    }
    if (field != kGround) {
        EnterCapture(field);
    }
}

void CGameReader::EnterCapture(int state) {
    m_nState = state;
    // The buffer isn't cleared; m_nCaptured alone says how much of it is valid.
    m_nCaptured = 0;
    m_nSkipped = 0;
    m_nEscapes = 0;
}

void CGameReader::StepCommand(unsigned char b) {
    // The byte after '8' is consumed whatever it is, so a '7' or '@' there doesn't act as a
    // command.
    if (m_bCommandEight) {
        m_bCommandEight = false;
        if (b == '2') {
            m_bLeavePending = false;
        }
        return;
    }
    m_bCommandFresh = false;
    switch (b) {
    case kEsc:
        m_nState = kAfterEsc;
        break;
    case '7':
        EnterCapture(kMessage);
        break;
    case '8':
        m_bCommandEight = true;
        break;
    case '@':
        if (m_bLeavePending) {
            // The room ends on '@' only when a leave is already pending. The state is set before
            // the sink is told, so a FeedStream call made from RoomEnded returns at once.
            m_nState = kEnded;
            m_sink.RoomEnded();
        } else {
            m_bLeavePending = true;
        }
        break;
    default:
        break;
    }
}

void CGameReader::StepMessage(unsigned char b) {
    if (b != kEsc && m_nCaptured < 99) {
        m_capture[m_nCaptured++] = static_cast<char>(b);
        return;
    }
    // The text is copied and the state moved on before the sink is called. While ShowMessage runs,
    // ParseStream returns at once in every reader and new bytes wait in the rings; the flag must
    // be cleared afterwards or no reader would parse again.
    const std::string text(m_capture.data(), m_nCaptured);
    m_nCaptured = 0;
    m_nState = kAfterEsc;
    s_bMessageOpen = true;
    m_sink.ShowMessage(text);
    s_bMessageOpen = false;
}

} // namespace reriv
