// mouse_item.cpp: the smart mouse's line preparation, token reader and item finder (mouse_item.h).
#include "controls/term/core/mouse_item.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace term {
namespace {

// Turns one 80-byte screen line into the menu item under a column. PrepareMouseLine comes first,
// because the rest relies on ASCII brackets at unchanged columns. ItemFinder then pulls tokens
// from one forward-only TokenReader; the token that settles the line's layout sends it to
// BareNumber, Markers or Groups, and the last two go on from where the reader stands. InGroup
// rereads the inside of a parenthesis with fresh, narrower readers. Kind drives these choices, so
// a change in how text is classified changes what can be clicked.
enum class Kind {
    End,
    Numbered,
    NumberParen,
    BracketNumber,
    Lettered,
    Circled,
    NumberColon,
    Go,
    Enter,
    Group,
    Word,
    Korean,
    BareNumber,
    Other,
    Close,
    Comma,
    Slash
};

// Markers opens a new candidate at each of these kinds and takes other tokens as text of the item
// before. BareNumber is left out because Find gives it the whole line.
bool IsMarker(Kind kind) {
    switch (kind) {
    case Kind::Numbered:
    case Kind::Lettered:
    case Kind::BracketNumber:
    case Kind::Circled:
    case Kind::NumberParen:
    case Kind::NumberColon:
    case Kind::Go:
        return true;
    default:
        return false;
    }
}

struct Token {
    Kind kind = Kind::End;
    int start = 0;
    int end = 0; // inclusive
    std::string choice;
    // Differs from start when a word stands before the parenthesis: in "DEL(D)" start is 0 and
    // open is 3. InGroup looks for the alternatives from here.
    int open = -1; // a group's first '('
};

bool IsLead(unsigned char b) {
    return b >= 0x81 && b <= 0xFE;
}

// "리턴" and "엔터" (CP949).
constexpr std::string_view kReturnWord = "\xB8\xAE\xC5\xCF";
constexpr std::string_view kReturnKey = "\xB8\xAE\xC5\xCF\xC5\xB0";
constexpr std::string_view kEnterWord = "\xBF\xA3\xC5\xCD";
// "3. 무선호출"
constexpr std::string_view kPagerItem = "3. \xB9\xAB\xBC\xB1\xC8\xA3\xC3\xE2";

// ENTER must match as a whole, in either case, while the Korean words match by their first four
// bytes, so a longer word that begins with one counts too.
bool IsEnterWord(std::string_view word) {
    if (word.size() == 5) {
        std::string upper(word);
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
        if (upper == "ENTER") {
            return true;
        }
    }
    return word == kReturnKey || word.substr(0, 4) == kReturnWord || word.substr(0, 4) == kEnterWord;
}

// Reads tokens from [begin, limit) of a prepared line; columns are positions in the line.
class TokenReader {
public:
    // Nothing past the limit is seen, so a number that ends right at it reads as Other, not as
    // BareNumber.
    TokenReader(std::string_view line, int begin, int limit) : line_(line), pos_(begin), limit_(limit) {}

