// picedit_mask.h: the text model of the masked edit (CPicEdit): a parsed picture mask and the display
// text laid over it, one CP949 character per mask position. Literal positions show the mask's
// literal; placeholder positions hold an entered character or the prompt. No window is involved, so
// the mask rules are tested as tables; CPicEditEngine adds the caret and keys on top.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CPicMask {
public:
    // One character: a single byte, or a double-byte CP949 character as (lead << 8) | trail, the
    // form the input-method character message carries.
    using Char = std::uint16_t;

    static constexpr std::string_view kPlaceholders = "9ANLUX";
    static constexpr char kEscape = '/';

    // Splits CP949 bytes into characters; a lead byte takes the byte after it.
    static std::vector<Char> SplitCp949(std::string_view text);
    static void AppendCp949(std::string& out, Char c);

    // Parses the mask and rebuilds the display with every placeholder empty. A placeholder letter
    // after the escape character is a literal; the escape character itself is dropped.
    void ParseMaskString(std::string_view mask);
    // Literals from the mask, the prompt in every placeholder.
    void BuildDisplayStr();

    int GetLength() const { return static_cast<int>(m_mask.size()); }
    // TRUE for a literal and for any position outside the mask.
    bool IsMaskLiteral(int p) const;
    // Whether c may stand in placeholder p, converting it to the placeholder's case. Letters are
    // ASCII letters only; a double-byte character suits only "X".
    bool IsCharValid(int p, Char& c) const;

    // The first placeholder after p; p itself when p is at or beyond the end; -1 when none.
    int GetNextDataPos(int p) const;
    // The last placeholder before p, or -1.
    int GetPrevDataPos(int p) const;
    // The first placeholder at or after p, or -1.
    int GetDataPosFrom(int p) const;
    int GetLastDataPos() const { return GetPrevDataPos(GetLength()); }
    bool IsFilled(int p) const;
    // Just behind the last filled placeholder before p; p when the placeholder at or after p is
    // filled; the first placeholder when nothing before p is filled.
    int FindLastFilledDataPos(int p) const;

    // Inserts c at placeholder p, moving the filled placeholders from p one placeholder right. FALSE
    // when p is not a placeholder or the last placeholder is filled.
    bool PushChar(int p, Char c);
    // Removes the placeholders from `to` up to `from`, moving the later ones left and emptying those
    // left over at the end; saveUndo first keeps the display as the undo text.
    void PullChar(int from, int to, bool saveUndo);
    // Empties the placeholders of [start, end) (insertMode: removes them as PullChar does). The
    // result is start, or -1 for a range outside the mask.
    int ClearDataRange(int start, int end, bool insertMode);
    // Puts text (CP949) into the placeholders from the first one at or after start; start 0 first
    // empties them all. Invalid characters are skipped, except that without skipPrompt a prompt
    // character leaves its placeholder empty. FALSE for an empty mask, a start outside it, or no
    // placeholder at or after start.
    bool SetData(std::string_view text, int start, bool insert, bool skipPrompt);
    // The placeholders of [start, end) in order: literals left out, prompts as blanks; trim drops
    // trailing blanks.
    std::string GetData(int start, int end, bool trim) const;
    void EmptyData();

    Char GetCharAt(int p) const { return m_display[static_cast<std::size_t>(p)]; }
    void SetCharAt(int p, Char c) { m_display[static_cast<std::size_t>(p)] = c; }
    const std::vector<Char>& GetDisplay() const { return m_display; }
    // The display as CP949 bytes.
    std::string GetString() const;

    char GetPromptChar() const { return m_prompt; }
    // Every placeholder showing the old prompt shows c; a zero c is ignored.
    void SetPromptChar(char c);

    void SaveUndo() { m_undo = m_display; }
    bool HasUndo() const { return !m_undo.empty(); }
    // Exchanges the display and the undo text.
    void SwapUndo() { m_display.swap(m_undo); }
    void EmptyUndo() { m_undo.clear(); }

private:
    struct MaskPos {
        Char literal;     // the literal shown, for a literal position
        char placeholder; // one of kPlaceholders, or 0 for a literal
    };

    bool IsPlaceholder(int p) const { return !IsMaskLiteral(p); }

    std::vector<MaskPos> m_mask;
    std::vector<Char> m_display;
    std::vector<Char> m_undo;
    char m_prompt = ' ';
};
