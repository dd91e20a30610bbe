// videotex_test_support.h: what the videotex tests drive the decoder with: a videotex object fed
// from a byte script, an owner view that records its caret and lets waits pass on the test clock, a
// canvas that records the drawing operations, and an encoder of operands.
#pragma once

#include "controls/term/videotex/videotex.h"
#include "platform/core/clock.h"

#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace videotex::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A multi-value operand of n bytes for the unit point (x, y).
inline Bytes Value(double x, double y, int n = 3) {
    const int bits = 3 * n;
    const int mask = (1 << bits) - 1;
    const int ix = static_cast<int>(std::lround(x * (1 << (bits - 1)))) & mask;
    const int iy = static_cast<int>(std::lround(y * (1 << (bits - 1)))) & mask;
    Bytes out;
    for (int k = n - 1; k >= 0; --k) {
        out.push_back(static_cast<std::uint8_t>(0xC0 | (((ix >> (3 * k)) & 7) << 3) | ((iy >> (3 * k)) & 7)));
    }
    return out;
}

// A colour operand of three bytes for six-bit components.
inline Bytes Color(int red, int green, int blue) {
    Bytes out;
    for (int k = 2; k >= 0; --k) {
        const int r = (red >> (2 * k)) & 3, g = (green >> (2 * k)) & 3, b = (blue >> (2 * k)) & 3;
        out.push_back(static_cast<std::uint8_t>(0xC0 | ((g >> 1) << 5) | ((r >> 1) << 4) | ((b >> 1) << 3) |
                                                ((g & 1) << 2) | ((r & 1) << 1) | (b & 1)));
    }
    return out;
}

class StubView : public CVideotexView {
public:
    void CreateCaret(QSize size) override { caretSize = size; }
    void ShowCaretAt(QPoint topLeft) override {
        caretShown = true;
        caretAt = topLeft;
    }
    void HideCaret() override { caretShown = false; }
    void DestroyCaret() override { caretSize = {}; }
    void InvalidateDrawing(const QRect& rect) override { damaged = damaged.united(rect); }
    void Wait(DWORD ms) override {
        waits.push_back(ms);
        if (onWait) {
            onWait();
        }
        if (clock != nullptr) {
            clock->Advance(ms);
        }
    }

    // Runs inside each wait, as the view's other messages do.
    std::function<void()> onWait;
    platform::TestClock* clock = nullptr;
    std::vector<DWORD> waits;
    QSize caretSize;
    QPoint caretAt;
    bool caretShown = false;
    QRect damaged;
};

// Fed from a queue of bytes; the end of the queue is the end of the line.
class ScriptedVideotex : public CVideotex {
public:
    explicit ScriptedVideotex(CVideotexView& view) : CVideotex(view) {}

    void Feed(const Bytes& bytes) {
        input.insert(input.end(), bytes.begin(), bytes.end());
        idleReads = 0;
    }
    // Line reads in order: bytes, or kNoData for a read that timed out.
    void FeedReads(std::initializer_list<int> reads) {
        input.insert(input.end(), reads.begin(), reads.end());
        idleReads = 0;
    }
    // Feeds the bytes and decodes all of them; the object then waits for more. A command still
    // waiting for its operands after them sees the line end.
    void Run(const Bytes& bytes) {
        Feed(bytes);
        noDataAtEnd = true;
        DecodeAvailable();
    }

    int ReadByte() override {
        if (input.empty()) {
            return noDataAtEnd && ++idleReads < 3 ? kNoData : -1;
        }
        const int b = input.front();
        input.pop_front();
        return b;
    }
    void WriteByte(std::uint8_t byte) override { written.push_back(byte); }
    void EndMode(int code) override {
        endCodes.push_back(code);
        if (code == 0 || code == 2 || code == 3) {
            Stop();
        }
    }

    std::deque<int> input;
    bool noDataAtEnd = false;
    int idleReads = 0;
    Bytes written;
    std::vector<int> endCodes;
};

// Records each drawing operation as a line of text.
class RecordingCanvas : public CVideotexCanvas {
public:
    explicit RecordingCanvas(std::vector<std::string>& log) : log_(log) {}

    void Clear(int color) override { Add("Clear " + std::to_string(color)); }
    void Point(QPoint at, const VideotexStyle& s) override { Add("Point " + P(at) + C(s)); }
    void Line(QPoint a, QPoint b, const VideotexStyle& s) override {
        Add("Line " + P(a) + " " + P(b) + C(s));
    }
    void Rect(QPoint a, QPoint b, bool filled, const VideotexStyle& s) override {
        Add(std::string(filled ? "RectFilled " : "Rect ") + P(a) + " " + P(b) + C(s));
    }
    void Polygon(const std::vector<QPoint>& v, bool filled, const VideotexStyle& s) override {
        std::string text = filled ? "PolyFilled" : "Poly";
        for (const QPoint& p : v) {
            text += " " + P(p);
        }
        Add(text + C(s));
    }
    void Arc(QPoint a, QPoint b, QPoint c, bool filled, const VideotexStyle& s) override {
        Add(std::string(filled ? "ArcFilled " : "Arc ") + P(a) + " " + P(b) + " " + P(c) + C(s));
    }
    void Character(QPoint at, std::string_view bytes, const VideotexStyle& s) override {
        std::string text = "Char " + P(at) + " ";
        for (unsigned char b : bytes) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%02X", b);
            text += hex;
        }
        Add(text + C(s));
    }
    void Mosaic(QPoint at, QSize cell, int code, const VideotexStyle& s) override {
        Add("Mosaic " + P(at) + " " + std::to_string(cell.width()) + "x" + std::to_string(cell.height()) +
            " " + std::to_string(code) + C(s));
    }
    void Drcs(QPoint at, const DrcsList& drcs, const VideotexStyle&) override {
        Add("Drcs " + P(at) + " records " + std::to_string(drcs.records.size()));
    }
    void Scroll(QRect field, ScrollDirection d, float distance, const VideotexStyle&) override {
        static const char* const kNames[] = {"up", "down", "left", "right"};
        Add("Scroll " + std::string(kNames[static_cast<int>(d)]) + " " + P(field.topLeft()) + " " +
            std::to_string(field.width()) + "x" + std::to_string(field.height()) + " " +
            std::to_string(distance));
    }
    void RebuildFonts(float, float) override {}
    void FieldBackground(QRect field) override {
        Add("Field " + P(field.topLeft()) + " " + std::to_string(field.width()) + "x" +
            std::to_string(field.height()));
    }
    int FieldText(QPoint, const std::string& text) override { return static_cast<int>(text.size()) * 8; }
    QSize CaretSize() const override { return {8, 16}; }

private:
    static std::string P(QPoint p) { return std::to_string(p.x()) + "," + std::to_string(p.y()); }
    static std::string C(const VideotexStyle& s) { return " c" + std::to_string(s.drawColor); }
    void Add(std::string line) { log_.push_back(std::move(line)); }

    std::vector<std::string>& log_;
};

// A scripted videotex object drawing through a recording canvas of 640 x 480.
struct RecordingFixture {
    RecordingFixture() { vtx.SetCanvas(std::make_unique<RecordingCanvas>(log), 640, 480); }

    StubView view;
    ScriptedVideotex vtx{view};
    std::vector<std::string> log;
};

} // namespace videotex::test
