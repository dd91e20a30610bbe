// script_lexer.cpp: the tokenizer.
#include "platform/script/script_lexer.h"

#include "platform/script/script_convert.h"
#include "platform/script/script_error.h"

#include <cmath>

namespace platform::script {

namespace {

// Turns script source into a flat list of tokens in one left-to-right pass. Tokenize builds a
// Lexer, whose Run looks at the character at pos_ and hands over to a reader that moves pos_ past
// what it took and, where the parser needs it, appends a token. The readers share pos_, line_ and
// tokens_, and the order of the tests in Run matters because some characters can start more than
// one thing. Text that fits nowhere ends the pass with a ScriptError that carries the current
// line.
bool IsNameStart(char16_t c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Digits and the underscore continue a name but cannot start one, so a leading underscore is
// either a line continuation or an invalid character.
bool IsNameChar(char16_t c) {
    return IsNameStart(c) || (c >= u'0' && c <= u'9') || c == u'_';
}

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

[[noreturn]] void Fail(int number, int line) {
    ScriptError error = ScriptError::Of(number);
    error.line = line;
    throw error;
}

class Lexer {
public:
    explicit Lexer(const std::u16string& s) : src_(s) {}

    std::vector<Token> Run() {
        while (pos_ < src_.size()) {
            const char16_t c = src_[pos_];
            if (c == u' ' || c == u'\t' || c == 0xA0 || c == 0xFEFF || c == u'\0') {
                ++pos_;
            } else if (c == u'\r' || c == u'\n') {
                NewLine();
            } else if (c == u'\'') {
                SkipComment();
            } else if (c == u'_' && AtContinuation()) {
                continue;
            } else if (IsNameStart(c)) {
                ReadName();
            } else if (IsDigit(c) ||
                       (c == u'.' && pos_ + 1 < src_.size() && IsDigit(src_[pos_ + 1]) && !AfterOperand())) {
                ReadNumber();
            } else if (c == u'&' && pos_ + 1 < src_.size() &&
                       (src_[pos_ + 1] == u'H' || src_[pos_ + 1] == u'h' || src_[pos_ + 1] == u'O' ||
                        src_[pos_ + 1] == u'o')) {
                ReadRadix();
            } else if (c == u'"') {
                ReadString();
            } else if (c == u'#' && ClosingHash() != std::u16string::npos) {
                ReadDate();
            } else {
                ReadOperator(c);
            }
        }
        // The extra Newline ends a last statement that has no line end, and the parser relies on
        // End being the final token: reading past the list keeps returning it.
        Push(Tok::Newline);
        Push(Tok::End);
        // A member is not moved implicitly on return. The move leaves tokens_ without its
        // contents, so Run is meant for one call per Lexer.
        return std::move(tokens_);
    }

private:
    void Push(Tok kind) {
        Token t;
        t.kind = kind;
        t.line = line_;
        tokens_.push_back(std::move(t));
    }

    bool AfterOperand() const {
        if (tokens_.empty()) {
            return false;
        }
        const Tok k = tokens_.back().kind;
        return k == Tok::Name || k == Tok::RParen || k == Tok::Number || k == Tok::String;
    }

    void NewLine() {
        // A carriage return and line feed pair counts as one line end; otherwise line numbers
        // would run at double speed.
        if (src_[pos_] == u'\r' && pos_ + 1 < src_.size() && src_[pos_ + 1] == u'\n') {
            ++pos_;
        }
        ++pos_;
        // Pushed before line_ goes up, so the Newline token belongs to the line it ends.
        Push(Tok::Newline);
        ++line_;
    }

    void SkipComment() {
        // Stops in front of the line end, so Run still emits the Newline that closes a statement
        // standing before the comment.
        while (pos_ < src_.size() && src_[pos_] != u'\r' && src_[pos_] != u'\n') {
            ++pos_;
        }
    }

    // " _" followed by the line's end joins the lines.
    bool AtContinuation() {
        // Works on a copy of the position, so a failed test leaves pos_ where it was.
        std::size_t p = pos_ + 1;
        while (p < src_.size() && (src_[p] == u' ' || src_[p] == u'\t')) {
            ++p;
        }
        if (p < src_.size() && src_[p] != u'\r' && src_[p] != u'\n') {
            return false;
        }
        if (p < src_.size() && src_[p] == u'\r' && p + 1 < src_.size() && src_[p + 1] == u'\n') {
            ++p;
        }
        // At the end of the text this puts pos_ one past the size, which the "<" tests on pos_
        // tolerate.
        pos_ = p + 1;
        ++line_;
        return true;
    }

    void ReadName() {
        const std::size_t start = pos_;
        while (pos_ < src_.size() && IsNameChar(src_[pos_])) {
            ++pos_;
        }
        Token t;
        t.kind = Tok::Name;
        t.line = line_;
        t.text = src_.substr(start, pos_ - start);
        t.key = NameKey(t.text);
        // Rem is recognized only as a whole word: "Remark" has another key and stays a name.
        if (t.key == u"REM") {
            SkipComment();
            return;
        }
        tokens_.push_back(std::move(t));
    }

    void ReadNumber() {
        const std::size_t start = pos_;
        bool real = false;
        while (pos_ < src_.size() && IsDigit(src_[pos_])) {
            ++pos_;
        }
        if (pos_ < src_.size() && src_[pos_] == u'.') {
            real = true;
            ++pos_;
            while (pos_ < src_.size() && IsDigit(src_[pos_])) {
                ++pos_;
            }
        }
        if (pos_ < src_.size() && (src_[pos_] == u'E' || src_[pos_] == u'e')) {
            // Looks ahead with p and takes the exponent only if a digit follows. In "1E+5" all of
            // it is consumed; in "1E" the letter stays and the check below rejects it.
            std::size_t p = pos_ + 1;
            if (p < src_.size() && (src_[p] == u'+' || src_[p] == u'-')) {
                ++p;
            }
            if (p < src_.size() && IsDigit(src_[p])) {
                real = true;
                pos_ = p;
                while (pos_ < src_.size() && IsDigit(src_[pos_])) {
                    ++pos_;
                }
            }
        }
        // A letter glued to a number, as in "12abc", is an error here and not the start of a
        // second token.
        if (pos_ < src_.size() && IsNameStart(src_[pos_])) {
            Fail(err::kExpectedEndOfStatement, line_);
        }
        const auto parsed = ParseNumber(src_.substr(start, pos_ - start));
        // A literal too large for a double, such as 1E400, must not enter the program as infinity.
        if (!parsed || !std::isfinite(*parsed)) {
            Fail(err::kInvalidNumber, line_);
        }
        Token t;
        t.kind = Tok::Number;
        t.line = line_;
        const double v = *parsed;
        // The bound keeps the cast in range: 2147483647 is still a whole number, while 2147483648
        // becomes a Double, as does anything written with a point or an exponent.
        t.number = (!real && v <= 2147483647.0) ? NarrowInteger(static_cast<long long>(v)) : Value::Double(v);
        tokens_.push_back(std::move(t));
    }

    void ReadRadix() {
        const bool hex = src_[pos_ + 1] == u'H' || src_[pos_ + 1] == u'h';
        pos_ += 2;
        unsigned long long v = 0;
        std::size_t digits = 0;
        while (pos_ < src_.size()) {
            const char16_t c = src_[pos_];
            int d = -1;
            if (IsDigit(c)) {
                d = c - u'0';
            } else if (hex && c >= u'A' && c <= u'F') {
                d = c - u'A' + 10;
            } else if (hex && c >= u'a' && c <= u'f') {
                d = c - u'a' + 10;
            }
            // A digit outside the base ends the literal without an error here: "&O18" gives 1, and
            // the 8 starts the next token.
            if (d < 0 || (!hex && d > 7)) {
                break;
            }
            v = v * (hex ? 16 : 8) + static_cast<unsigned>(d);
            // Checked after each digit, so v is at most 32 bits wide before the next
            // multiplication and cannot overflow its 64 bits.
            if (v > 0xFFFFFFFFull) {
                Fail(err::kInvalidNumber, line_);
            }
            ++digits;
            ++pos_;
        }
        if (digits == 0) {
            Fail(err::kSyntax, line_);
        }
        if (pos_ < src_.size() && src_[pos_] == u'&') {
            ++pos_; // the Long type mark
        }
        Token t;
        t.kind = Tok::Number;
        t.line = line_;
        // As the language reads them: up to 16 bits an Integer (so &HFFFF is -1), else a Long.
        t.number = v <= 0xFFFF ? Value::Integer(static_cast<std::int16_t>(v))
                               : Value::Long(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
        tokens_.push_back(std::move(t));
    }

    void ReadString() {
        ++pos_;
        std::u16string text;
        while (true) {
            // This test comes first in each round, so the reads of src_[pos_] below stay within
            // the text.
            if (pos_ >= src_.size() || src_[pos_] == u'\r' || src_[pos_] == u'\n') {
                Fail(err::kUnterminatedString, line_);
            }
            if (src_[pos_] == u'"') {
                // A doubled quote adds one quote and the loop goes on: the source "a""b" yields a,
                // a quote, b. A single quote closes the literal, so "" alone is the empty text.
                if (pos_ + 1 < src_.size() && src_[pos_ + 1] == u'"') {
                    text.push_back(u'"');
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                break;
            }
            text.push_back(src_[pos_++]);
        }
        Token t;
        t.kind = Tok::String;
        t.line = line_;
        t.text = std::move(text);
        tokens_.push_back(std::move(t));
    }

    // The closing "#" of a date literal on this line, or npos.
    std::size_t ClosingHash() const {
        for (std::size_t p = pos_ + 1; p < src_.size() && src_[p] != u'\r' && src_[p] != u'\n'; ++p) {
            if (src_[p] == u'#') {
                return p;
            }
        }
        return std::u16string::npos;
    }

    // #m/d/yyyy [time]#, #yyyy-mm-dd [time]# or #time#: a Date.
    void ReadDate() {
        const std::size_t end = ClosingHash();
        // Both marks are left out: with "#" at 0 and 9, the eight characters from 1 to 8 are
        // taken.
        const std::u16string text = src_.substr(pos_ + 1, end - pos_ - 1);
        pos_ = end + 1;
        const auto days = ParseDate(Value::String(text));
        if (!days) {
            Fail(err::kSyntax, line_);
        }
        Token t;
        // A date travels as a Number token whose Value is a Date, so the parser needs no case of
        // its own for it.
        t.kind = Tok::Number;
        t.line = line_;
        t.number = Value::Date(*days);
        tokens_.push_back(std::move(t));
    }

    void ReadOperator(char16_t c) {
        // At the end of the text next is 0, which matches none of the second characters tested
        // below.
        const char16_t next = pos_ + 1 < src_.size() ? src_[pos_ + 1] : 0;
        Tok kind = Tok::End;
        std::size_t length = 1;
        switch (c) {
        case u':':
            kind = Tok::Colon;
            break;
        case u'(':
            kind = Tok::LParen;
            break;
        case u')':
            kind = Tok::RParen;
            break;
        case u',':
            kind = Tok::Comma;
            break;
        case u'.':
            kind = Tok::Dot;
            break;
        case u'=':
            kind = Tok::Eq;
            break;
        case u'<':
            kind = next == u'>' ? Tok::Ne : next == u'=' ? Tok::Le : Tok::Lt;
            length = (next == u'>' || next == u'=') ? 2 : 1;
            break;
        case u'>':
            kind = next == u'=' ? Tok::Ge : Tok::Gt;
            length = next == u'=' ? 2 : 1;
            break;
        case u'+':
            kind = Tok::Plus;
            break;
        case u'-':
            kind = Tok::Minus;
            break;
        case u'*':
            kind = Tok::Star;
            break;
        case u'/':
            kind = Tok::Slash;
            break;
        case u'\\':
            kind = Tok::Backslash;
            break;
        case u'^':
            kind = Tok::Caret;
            break;
        case u'&':
            kind = Tok::Amp;
            break;
        default:
            Fail(err::kInvalidCharacter, line_);
        }
        // Has to be worked out before pos_ moves, since it looks at the character in front of the
        // operator.
        const bool spaced = pos_ > 0 && (src_[pos_ - 1] == u' ' || src_[pos_ - 1] == u'\t');
        pos_ += length;
        Push(kind);
        tokens_.back().spaced = kind == Tok::Dot && spaced;
    }

    // Only a reference: the source text must outlive the Lexer. Tokenize meets this by running a
    // temporary within one expression.
    const std::u16string& src_;
    std::size_t pos_ = 0;
    int line_ = 1;
    std::vector<Token> tokens_;
};

} // namespace

std::vector<Token> Tokenize(const std::u16string& source) {
    return Lexer(source).Run();
}

} // namespace platform::script
