// game_reader.h: CGameReader, the game room's screen reader without any window. The host's Go
// program draws a terminal screen (ANSI sequences, CP949 text, a 19 x 19 board of KS X 1001 box
// and circle characters, labelled fields at fixed places); the reader keeps the bytes in its intake
// ring and turns them into board cells, the information panel's fields and output text, answers
// the host's prompts and ends the room on the host's closing commands. It tells the play view of
// everything through CReaderSink. The play view owns one reader and feeds it every terminal chunk.
// User-interface thread only.
#pragma once

#include "controls/reriv/gameroom/intake_ring.h"
#include "controls/reriv/gameroom/pending_text.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace reriv {

class CReaderSink;

// The values of the information panel, as the reader extracts them (texts in CP949).
struct GameFields {
    std::string title;
    std::string blackPlayer;
    std::string whitePlayer;
    std::string statusLine;
    std::string lastMove;
    std::string blackClock;
    std::string whiteClock;
    std::string blackCount;
    std::string whiteCount;
    std::string roomState;
    std::string messageLine;
    std::string gameDate;
    std::string heldStatus;
    std::string blackCaptured;
    std::string whiteCaptured;
    int roomNumber = 0;
    int moveNumber = 0;
    int blackSeconds = 0;
    int whiteSeconds = 0;
};

class CGameReader {
public:
    static constexpr int kBoardLines = 19;
    // Reader states; field captures use their table numbers (4-15, 101-108, 201-206).
    static constexpr int kGround = 0;
    static constexpr int kAfterEsc = 1;
    static constexpr int kControl = 2;
    static constexpr int kBoardDump = 3;
    static constexpr int kCommand = 1000;
    static constexpr int kMessage = 2000;
    static constexpr int kEnded = -1;

    // mode: 0 playing, 1 watching, 2 records from the lobby, 3 records for the Go-record list.
    CGameReader(CReaderSink& sink, int mode);

    int Mode() const { return m_nMode; }

    // A chunk of the host's terminal bytes (WM_GAME_STREAM), then a reader run (WM_GAME_PARSE).
    // Before capture has started only the part from a "%8" inside this chunk is kept; once the room
    // has ended nothing is.
    void FeedStream(const char* bytes, std::size_t count);
    // One reader run over the waiting bytes (returns at once while the host's box is open).
    void ParseStream();

    int State() const { return m_nState; }
    bool Ended() const { return m_nState == kEnded; }
    bool CaptureStarted() const { return m_bCaptureStarted; }
    std::size_t Waiting() const { return m_ring.Available(); }

    // Board cells, index x * 19 + y (x the column from the left, y the row from the top).
    int Cell(int x, int y) const { return m_cells[static_cast<std::size_t>(x * kBoardLines + y)]; }
    const std::array<int, kBoardLines * kBoardLines>& Cells() const { return m_cells; }
    // Sets one cell and tells the sink; +2/-2 play the stone sound (when on) and, in modes 0 and 1,
    // reset the stopwatch. Points outside 0-18 are ignored.
    void SetPoint(int x, int y, int value);

    const GameFields& Fields() const { return m_fields; }
    // The play view sets the title, date and room values of its first paint here.
    GameFields& Fields() { return m_fields; }

    // The per-move stopwatch in seconds (the play view's clock timer advances it).
    int Stopwatch() const { return m_nStopwatch; }
    void SetStopwatch(int seconds) { m_nStopwatch = seconds; }
    bool StoneSound() const { return m_bStoneSound; }
    void SetStoneSound(bool on) { m_bStoneSound = on; }

    // Set by the watcher's leave command and the host's first ESC % @; cleared by ESC % 8 2, the
    // host's request prompt and a typed "/y".
    bool LeavePending() const { return m_bLeavePending; }
    void SetLeavePending(bool pending) { m_bLeavePending = pending; }

    // Whether the host's ESC % 7 box is open in some reader of the process.
    static bool MessageOpen() { return s_bMessageOpen; }

private:
    void Step(unsigned char b);
    void StepGround(unsigned char b);
    void StepAfterEsc(unsigned char b);
    void StepControl(unsigned char b);
    void StepCommand(unsigned char b);
    void StepDump(unsigned char b);
    void StepMessage(unsigned char b);
    void StepField(unsigned char b);

    bool InBoardArea() const;
    void PlaceFromCursor(int value);
    void EnterCapture(int state);
    void ChooseFieldOnPosition();
    void ChooseFieldOnErase();
    void EndField();
    void ProcessField(int state, std::string_view s);
    void ProcessClock(std::string_view s, std::string& clock, int& seconds);
    void ProcessCount(std::string_view s, std::string& count, int seconds);
    void ProcessMoveReport(std::string_view s);
    void ProcessDumpPiece(std::string_view piece);
    void EndDump();

    void AppendText(char b);
    void AppendRaw(char b);
    bool TailEndsWith(std::string_view marker) const;
    void FlushText();

    CReaderSink& m_sink;
    int m_nMode;

    CIntakeRing m_ring;
    bool m_bCaptureStarted = false;
    int m_nState = kGround;
    // ESC % seen and no command byte read yet; the '8' of the command state waiting for its byte.
    bool m_bCommandFresh = false;
    bool m_bCommandEight = false;

    int m_nRow = 0;
    int m_nColumn = 0;
    std::array<std::int8_t, 4> m_params{};
    int m_nParam = 0;
    bool m_bAttribute = false;
    bool m_bStoneLead = false;
    bool m_bGridLead = false;
    bool m_bLineBreakPending = false;
    bool m_bLeavePending = false;

    // The capture of the current field, dump piece or message.
    std::array<char, 1024> m_capture{};
    std::size_t m_nCaptured = 0;
    int m_nSkipped = 0;
    int m_nEscapes = 0;
    int m_nDumpColumn = 0;
    int m_nDumpRow = 0;
    bool m_bDumpStarted = false;

    CPendingText m_text;
    // The last bytes given to the text, with whether each starts a character, for the prompts and
    // suppressed lines that may span chunks.
    std::array<char, 64> m_tail{};
    std::array<bool, 64> m_tailStarts{};
    std::size_t m_nTail = 0;
    bool m_bInPair = false;
    bool m_bSuppressLine = false;

    std::array<int, kBoardLines * kBoardLines> m_cells{};
    GameFields m_fields;
    int m_nStopwatch = 0;
    bool m_bStoneSound = true;

    static bool s_bMessageOpen;
};

} // namespace reriv