    // Each branch moves pos_ forward by at least one byte, which is what ends the loop. Text that
    // no caller needs is dropped by going round again.
    Token Next() {
        for (;;) {
            while (pos_ < limit_ && At(pos_) == ' ') {
                ++pos_;
            }
            if (pos_ >= limit_) {
                return {Kind::End, pos_, pos_, {}, -1};
            }
            const int s = pos_;
            // Tested before the '[' branch, where ReadBracket would return the same seven bytes as
            // a plain Word and the mark would not act as ENTER.
            if (StartsEnterMark(s)) {
                pos_ += 7;
                return {Kind::Enter, s, s + 6, {}, -1};
            }
            const unsigned char b = At(s);
            if (IsDigit(s)) {
                return ReadNumber(s);
            }
            if (IsLetter(s)) {
                return ReadWord(s);
            }
            if (b == '[') {
                return ReadBracket(s);
            }
            // Must be taken before the punctuation branch: ReadPunctuation stops at '!' without
            // consuming it, so the loop would stay at this byte forever.
            if (b == '!') {
                ++pos_;
                return {At(pos_) == ')' && pos_ < limit_ ? Kind::Word : Kind::Other, s, s, "!", -1};
            }
            if (b == '?') {
                ++pos_;
                continue;
            }
            if (IsPunct(s)) {
                if (std::optional<Token> token = ReadPunctuation(s)) {
                    return *token;
                }
                continue;
            }
            if (IsFullDigit(s)) {
                return ReadFullDigits(s);
            }
            if (IsCircled(s)) {
                return ReadCircled(s);
            }
            if (b >= 0xB0) {
                if (std::optional<Token> token = ReadKorean(s)) {
                    return *token;
                }
                continue;
            }
            // Digits, letters and punctuation are handled above, so only control characters and
            // 0x7F get here.
            if (b < 0x80) {
                ++pos_;
                return {Kind::Other, s, s, std::string(1, static_cast<char>(b)), -1};
            }
            Take(); // another double-byte character
        }
    }

private:
    // Gives 0 outside the limit, so callers can look a byte or two ahead without a check of their
    // own.
    unsigned char At(int i) const { return i >= 0 && i < limit_ ? static_cast<unsigned char>(line_[i]) : 0; }
    // The double-byte code at i, or 0 when no whole double-byte character starts there.
    int Code(int i) const { return i + 1 < limit_ && IsLead(At(i)) ? At(i) << 8 | At(i + 1) : 0; }
    // A lead byte without its partner counts as one byte, so stepping by this length still gets
    // past it.
    int CharLength(int i) const { return Code(i) != 0 ? 2 : 1; }
    void Take() { pos_ += CharLength(pos_); }
    bool More() const { return pos_ < limit_; }

    bool IsDigit(int i) const { return At(i) >= '0' && At(i) <= '9' && i < limit_; }
    bool IsFullCapital(int i) const { return Code(i) >= 0xA3C1 && Code(i) <= 0xA3DA; }
    bool IsLetter(int i) const {
        const unsigned char b = At(i);
        return i < limit_ && (((b | 0x20) >= 'a' && (b | 0x20) <= 'z') || IsFullCapital(i));
    }
    bool IsAlnum(int i) const { return IsLetter(i) || IsDigit(i); }
    // There is no upper bound, so the hanja rows of KS C 5601 count as Korean text too.
    bool IsHangul(int i) const { return Code(i) >= 0xB0A1; }
    bool IsPunct(int i) const {
        const unsigned char b = At(i);
        if (i >= limit_) {
            return false;
        }
        if (b < 0x80) {
            return (b >= 0x21 && b <= 0x2F) || (b >= 0x3A && b <= 0x40) || (b >= 0x5B && b <= 0x60) ||
                   (b >= 0x7B && b <= 0x7E);
        }
        // In a prepared line only 0xA1AE to 0xA1B1 and 0xA3DC can still match here, as the bracket
        // codes among these have become ASCII.
        const int code = Code(i);
        return (code >= 0xA1AE && code <= 0xA1BD) || code == 0xA3DB || code == 0xA3DC;
    }
    bool IsFullDigit(int i) const { return Code(i) >= 0xA3B0 && Code(i) <= 0xA3B9; }
    bool IsCircled(int i) const { return Code(i) >= 0xA8E7 && Code(i) <= 0xA8F5; }
    // A letter as its ASCII character (a full-width capital: its second byte less 0x80).
    char Letter(int i) const { return static_cast<char>(IsFullCapital(i) ? At(i + 1) - 0x80 : At(i)); }

    bool StartsEnterMark(int i) const {
        constexpr std::string_view mark = "[ENTER]";
        if (i + 7 > limit_) {
            return false;
        }
        for (int k = 0; k < 7; ++k) {
            const unsigned char b = At(i + k);
            if ((b >= 'a' && b <= 'z' ? b - 32 : b) != static_cast<unsigned char>(mark[k])) {
                return false;
            }
        }
        return true;
    }

