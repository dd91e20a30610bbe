// videotex.h: CVideotex, the decoder of the host's videotex graphics. Line bytes come in through
// the pure virtual ReadByte (the terminal's subclass reads its link), are decoded as code sets,
// controls, escape sequences, picture description instructions and macros, and are drawn through a
// canvas: normally the renderer into the retained picture that the owner view repaints from.
// Replies and typed characters go out through WriteByte; the stream ends the mode through EndMode.
#pragma once

#include "controls/term/videotex/videotex_canvas.h"
#include "controls/term/videotex/videotex_palette.h"
#include "controls/term/videotex/videotex_types.h"
#include "controls/term/videotex/videotex_view.h"

#include <QImage>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace videotex {

class CVideotexRenderer;

class CVideotex {
public:
    static constexpr int kNoData = -802; // ReadByte: nothing arrived in time
    static constexpr int kMacroCount = 96;
    static constexpr int kMacroStackDepth = 95;
    static constexpr std::size_t kMacroMaxLength = 3999;
    static constexpr int kPolygonMaxVertices = 250;
    static constexpr std::size_t kFieldTextMax = 80;
    static constexpr DWORD kWaitLimitMs = 30'000;
    // Bytes replayed from macros for one line byte before the running macros are abandoned.
    static constexpr long kMacroReplayLimit = 1'000'000;
    // What one drawing primitive counts as, in replayed bytes.
    static constexpr long kDrawCharge = 64;
    // An arc or circle is up to ninety lines; a DRCS replays its records, most costly as arcs.
    static constexpr long kArcWeight = 16;

    explicit CVideotex(CVideotexView& view);
    virtual ~CVideotex();
    CVideotex(const CVideotex&) = delete;
    CVideotex& operator=(const CVideotex&) = delete;

    // The next line byte 0-255, kNoData when none arrived in time, another negative value when the
    // line is gone.
    virtual int ReadByte() = 0;
    virtual void WriteByte(std::uint8_t byte) = 0;
    // The stream asks to leave videotex mode (0 and 2: the host ended it).
    virtual void EndMode(int code) = 0;

    // The host's fixed palette, or none; taken before the surface is created.
    void SetFixedPalette(const FixedPalette* palette) { palette_.SetFixedPalette(palette); }
    // A white picture of the drawing size, drawn by the renderer.
    void CreateSurface(int width, int height);
    // Draws through `canvas` instead, with the mapping of a drawing area of width x height.
    void SetCanvas(std::unique_ptr<CVideotexCanvas> canvas, int width, int height);
    // The retained picture; null before CreateSurface.
    const QImage* Picture() const;

    // Decodes every byte that has arrived, until the line has nothing more or the object stopped.
    void DecodeAvailable();
    bool HasBufferedInput();
    void RecordInput(std::uint8_t byte);
    void ProcessByte(std::uint8_t byte);
    // A character typed in videotex mode: to the host, or into the open field.
    void TypeChar(std::uint8_t ch);

    bool IsStopped() const { return stopped_; }
    bool InFieldEntry() const { return fieldEntry_; }
    const std::string& FieldTextValue() const { return fieldText_; }

    // Decoder state, read by tests and by the view.
    VtPoint DrawingPoint() const { return drawPoint_; }
    VtPoint ActivePosition() const { return activePos_; }
    const VideotexStyle& Style() const { return style_; }
    const CVideotexPalette& Palette() const { return palette_; }
    bool InUse(int index) const { return inUse_[index & 15]; }
    std::uint8_t Set(int slot) const { return sets_[slot]; } // G0-G3, then GL, GR
    bool Wrapped() const { return wrap_; }
    int MacroDepth() const { return macroDepth_; }
    int MultiValueLength() const { return multiLength_; }
    bool ThreeDimensional() const { return threeD_; }
    // Minimum and maximum corners of the text field.
    VtPoint FieldMin() const { return fieldMin_; }
    VtPoint FieldMax() const { return fieldMax_; }
    const VideotexMapping& Mapping() const { return mapping_; }

protected:
    // Marks the object stopped: reads give 0 and nothing more is drawn.
    void Stop() { stopped_ = true; }

private:
    enum SetSlot { G0, G1, G2, G3, GL, GR };
    enum class Move { Forward, Backward, Down, Up };
    struct MacroCursor {
        std::shared_ptr<const std::vector<std::uint8_t>> body;
        std::size_t pos = 0;
    };
    struct ReadUndo {
        bool fromMacro = false;
        int depth = 0;
        MacroCursor cursor;
    };

    // Byte input (videotex_input.cpp).
    std::uint8_t NextByte();
    void UnreadByte();
    int ReadLine();
    void DecodeLoop();

