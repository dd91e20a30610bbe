// reader_sink.h: what the game room's screen reader (CGameReader) tells the play view. The reader
// turns the host's terminal screen into board points, panel fields and output text without any
// window; the play view implements this interface to repaint the board view, refresh the
// information panel, fill the output window, show boxes, play sounds and write to the host line.
// Every call comes synchronously from inside a reader call on the user-interface thread. Texts are
// CP949 bytes.
#pragma once

#include <string_view>

namespace reriv {

class CReaderSink {
public:
    virtual ~CReaderSink() = default;

    // One board cell changed (the reader's cells already hold value: 0 empty, +1/-1 black/white,
    // +2/-2 black/white just played). 0: invalidate the point's square with erasing; non-zero:
    // repaint that point at once (RepaintPoint). Sounds and the stopwatch are the reader's.
    virtual void PointSet(int x, int y, int value) = 0;
    // A full-board dump has been written into the cells without per-point notices: invalidate the
    // play view with its children (the board view included) and update at once.
    virtual void BoardDumped() = 0;

    // WM_PANEL_UPDATE: a field other than a clock changed (values in CGameReader::Fields()).
    virtual void PanelUpdate() = 0;
    // WM_PANEL_CLOCK: a clock or the per-move stopwatch changed.
    virtual void PanelClock() = 0;

    // Whether the output window exists; while it does not, pending text stays in the reader.
    virtual bool OutputReady() const = 0;
    // Text for the output window: replaces its selection with the caret at the end, then trims the
    // window above 30,720 characters. Plain text, no markup.
    virtual void ShowText(std::string_view text) = 0;

    // The host's ESC % 7 message: a modal box with the caption "종료" and the warning icon. It may
    // run a nested event loop; reader calls made meanwhile keep their bytes for later. The reader
    // must outlive the call (delete the play view later, not inside the box).
    virtual void ShowMessage(std::string_view text) = 0;

    // Raw bytes to the host line (WriteLine: EventSendMsg(1, WM_LINEWRITE, count, bytes, 1)).
    virtual void WriteLine(std::string_view bytes) = 0;

    // The host ended the room: EventServiceStatus(4, 2, 0) and the control's game-room flag cleared.
    virtual void RoomEnded() = 0;

    // The control's wave resource (512 stone, 513 byo-yomi warning, 514 time out); synchronous
    // plays are skipped when the sound device is busy, asynchronous ones are not waited for.
    virtual void PlayWave(int resource, bool synchronous) = 0;
};

} // namespace reriv