    // The position of the bracket that closes the one at i, or -1 when the line ends first.
    int Matching(int i, unsigned char open, unsigned char close) const {
        // Position i must hold the opening character, which brings depth to 1. For "(a(b)c)" depth
        // goes 1, 2, 1, 0 and position 6 is returned. Whole-character steps keep a trail byte from
        // being compared.
        int depth = 0;
        for (int k = i; k < limit_; k += CharLength(k)) {
            if (At(k) == open) {
                ++depth;
            } else if (At(k) == close && --depth == 0) {
                return k;
            }
        }
        return -1;
    }

    // Takes the end from pos_, so the caller must first have moved past the token's last byte.
    Token Make(Kind kind, int s, std::string choice) const {
        return {kind, s, pos_ - 1, std::move(choice), -1};
    }

    // Reads the digits, then lets the next character decide the kind. Hangul joined to the digits
    // makes a Word, so a count with its unit does not pass for an item number.
    Token ReadNumber(int s) {
        std::string choice;
        bool hangul = false;
        while (More()) {
            if (IsDigit(pos_)) {
                choice += static_cast<char>(At(pos_++));
            } else if (IsHangul(pos_)) {
                choice.append(line_.substr(pos_, 2));
                pos_ += 2;
                hangul = true;
            } else {
                break;
            }
        }
        if (hangul) {
            return Make(Kind::Word, s, choice);
        }
        // A number with nothing behind it has no item text, so it starts no item.
        if (!More()) {
            return Make(Kind::Other, s, choice);
        }
        switch (At(pos_)) {
        case ')':
            ++pos_;
            return Make(Kind::NumberParen, s, choice);
        case '-':
            // Two-level numbers: "2-1. " gives the choice "2-1" with the '.' inside the token.
            // Just one digit may follow the '-', so "2-10" fails here and gives the BareNumber "2"
            // with pos_ left at the '-'.
            if (IsDigit(pos_ + 1) && pos_ + 2 < limit_ && (At(pos_ + 2) == '.' || At(pos_ + 2) == ' ')) {
                choice += '-';
                choice += static_cast<char>(At(pos_ + 1));
                pos_ += 3;
                return Make(Kind::Numbered, s, choice);
            }
            return Make(Kind::BareNumber, s, choice);
        case ']':
        case ' ':
            return Make(Kind::BareNumber, s, choice);
        case '.':
            ++pos_;
            // Tells an item number from a decimal: "3. Mail" is Numbered with the choice "3",
            // while "1.5" gives Other and leaves the 5 to the next call.
            if (!More() || IsDigit(pos_) || IsPunct(pos_)) {
                return Make(Kind::Other, s, choice);
            }
            return Make(Kind::Numbered, s, choice);
        case ':':
            ++pos_;
            return Make(Kind::NumberColon, s, choice);
        default:
            return Make(Kind::Other, s, choice);
        }
    }