    // Controls and escapes (videotex_controls.cpp).
    void Dispatch(std::uint8_t b);
    void Graphic(std::uint8_t set, std::uint8_t b);
    void C0(std::uint8_t b);
    void C1(std::uint8_t b);
    void SingleShift(int slot);
    void NonSelectiveReset();
    void Escape();
    void PrivateSequence();
    void Reply(std::initializer_list<std::uint8_t> bytes);
    void SetCharField(float width, float height);

    // Macros and DRCS definitions (videotex_macros.cpp).
    void DefineMacro(bool runNow);
    void SkipDefinition(bool texture);
    void RunMacro(int code);
    void DefineDrcs();
    void Record(DrcsRecord::Kind kind, VtPoint a, VtPoint b = {}, VtPoint c = {});

    // Operands (videotex_operands.cpp).
    bool IsOperand(std::uint8_t b, bool pointSetAbs = false) const;
    std::optional<std::uint8_t> ReadOperandByte(bool pointSetAbs = false);
    std::optional<VtPoint> ReadValue(bool pointSetAbs = false);
    std::optional<int> ReadSingleValue();
    bool ReadColor(int& red, int& green, int& blue);
    void SkipOperands();

    // Picture description instructions (videotex_pdi.cpp).
    void Pdi(int opcode);
    void PdiReset();
    void PdiDomain();
    void PdiText();
    void PdiTexture();
    void PdiPoints(int opcode);
    void PdiLines(int opcode);
    void PdiArcs(int opcode);
    void PdiRects(int opcode);
    void PdiPolygon(int opcode);
    void PdiField();
    void PdiWait();
    void DrawArc(VtPoint start, VtPoint middle, VtPoint end, bool filled);
    void DrawPoint(VtPoint at);
    void DrawLine(VtPoint from, VtPoint to);

    // Colours (videotex_color.cpp).
    void SelectColor();
    void SetColor();
    void ResetColorsToDefault(int mode);

    // Positions (videotex_position.cpp).
    void ResetState();
    void SetPelPixels();
    void Advance(float charSpacing);
    void MoveActive(Move move);
    void ReturnToEdge();
    void HomePosition();
    void ActiveMoved();
    void GraphicsMoved();
    float CharStep(bool alongX, float spacing) const;
    float RowStep(bool alongX) const;
    bool InsideField(VtPoint p) const;
    void ScrollField(ScrollDirection direction, float distance);
    void SetField(VtPoint origin, VtPoint size);
    void SetDefaultField();
    bool Rotated() const;
    void DrawMosaic(int code);

    // Draws on the canvas unless there is none or the object stopped. Drawing from a macro counts
    // against the replay limit as `weight` primitives, so that a runaway macro that draws ends sooner.
    template <class F> void Draw(F&& draw, long weight = 1) {
        if (canvas_ && !stopped_) {
            if (macroDepth_ > 0) {
                replayed_ += weight * kDrawCharge;
            }
            draw(*canvas_);
        }
    }

    // Field entry (videotex_field_entry.cpp).
    void StartFieldEntry();
    void DrawField();
    QRect FieldPixelRect() const;
    void SendFieldAnswer();

    CVideotexView& view_;
    CVideotexPalette palette_;
    std::unique_ptr<CVideotexCanvas> canvas_;
    CVideotexRenderer* renderer_ = nullptr; // the canvas when it is the renderer
    VideotexMapping mapping_;

    // Input.
    std::array<MacroCursor, kMacroStackDepth> returnStack_{};
    MacroCursor macro_;
    int macroDepth_ = 0;
    long replayed_ = 0;
    std::array<ReadUndo, 2> undo_{};
    int undoCount_ = 0;
    int pushback_ = 0;
    std::array<std::uint8_t, 128> history_{};
    int historyIndex_ = 0;
    bool buffered_ = false;
    bool stopped_ = false;
    bool decoding_ = false;

    // Definitions.
    std::array<std::shared_ptr<const std::vector<std::uint8_t>>, kMacroCount> macros_{};
    std::array<std::unique_ptr<DrcsList>, kMacroCount> drcs_{};
    DrcsList* recording_ = nullptr;

    // Decoder state.
    std::array<std::uint8_t, 6> sets_{};
    VideotexStyle style_;
    std::array<bool, 16> inUse_{};
    VtPoint drawPoint_;
    VtPoint activePos_{0, kUnitHeight - kDefaultCharHeight};
    int singleLength_ = 1;
    int multiLength_ = 3;
    bool threeD_ = false;
    int path_ = 0;
    float charSpacing_ = 1.0f;
    float rowSpacing_ = 1.0f;
    int moveAttr_ = 0;
    bool scrollMode_ = false;
    VtPoint fieldOrigin_;
    VtPoint fieldCorner_{kUnitWidth, kUnitHeight};
    VtPoint fieldSize_{kUnitWidth, kUnitHeight};
    VtPoint fieldMin_;
    VtPoint fieldMax_{kUnitWidth, kUnitHeight};
    bool wrap_ = false;

    // Field entry.
    bool fieldEntry_ = false;
    std::string fieldText_;
};

} // namespace videotex
