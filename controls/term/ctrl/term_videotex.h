// term_videotex.h: CTermVideotex, the terminal view's videotex object: the decoder reading the
// host link through the emulator's port with 100 ms waits, writing replies and typed characters to
// the link, and ending the videotex screen by returning the module to TM_NORMAL.
//
// The decoder's waits dispatch window messages, so its view may be destroyed while it runs. It
// reaches the view only through a relay that the view cuts (ForgetView) before it goes; the loop
// holds the object by shared pointer and frees it once it has unwound.
#pragma once

#include "controls/term/core/sr_ansi_terminal.h"
#include "controls/term/videotex/videotex.h"
#include "controls/term/videotex/videotex_view.h"

// Forwards to the view while it lives; after Cut, draws and waits on nothing.
class CTermVideotexRelay : public videotex::CVideotexView {
public:
    explicit CTermVideotexRelay(videotex::CVideotexView& view) : view_(&view) {}
    void Cut() { view_ = nullptr; }

    void CreateCaret(QSize size) override;
    void ShowCaretAt(QPoint topLeft) override;
    void HideCaret() override;
    void DestroyCaret() override;
    void InvalidateDrawing(const QRect& rect) override;
    void Wait(DWORD ms) override;

private:
    videotex::CVideotexView* view_;
};

// The relay is a base so that it exists before the decoder that refers to it.
class CTermVideotex : private CTermVideotexRelay, public videotex::CVideotex {
public:
    static constexpr int kReadWaitMs = 100;

    CTermVideotex(videotex::CVideotexView& view, term::SRAnsiTerminal& port)
        : CTermVideotexRelay(view), CVideotex(static_cast<CTermVideotexRelay&>(*this)), port_(port) {}

    int ReadByte() override;
    void WriteByte(std::uint8_t byte) override;
    void EndMode(int code) override;
    // The view is going, or has left the videotex screen: the decoder stops and touches it no more.
    void ForgetView();

private:
    term::SRAnsiTerminal& port_;
};