    // Collects letters, digits, '-' and Hangul, turning full-width capitals into ASCII, then
    // judges the word by its text and the character behind it. The special words come before the
    // general '.' rule, which would make them plain words or labels.
    Token ReadWord(int s) {
        std::string word;
        while (More()) {
            if (IsLetter(pos_)) {
                word += Letter(pos_);
                Take();
            } else if (IsDigit(pos_) || At(pos_) == '-') {
                word += static_cast<char>(At(pos_++));
            } else if (IsHangul(pos_)) {
                word.append(line_.substr(pos_, 2));
                pos_ += 2;
            } else if (At(pos_) == '(') {
                const int open = pos_;
                const int close = Matching(open, '(', ')');
                if (close < 0) {
                    // The rest of the line now belongs to this word, so the next call returns End.
                    pos_ = limit_;
                    return Make(Kind::Word, s, word);
                }
                pos_ = close + 1;
                // The span runs from the word to the ')', so a click on the word also reaches
                // Groups.
                return {Kind::Group, s, close, word, open};
            } else {
                break;
            }
        }
        const unsigned char next = More() ? At(pos_) : 0;
        if (IsEnterWord(word)) {
            // With a '.' the word is an item's label and is itself the choice; without one it is
            // the key, and the choice stays empty.
            if (next == '.') {
                ++pos_;
                return Make(Kind::Lettered, s, word);
            }
            return Make(Kind::Enter, s, {});
        }
        // The '*' is punctuation, which the next read would drop, leaving the choice as "DEL".
        if (word == "DEL" && next == '*') {
            ++pos_;
            return Make(Kind::Word, s, "DEL*");
        }
        // Needs exactly one space before the name. "go mail1" gives the choice "GO mail1": the
        // command is written in capitals, the name is kept as it stands.
        if (word.size() == 2 && (word[0] | 0x20) == 'g' && (word[1] | 0x20) == 'o' && next == ' ' &&
            IsLetter(pos_ + 1)) {
            ++pos_;
            std::string choice = "GO ";
            while (More() && IsAlnum(pos_)) {
                choice += Letter(pos_);
                Take();
            }
            return Make(Kind::Go, s, choice);
        }
        if (next != '.') {
            // An 'M' with one digit is a label even without a '.': "M3" is Lettered, "M12" is a
            // Word.
            const bool menuLetter = word.size() == 2 && word[0] == 'M' && word[1] >= '0' && word[1] <= '9';
            return Make(menuLetter ? Kind::Lettered : Kind::Word, s, word);
        }
        ++pos_;
        if (More() && (IsAlnum(pos_) || IsPunct(pos_))) {
            while (More() && (IsAlnum(pos_) || IsPunct(pos_))) {
                Take();
            }
            return Make(Kind::Other, s, word);
        }
        // A label needs capitals or digits alone and something after the '.': "A. Mail" is
        // Lettered, while "No. 5" and an "A." at the line's end start with a Word.
        const bool capitals = std::all_of(word.begin(), word.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        });
        return Make(capitals && More() ? Kind::Lettered : Kind::Word, s, word);
    }

    // "[12]" is a marker with the choice "12". Other content, such as "[A]" or "[1-2]", becomes
    // one Word with its brackets, so numbers inside it cannot start items.
    Token ReadBracket(int s) {
        int i = s + 1;
        std::string number;
        while (IsDigit(i)) {
            number += static_cast<char>(At(i++));
        }
        if (!number.empty() && i < limit_ && At(i) == ']') {
            pos_ = i + 1;
            return Make(Kind::BracketNumber, s, number);
        }
        const int close = Matching(s, '[', ']');
        pos_ = close < 0 ? limit_ : close + 1;
        return Make(Kind::Word, s, std::string(line_.substr(s, pos_ - s)));
    }

    // Consumes a whole run but gives a token only for a run of one, so a ruler like "-----"
    // vanishes, and so does a '(' with other punctuation right behind it. Stopping at '!' keeps
    // "(!)" a group.
    std::optional<Token> ReadPunctuation(int s) {
        int count = 0;
        while (More() && IsPunct(pos_) && At(pos_) != '!') {
            Take();
            ++count;
        }
        if (count != 1) {
            return std::nullopt;
        }
        switch (At(s)) {
        case '(': {
            int i = s + 1;
            std::string number;
            while (IsDigit(i)) {
                number += static_cast<char>(At(i++));
            }
            if (!number.empty()) {
                if (i < limit_ && At(i) == ')') {
                    pos_ = i + 1;
                    return Make(Kind::NumberParen, s, number);
                }
                // Goes on right behind the digits, so the rest of "(1,2)" is read as ordinary
                // tokens and not as a group.
                pos_ = i;
                return Make(Kind::Other, s, number);
            }
            const int close = Matching(s, '(', ')');
            if (close < 0) {
                pos_ = limit_;
                return std::nullopt;
            }
            pos_ = close + 1;
            // Only content with a digit or punctuation can offer choices: "(Y/N)" becomes a Group,
            // while "(Mail)" and "(R&D)" are passed over.
            for (int k = s + 1; k < close; k += CharLength(k)) {
                if (IsDigit(k) || (IsPunct(k) && At(k) != '&')) {
                    return Token{Kind::Group, s, close, {}, s};
                }
            }
            return std::nullopt;
        }
        // These three marks are returned because a token lengthens the item being built in
        // Markers; other single marks are dropped and do not.
        case ')':
            return Make(Kind::Close, s, ")");
        case ',':
            return Make(Kind::Comma, s, ",");
        case '/':
            return Make(Kind::Slash, s, "/");
        default:
            return std::nullopt;
        }
    }

