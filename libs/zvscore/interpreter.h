// interpreter.h: the engine's keyword-line interpreter. A text is read line by line; each line is cut
// into tokens (quotes keep delimiters, a backslash keeps the character after it), tokens that spell a
// keyword become keywords, the first keyword chooses a command from the command table, operands are
// typed as the command's entry says, and the derived class executes the line. Frame-definition texts
// and list-box item texts are read with it. Lines and tokens may be of any length.
#pragma once

#include "zvscore/linked_list.h"

#include <string>

// Symbol types.
constexpr int ZVS_SYM_INTEGER = 0x1000;
constexpr int ZVS_SYM_KEYWORD = 0x1001;
constexpr int ZVS_SYM_TEXT = 0x1002;

struct tagSYMBOL {
    int type = ZVS_SYM_TEXT;
    int value = 0;    // the number, or the keyword's value
    std::string text; // the token as written (also kept for numbers and keywords)
};

// The symbols of one line, in order.
class CSymbolList : public CLinkedList {
public:
    ~CSymbolList() override;
    void DeleteContent(void* data) override;
    // 1, or -2 for a type that is none of the three (nothing is added).
    int AddSymbol(int type, int value, const std::string& text);
    tagSYMBOL* GetAt(int n) const;
};

struct tagKEYWORD {
    const char* name;
    int value;
};

// A command: its maximum token count and the types of its tokens; the first "type" is the command's
// keyword value, the others symbol types (0 past the maximum).
struct tagCOMMAND {
    int maxTokens;
    int types[10];
};

class CInterpreter {
public:
    virtual ~CInterpreter();

    // Runs the text from the read position: 1 when all of it was consumed, 2 when it stopped before a
    // line without a terminator or at an empty line (the read position stays at that line), -1 when a
    // line failed (the lines before it stay applied).
    int Interpret();
    void SetReadPos(const char* text) { m_pReadPos = text; }
    const char* GetReadPos() const { return m_pReadPos; }

protected:
    CInterpreter(char terminator, const char* delimiters, const tagKEYWORD* keywords, int keywordCount,
                 const tagCOMMAND* commands, int commandCount);

    // Executes the current line as command number `command`; its result is the line's.
    virtual int OnCommand(int command) = 0;

    CSymbolList& GetTokens() { return m_Tokens; }
    int GetTokenCount() const { return m_Tokens.GetNodeNum(); }

private:
    int Tokenize(const std::string& line);
    int ParseLine();

    char m_cTerminator;
    const char* m_pDelimiters;
    const tagKEYWORD* m_pKeywords;
    int m_nKeywords;
    const tagCOMMAND* m_pCommands;
    int m_nCommands;
    CSymbolList m_Tokens;
    const char* m_pReadPos = nullptr;
};
