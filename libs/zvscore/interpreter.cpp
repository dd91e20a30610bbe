// interpreter.cpp: reading, tokenizing, typing and dispatching the lines of a keyword-line text.
#include "zvscore/interpreter.h"

#include <cstdlib>
#include <cstring>
#include <new>

// Runs a text of commands one terminated line at a time. Interpret cuts off a line, Tokenize
// stores its pieces in m_Tokens as text symbols, and ParseLine retypes them from the keyword and
// command tables before calling the derived class's OnCommand. The token list is emptied before
// each line, so a symbol pointer must not be kept beyond the line it came from. The tables, the
// delimiters and the text are held by pointer only and have to outlive their use here.
CSymbolList::~CSymbolList() {
    Reset();
}

void CSymbolList::DeleteContent(void* data) {
    delete static_cast<tagSYMBOL*>(data);
}

int CSymbolList::AddSymbol(int type, int value, const std::string& text) {
    if (type != ZVS_SYM_INTEGER && type != ZVS_SYM_KEYWORD && type != ZVS_SYM_TEXT) {
        return -2;
    }
    auto* symbol = new (std::nothrow) tagSYMBOL{type, value, text};
    if (symbol == nullptr) {
        return -2;
    }
    // The list owns the symbol only once a node holds it, so a failed add has to free it here.
    if (AddNode(static_cast<void*>(symbol)) < 0) {
        delete symbol;
        return -2;
    }
    return 1;
}

tagSYMBOL* CSymbolList::GetAt(int n) const {
    if (n < 0 || n >= GetNodeNum()) {
        return nullptr;
    }
    return static_cast<tagSYMBOL*>(SearchNode(n)->data);
}

CInterpreter::CInterpreter(char terminator, const char* delimiters, const tagKEYWORD* keywords,
                           int keywordCount, const tagCOMMAND* commands, int commandCount)
    : m_cTerminator(terminator), m_pDelimiters(delimiters), m_pKeywords(keywords), m_nKeywords(keywordCount),
      m_pCommands(commands), m_nCommands(commandCount) {}

CInterpreter::~CInterpreter() {
    m_Tokens.Reset();
}

int CInterpreter::Interpret() {
    for (;;) {
        m_Tokens.Reset();
        if (m_pReadPos == nullptr || *m_pReadPos == '\0') {
            return 1;
        }
        const char* end = std::strchr(m_pReadPos, m_cTerminator);
        if (end == nullptr || end == m_pReadPos) {
            return 2;
        }
        const std::string line(m_pReadPos, static_cast<std::size_t>(end - m_pReadPos));
        // Moved on before the line runs: after a failure the read position is already behind the
        // failed line.
        m_pReadPos = end + 1;
        if (Tokenize(line) < 0 || ParseLine() < 0) {
            m_Tokens.Reset();
            return -1;
        }
    }
}

int CInterpreter::Tokenize(const std::string& line) {
    bool quoted = false;
    std::string token;
    const auto flush = [&] {
        if (!token.empty()) {
            m_Tokens.AddSymbol(ZVS_SYM_TEXT, 0, token);
            token.clear();
        }
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            // A quote switches the mode without ending the token: with a blank as delimiter, a"b
            // c"d becomes the single token ab cd. An empty pair of quotes yields no token, since
            // flush drops empty ones.
            quoted = !quoted;
        } else if (quoted && c == '\\') {
            // The backslash stays in the token along with the character after it, so a quote
            // following it does not close the quoted part. Outside quotes a backslash is an
            // ordinary character.
            token += c;
            if (i + 1 < line.size()) {
                token += line[++i];
            }
        } else if (!quoted && std::strchr(m_pDelimiters, c) != nullptr && c != '\0') {
            flush();
        } else {
            token += c;
        }
    }
    flush();
    return quoted ? -3 : 1;
}

int CInterpreter::ParseLine() {
    for (void* p : m_Tokens) {
        auto* symbol = static_cast<tagSYMBOL*>(p);
        for (int k = 0; k < m_nKeywords; ++k) {
            if (symbol->text == m_pKeywords[k].name) {
                symbol->type = ZVS_SYM_KEYWORD;
                symbol->value = m_pKeywords[k].value;
                break;
            }
        }
    }
    const tagSYMBOL* first = m_Tokens.GetAt(0);
    if (first == nullptr || first->type != ZVS_SYM_KEYWORD) {
        return -1;
    }
    int command = -1;
    for (int c = 0; c < m_nCommands; ++c) {
        if (m_pCommands[c].types[0] == first->value) {
            command = c;
            break;
        }
    }
    if (command < 0) {
        return -2;
    }
    const tagCOMMAND& entry = m_pCommands[command];
    if (GetTokenCount() > entry.maxTokens) {
        return -1;
    }
    // The bound of 10 is the size of the types array. An entry that is neither integer nor text
    // leaves the symbol as the keyword pass made it.
    for (int i = 1; i < GetTokenCount() && i < 10; ++i) {
        tagSYMBOL* symbol = m_Tokens.GetAt(i);
        if (entry.types[i] == ZVS_SYM_INTEGER) {
            symbol->type = ZVS_SYM_INTEGER;
            // atoi's reading without its overflow: out-of-range numbers stop at the int's limits.
            const long long n = std::strtoll(symbol->text.c_str(), nullptr, 10);
            // 12ab reads as 12 and abc as 0; 3000000000 becomes 2147483647 and -3000000000 becomes
            // -2147483647.
            symbol->value =
                static_cast<int>(n > 0x7FFFFFFFLL ? 0x7FFFFFFFLL : (n < -0x7FFFFFFFLL ? -0x7FFFFFFFLL : n));
        } else if (entry.types[i] == ZVS_SYM_TEXT) {
            // An operand spelled like a keyword is still the text the command expects.
            symbol->type = ZVS_SYM_TEXT;
            symbol->value = 0;
        }
    }
    return OnCommand(command);
}