    // Unlike an ASCII number, a full-width one is a marker with just a space behind it. The digit
    // comes from the second byte: 0xA3B7 gives 0xB7 - 0xB0 = 7.
    Token ReadFullDigits(int s) {
        std::string number;
        while (More()) {
            if (IsFullDigit(pos_)) {
                number += static_cast<char>('0' + (At(pos_ + 1) - 0xB0));
                pos_ += 2;
            } else if (IsDigit(pos_)) {
                number += static_cast<char>(At(pos_++));
            } else {
                break;
            }
        }
        if (More() && At(pos_) == '.') {
            ++pos_;
            return Make(Kind::Numbered, s, number);
        }
        return Make(More() && At(pos_) == ' ' ? Kind::Numbered : Kind::Other, s, number);
    }

    // Each mark adds its value in decimal, from 1 for 0xA8E7 to 15 for 0xA8F5, and digits right
    // behind it are appended: 0xA8E7 and "2" give "12".
    Token ReadCircled(int s) {
        std::string number;
        while (More()) {
            if (IsCircled(pos_)) {
                number += std::to_string(At(pos_ + 1) - 0xE6);
                pos_ += 2;
            } else if (IsDigit(pos_)) {
                number += static_cast<char>(At(pos_++));
            } else {
                break;
            }
        }
        return Make(Kind::Circled, s, number);
    }

    // Keeps letters, digits, '+' and '/' joined to Korean text in one word. Without any Hangul it
    // gives nothing, unless the word is ENTER, and Next goes on behind what was read.
    std::optional<Token> ReadKorean(int s) {
        std::string word;
        bool hangul = false;
        while (More()) {
            if (IsHangul(pos_)) {
                word.append(line_.substr(pos_, 2));
                pos_ += 2;
                hangul = true;
            } else if (IsAlnum(pos_)) {
                word += Letter(pos_);
                Take();
            } else if (At(pos_) == '+' || At(pos_) == '/') {
                word += static_cast<char>(At(pos_++));
            } else if (At(pos_) == '(') {
                const int open = pos_;
                const int close = Matching(open, '(', ')');
                if (close < 0) {
                    // The word before the '(' is still judged below, but its token now runs to the
                    // limit.
                    pos_ = limit_;
                    break;
                }
                pos_ = close + 1;
                return Token{Kind::Group, s, close, word, open};
            } else if (pos_ == s) {
                // Allowed only at the start, where leaving the byte would return nothing with pos_
                // unmoved and Next would never end.
                Take(); // a byte of 0xB0 or above that is no Hangul character
            } else {
                break;
            }
        }
        if (IsEnterWord(word)) {
            return Make(Kind::Enter, s, {});
        }
        if (hangul) {
            return Make(Kind::Korean, s, word);
        }
        return std::nullopt;
    }

    std::string_view line_;
    int pos_;
    int limit_;
};

MouseItem Item(int start, int end, std::string choice, int widestEnd) {
    return {true, start, end, std::move(choice), widestEnd};
}

// Serves one search: Find uses up reader_, so a second call would not begin at the line's start.
// The text is only viewed and must live until Find returns.
class ItemFinder {
public:
    ItemFinder(std::string_view line, int column, int widestEnd)
        : line_(line), length_(static_cast<int>(line.size())), c_(column), widest_(widestEnd),
          reader_(line, 0, length_) {}

    MouseItem Find() {
        if (length_ == 0) {
            return None();
        }
        // Matched by column before any token is read, because the reader drops the quotes. With
        // the opening quote at 10 only column 11 hits, and only the first 'Y' on the line is
        // considered.
        const std::size_t yes = line_.find("'Y'");
        if (yes != std::string_view::npos && yes > 0 && c_ == static_cast<int>(yes) + 1) {
            return Item(c_, c_, "Y", widest_);
        }
        // ENTER and GO at the start of the line are returned whatever the column is. GO is caught
        // here before IsMarker, which accepts it too; further along the line it begins a marker
        // list instead.
        const Token first = reader_.Next();
        switch (first.kind) {
        case Kind::BareNumber:
            return BareNumber(first);
        case Kind::Enter:
            return Item(first.start, first.end, {}, widest_);
        case Kind::Go:
            return Item(first.start, first.end, first.choice, widest_);
        case Kind::Group:
            return Groups(first);
        default:
            break;
        }
        if (IsMarker(first.kind)) {
            return Markers(first);
        }
        // A lone "R" may stand before a row's number: in "R 12 Title" the 12 is treated as if it
        // began the line, and the item starts at it.
        const bool afterR = first.kind == Kind::Word && first.choice == "R";
        for (bool second = true;; second = false) {
            const Token token = reader_.Next();
            if (second && afterR && token.kind == Kind::BareNumber) {
                return BareNumber(token);
            }
            switch (token.kind) {
            case Kind::End:
                return None();
            case Kind::Enter:
                return Item(token.start, token.end, {}, widest_);
            case Kind::Group:
                return Groups(token);
            // As the first token these two begin a list, but behind other text they are skipped as
            // part of a sentence.
            case Kind::NumberParen:
            case Kind::NumberColon:
                break;
            default:
                if (IsMarker(token.kind)) {
                    return Markers(token);
                }
                break;
            }
        }
    }

private:
    // Carries the widest end through a miss, so a caller can keep the returned value after each
    // search.
    MouseItem None() const {
        MouseItem none;
        none.widestEnd = widest_;
        return none;
    }

    // A number with the rest of the line: to the line's end or the widest end so far.
    MouseItem BareNumber(const Token& number) {
        // The kind also covers numbers before '-' or ']'; only a space makes a whole-line item.
        if (number.end + 1 >= length_ || line_[number.end + 1] != ' ') {
            return None();
        }
        // Gives list rows a common right edge, which may lie past the line's own text. With
        // widestEnd 60, a line of 41 bytes ends at 60, and one of 71 bytes ends at 70, which is
        // handed back as the new widest.
        const int end = std::max(length_ - 1, widest_);
        return Item(number.start, end, number.choice, end);
    }

    struct Candidate {
        int start;
        int end;
        std::string choice;
        // Set when a token that is no marker follows, which means the item has text.
        bool extended;
    };

    // Gathers the items with their text and picks the last one starting at or before the column;
    // ends are not compared, so the gap after an item belongs to it. In "1. Mail  2. News" column
    // 8 gives the first item, and column 9 gives "2" from 9 to 15.
    MouseItem Markers(const Token& first) {
        if (c_ < first.start) {
            return None();
        }
        std::vector<Candidate> items{{first.start, first.end, first.choice, false}};
        const bool colonList = first.kind == Kind::NumberColon;
        for (Token token = reader_.Next(); token.kind != Kind::End; token = reader_.Next()) {
            if (IsMarker(token.kind)) {
                items.push_back({token.start, token.end, token.choice, false});
                continue;
            }
            // Fetched again for each token, since push_back may move the items and leave an older
            // reference dangling.
            Candidate& latest = items.back();
            // Items right of the column get no text and so cannot be chosen below. In a list begun
            // by a form like "1:" the commas separate items and must not lengthen them.
            if (latest.start <= c_ && !(colonList && token.kind == Kind::Comma)) {
                latest.end = token.end;
                latest.extended = true;
            }
        }
        // The fallback when no item has text. A marker with nothing behind it, such as a last
        // "[9]", loses the click to the nearest earlier item that has text.
        const Candidate* chosen = &items.front();
        for (const Candidate& item : items) {
            if (item.start <= c_ && item.extended) {
                chosen = &item;
            }
        }
        return Item(chosen->start, Trimmed(chosen->start, chosen->end), chosen->choice, widest_);
    }

    // The item's end after the walk over its text: a long run of spaces, a line-drawing character
    // or a '[' after two spaces ends it.
    int Trimmed(int start, int end) const {
        const std::string_view text = line_.substr(start, end - start + 1);
        // The search starts at the second byte, so an item that itself begins with this text is
        // not affected; one that has it further on is cut to 12 columns.
        if (text.find(kPagerItem, 1) != std::string_view::npos) {
            return start + 11;
        }
        const int stop = static_cast<int>(text.size());
        for (int i = 0; i < stop;) {
            const auto b = static_cast<unsigned char>(text[i]);
            if (b == ' ') {
                int run = i;
                while (run < stop && text[run] == ' ') {
                    ++run;
                }
                // Up to four spaces can be spacing inside the item; five end it at the last column
                // before them.
                if (run - i > 4) {
                    return start + i - 1;
                }
                // A digit behind the '[' keeps it in the item, even after spaces: "[ 3" stays,
                // "[A" ends it. A double-byte bracket after one space also gets here, since
                // PrepareMouseLine turns it into a space and '['.
                if (run - i >= 2 && run < stop && text[run] == '[') {
                    int k = run + 1;
                    while (k < stop && text[k] == ' ') {
                        ++k;
                    }
                    if (k >= stop || text[k] < '0' || text[k] > '9') {
                        return start + i - 1;
                    }
                }
                i = run;
                continue;
            }
            // Both bytes are passed together, so a trail byte is never taken for the 0xA6 lead.
            if (IsLead(b) && i + 1 < stop) {
                if (b == 0xA6) {
                    return start + i - 1;
                }
                i += 2;
                continue;
            }
            ++i;
        }
        return end;
    }

    // Starts with the group already read and takes later ones from the reader. Tokens of other
    // kinds are passed over, so a marker behind the first group does not become an item.
    MouseItem Groups(Token group) {
        for (;;) {
            if (group.kind == Kind::Group && group.start <= c_ && c_ <= group.end) {
                MouseItem item = InGroup(group);
                if (item.found) {
                    return item;
                }
            }
            group = reader_.Next();
            if (group.kind == Kind::End) {
                return None();
            }
        }
    }

    // The alternative under the column, between the group's first '(' and the ')' after it.
    MouseItem InGroup(const Token& group) const {
        // The separators inside decide the reading, tested as ',' then '/' then space, since a
        // comma list may hold the others as well. With nested parentheses, only the part before
        // the first ')' is read.
        const int open = group.open;
        const std::size_t found = line_.find(')', static_cast<std::size_t>(open));
        const int close = found == std::string_view::npos ? length_ : static_cast<int>(found);
        const std::string_view inner = line_.substr(open + 1, close - open - 1);
        const auto has = [&](char c) { return inner.find(c) != std::string_view::npos; };
        if (has(',')) {
            const bool colon = has(':');
            for (int a = open + 1; a < close;) {
                int b = a;
                while (b < close && line_[b] != ',') {
                    ++b;
                }
                // In "No(1,2,3)" the pieces cover columns 3, 5 and 7; column 5 gives the choice
                // "2". The piece's first token supplies the choice.
                TokenReader reader(line_, a, b);
                const Token token = reader.Next();
                if (token.kind != Kind::End) {
                    int end = token.end;
                    if (colon && token.kind == Kind::NumberColon) {
                        // In "1:Yes" the first token ends at the ':', so the next one is added to
                        // make the text clickable too; the choice stays "1".
                        const Token after = reader.Next();
                        end = after.kind != Kind::End ? after.end : end;
                    }
                    if (token.start <= c_ && c_ <= end) {
                        return Item(token.start, end, token.choice, widest_);
                    }
                }
                a = b + 1;
            }
            return None();
        }
        TokenReader reader(line_, open + 1, close);
        if (has('/')) {
            for (Token token = reader.Next(); token.kind != Kind::End; token = reader.Next()) {
                // In "(Y/N)" the letters answer, while a column on the '/' or on a plain number
                // finds nothing.
                if (token.kind == Kind::Word && token.start <= c_ && c_ <= token.end) {
                    return Item(token.start, token.end, token.choice, widest_);
                }
            }
            return None();
        }
        if (has(' ')) {
            // Begins as Kind::End, so the first token has no label before it. In "(A. Mail B.
            // News)" a click on Mail pairs it with the label and gives "A".
            Token previous;
            for (Token token = reader.Next(); token.kind != Kind::End; token = reader.Next()) {
                if (previous.kind == Kind::Lettered &&
                    (token.kind == Kind::Word || token.kind == Kind::Korean) && previous.start <= c_ &&
                    c_ <= token.end) {
                    return Item(previous.start, token.end, previous.choice, widest_);
                }
                previous = token;
            }
            return None();
        }
        // A single alternative includes its parentheses: "List(L)" gives columns 4 to 6 and the
        // choice "L", even for a column on the word List.
        const int last = std::min(close, length_ - 1);
        const Token token = reader.Next();
        if (token.kind == Kind::Enter) {
            return Item(open, last, {}, widest_);
        }
        // all_of is true for an empty range, so the separate test keeps "List()" from giving an
        // empty choice, which would act as ENTER.
        const bool alphanumeric = !inner.empty() && std::all_of(inner.begin(), inner.end(), [](char c) {
            return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
        });
        if (alphanumeric || inner == "!") {
            return Item(open, last, std::string(inner), widest_);
        }
        return None();
    }

    std::string_view line_;
    int length_;
    int c_;
    int widest_;
    // Must stay declared after length_, which its constructor argument uses: members are
    // initialized in order of declaration.
    TokenReader reader_;
};

// The blank goes on the outer side, so the ASCII bracket stays next to the text it encloses.
struct BracketSwap {
    int code;
    char first;
    char second;
};
constexpr BracketSwap kBrackets[] = {
    {0xA1B2, ' ', '['}, {0xA1B4, ' ', '['}, {0xA1B6, ' ', '['}, {0xA1B8, ' ', '['}, {0xA1BA, ' ', '['},
    {0xA1BC, ' ', '['}, {0xA1EC, ' ', '['}, {0xA3DB, ' ', '['}, {0xA3FB, ' ', '['}, {0xA1B3, ']', ' '},
    {0xA1B5, ']', ' '}, {0xA1B7, ']', ' '}, {0xA1B9, ']', ' '}, {0xA1BB, ']', ' '}, {0xA1BD, ']', ' '},
    {0xA1ED, ']', ' '}, {0xA3DD, ']', ' '}, {0xA3FD, ']', ' '},
};

} // namespace

std::string PrepareMouseLine(const unsigned char* line) {
    std::string text;
    // The count is tested before the byte, so a full line without a NUL is not read past its end.
    for (int i = 0; i < kMouseLineBytes && line[i] != 0; ++i) {
        text += static_cast<char>(line[i]);
    }
    // Done before the swap, so a line ending in a double-byte closing bracket keeps the blank
    // behind its ']'.
    while (!text.empty() && (text.back() == ' ' || (text.back() >= '\t' && text.back() <= '\r'))) {
        text.pop_back();
    }
    // Passes both bytes of a pair even when no swap matches, or a trail byte could be paired with
    // the next lead. A lead in the last byte is left alone.
    for (std::size_t i = 0; i + 1 < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (!IsLead(lead)) {
            ++i;
            continue;
        }
        const int code = lead << 8 | static_cast<unsigned char>(text[i + 1]);
        for (const BracketSwap& swap : kBrackets) {
            if (swap.code == code) {
                text[i] = swap.first;
                text[i + 1] = swap.second;
                break;
            }
        }
        i += 2;
    }
    return text;
}

// The finder is bounded only by the view's length, hence the cut first. The result owns its
// choice, so the prepared text may go away after the return.
MouseItem FindMouseItemIn(std::string_view prepared, int column, int widestEnd) {
    if (prepared.size() > static_cast<std::size_t>(kMouseLineBytes)) {
        prepared = prepared.substr(0, kMouseLineBytes);
    }
    return ItemFinder(prepared, column, widestEnd).Find();
}

} // namespace term
