// builtins_string.cpp: the string built-ins. Positions count characters (a Korean syllable is one);
// Asc and Chr use the CP949 code of a character, as on the Korean system the pages were written for.
// Also the byte forms, Filter, Escape and Unescape.
#include "platform/script/script_builtins.h"

#include "platform/script/script_convert.h"
#include "platform/script/script_error.h"
#include "platform/text/cp949.h"

#include <QString>

#include <algorithm>

namespace platform::script {

namespace {

using Args = std::span<Value>;

// Converts an argument that counts characters or bytes. Zero passes and a negative number raises
// an error, so callers can cast the result to std::size_t without it wrapping to a huge value.
std::int32_t Count(const Value& v) {
    const std::int32_t n = ToLong(v);
    if (n < 0) {
        Raise(err::kInvalidCall);
    }
    return n;
}

// Converts a position that counts from 1. Callers subtract 1 to get an index, so anything below 1
// has to be refused here or the index would wrap.
std::int32_t Start(const Value& v) {
    const std::int32_t n = ToLong(v);
    if (n < 1) {
        Raise(err::kInvalidCall);
    }
    return n;
}

// The optional compare argument sits at a different index in each function. Text comparison needs
// it to be present and equal to 1; leaving it out or passing another number compares exactly.
bool TextCompare(Args args, std::size_t index) {
    return args.size() > index && ToLong(args[index]) == 1;
}

// Text comparison works by folding both sides with NameKey and then comparing exactly. Replace and
// Split cut the original text at positions found in the folded text, so they rely on folding to
// keep positions unchanged.
std::u16string Folded(std::u16string s, bool text) {
    return text ? NameKey(s) : s;
}

Value Len(RandomState&, Args a) {
    if (a[0].IsNull()) {
        return Value::Null();
    }
    std::u16string scratch;
    return Value::Long(static_cast<std::int32_t>(StrOf(a[0], scratch).size()));
}

Value Left(RandomState&, Args a) {
    if (a[0].IsNull()) {
        return Value::Null();
    }
    // Declared outside the StrOf call because s may refer to it, so it has to live as long as s is
    // used.
    std::u16string scratch;
    const std::u16string& s = StrOf(a[0], scratch);
    // substr stops at the end of the text, so a count beyond the length returns all of it:
    // Left("abc", 5) gives "abc".
    return Value::String(s.substr(0, static_cast<std::size_t>(Count(a[1]))));
}

Value Right(RandomState&, Args a) {
    if (a[0].IsNull()) {
        return Value::Null();
    }
    std::u16string scratch;
    const std::u16string& s = StrOf(a[0], scratch);
    // The cap is needed because s.size() - n below is unsigned and would wrap for a count longer
    // than the text.
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(Count(a[1])), s.size());
    return Value::String(s.substr(s.size() - n));
}

Value Mid(RandomState&, Args a) {
    if (a[0].IsNull()) {
        return Value::Null();
    }
    std::u16string scratch;
    const std::u16string& s = StrOf(a[0], scratch);
    const auto start = static_cast<std::size_t>(Start(a[1]) - 1);
    // A start past the last character gives an empty string instead of an error. It also keeps
    // substr from throwing on an index beyond the end.
    if (start >= s.size()) {
        return Value::String({});
    }
    // Without a length, the full size is more than enough, since substr stops at the end.
    // Mid("hello", 2, 3) has start 1 and n 3 and gives "ell".
    const std::size_t n = a.size() > 2 ? static_cast<std::size_t>(Count(a[2])) : s.size();
    return Value::String(s.substr(start, n));
}

Value InStr(RandomState&, Args a) {
    std::size_t first = 0;
    std::size_t i = 0;
    // With three or more arguments the first is the start position and both texts move one place
    // to the right. The compare argument is then at index 3, so it can only be given together with
    // a start.
    if (a.size() >= 3) {
        first = static_cast<std::size_t>(Start(a[0]) - 1);
        i = 1;
    }
    if (a[i].IsNull() || a[i + 1].IsNull()) {
        return Value::Null();
    }
    const bool text = TextCompare(a, i + 2);
    std::u16string scratch;
    std::u16string findScratch;
    // Text mode stores the folded copies in the two scratch strings, which must outlive the
    // references s and find.
    const std::u16string& s = text ? (scratch = NameKey(ToStr(a[i]))) : StrOf(a[i], scratch);
    const std::u16string& find =
        text ? (findScratch = NameKey(ToStr(a[i + 1]))) : StrOf(a[i + 1], findScratch);
    if (first > s.size()) {
        return Value::Long(0);
    }
    // An empty search text matches at the start position itself, so InStr(2, "abc", "") finds
    // index 1 and returns 2. Adding 1 to the index leaves 0 free to mean not found.
    const std::size_t at = s.find(find, first);
    return Value::Long(at == std::u16string::npos ? 0 : static_cast<std::int32_t>(at + 1));
}

Value InStrRev(RandomState&, Args a) {
    if (a[0].IsNull() || a[1].IsNull()) {
        return Value::Null();
    }
    const bool text = TextCompare(a, 3);
    const std::u16string s = Folded(ToStr(a[0]), text);
    const std::u16string find = Folded(ToStr(a[1]), text);
    // Here start is the last character a match may cover, not where it may begin; -1 stands for
    // the end of the text.
    std::int32_t start = a.size() > 2 ? ToLong(a[2]) : -1;
    if (start == 0 || start < -1) {
        Raise(err::kInvalidCall);
    }
    if (start == -1 || static_cast<std::size_t>(start) > s.size()) {
        start = static_cast<std::int32_t>(s.size());
    }
    // A search text longer than the part up to start cannot match, and the subtraction below would
    // wrap.
    if (find.size() > static_cast<std::size_t>(start)) {
        return Value::Long(0);
    }
    // rfind takes the highest index at which a match may begin, hence the subtraction.
    // InStrRev("abcabc", "bc", 5) searches back from index 3, finds index 1 and returns 2; the
    // later match would end at character 6.
    const std::size_t at = s.rfind(find, static_cast<std::size_t>(start) - find.size());
    return Value::Long(at == std::u16string::npos ? 0 : static_cast<std::int32_t>(at + 1));
}

// Shared by LCase and UCase. QString does the mapping, so letters outside ASCII change case too.
Value Case(Args a, bool upper) {
    if (a[0].IsNull()) {
        return Value::Null();
    }
    const QString s = QString::fromStdU16String(ToStr(a[0]));
    return Value::String((upper ? s.toUpper() : s.toLower()).toStdU16String());
}
Value LCase(RandomState&, Args a) {
    return Case(a, false);
}
Value UCase(RandomState&, Args a) {
    return Case(a, true);
}

// Moves b and e inwards over the spaces and copies what lies between. Only the plain space is
// removed; tabs and line breaks stay.
Value Trimmed(Args a, bool left, bool right) {
    if (a[0].IsNull()) {
        return Value::Null();
    }
    std::u16string s = ToStr(a[0]);
    std::size_t b = 0;
    std::size_t e = s.size();
    while (left && b < e && s[b] == u' ') {
        ++b;
    }
    // Stopping at b matters for a text of spaces only: b has then reached e, and e - b must be 0
    // rather than wrap.
    while (right && e > b && s[e - 1] == u' ') {
        --e;
    }
    return Value::String(s.substr(b, e - b));
}
Value LTrim(RandomState&, Args a) {
    return Trimmed(a, true, false);
}
Value RTrim(RandomState&, Args a) {
    return Trimmed(a, false, true);
}
Value Trim(RandomState&, Args a) {
    return Trimmed(a, true, true);
}

// Checks a requested length against the limit before Space or String allocates anything.
std::size_t Length(const Value& v) {
    const auto n = static_cast<std::size_t>(Count(v));
    if (n > kMaxStringChars) {
        throw ScriptError::Of(err::kOutOfStringSpace, true);
    }
    return n;
}

Value Space(RandomState&, Args a) {
    return Value::String(std::u16string(Length(a[0]), u' '));
}

// The character of a CP949 code (one byte, or a lead and a trail byte).
std::u16string CharOfCode(std::int32_t code) {
    // Both the signed and the unsigned reading of a 16-bit code are accepted, because Asc returns
    // double-byte codes as negative numbers. -20319 and 45217 both become 0xB0A1 after the mask.
    if (code < -32768 || code > 65535) {
        Raise(err::kInvalidCall);
    }
    const auto bits = static_cast<std::uint32_t>(code) & 0xFFFF;
    std::string bytes;
    // The lead byte goes first, as CP949 text has it. A code up to 0xFF is a single byte, without
    // a zero byte in front.
    if (bits > 0xFF) {
        bytes.push_back(static_cast<char>(bits >> 8));
    }
    bytes.push_back(static_cast<char>(bits & 0xFF));
    // ASCII codes are the same in both encodings and need no conversion; code 0 gives a string
    // holding one zero character.
    if (bits <= 0x7F) {
        return std::u16string(1, static_cast<char16_t>(bits));
    }
    return FromCp949(bytes).toStdU16String();
}

Value String(RandomState&, Args a) {
    // The length is checked before the Null test, so a negative length raises an error even when
    // the character is Null.
    const std::size_t n = Length(a[0]);
    if (a[1].IsNull()) {
        return Value::Null();
    }
    char16_t c = 0;
    if (a[1].IsString()) {
        if (a[1].Str().empty()) {
            Raise(err::kInvalidCall);
        }
        c = a[1].Str()[0];
    } else {
        // Only the low byte of a number counts, so 321 (0x141) repeats "A" (0x41). The mask also
        // means the range check in CharOfCode cannot fail here.
        const std::u16string ch = CharOfCode(ToLong(a[1]) & 0xFF);
        c = ch.empty() ? u'?' : ch[0];
    }
    return Value::String(std::u16string(n, c));
}

Value StrComp(RandomState&, Args a) {
    if (a[0].IsNull() || a[1].IsNull()) {
        return Value::Null();
    }
    const bool text = TextCompare(a, 2);
    // The order is that of the UTF-16 code units, after folding in text mode. compare may return
    // any positive or negative number, so the next line reduces it to -1, 0 or 1.
    const int c = Folded(ToStr(a[0]), text).compare(Folded(ToStr(a[1]), text));
    return Value::Integer(c < 0 ? -1 : c > 0 ? 1 : 0);
}

Value StrReverse(RandomState&, Args a) {
    std::u16string s = ToStr(a[0]);
    std::reverse(s.begin(), s.end());
    return Value::String(std::move(s));
}

Value Replace(RandomState&, Args a) {
    if (a[0].IsNull()) {
        return Value::Null();
    }
    const std::u16string source = ToStr(a[0]);
    const std::u16string find = ToStr(a[1]);
    const std::u16string with = ToStr(a[2]);
    const std::size_t start = a.size() > 3 ? static_cast<std::size_t>(Start(a[3]) - 1) : 0;
    std::int32_t count = a.size() > 4 ? ToLong(a[4]) : -1;
    if (count < -1) {
        Raise(err::kInvalidCall);
    }
    const bool text = TextCompare(a, 5);
    if (start >= source.size()) {
        return Value::String({});
    }
    // The result begins at the start position and the characters before it are dropped:
    // Replace("abcabc", "b", "x", 3) works on "cabc" and returns "caxc".
    const std::u16string s = source.substr(start);
    // Matches are looked up in the folded copy but the output is built from s, so text that is not
    // replaced keeps its case.
    const std::u16string hay = Folded(s, text);
    const std::u16string needle = Folded(find, text);
    // An empty needle would match at pos every time without moving it forward, so the loop must
    // not start with one.
    if (needle.empty() || count == 0) {
        return Value::String(s);
    }
    std::u16string out;
    std::size_t pos = 0;
    // A count of -1 never reaches 0, so the loop then runs until no match is left.
    while (count != 0) {
        const std::size_t at = hay.find(needle, pos);
        if (at == std::u16string::npos) {
            break;
        }
        out.append(s, pos, at - pos);
        out += with;
        // Checked after each replacement, so a long replacement text stops early instead of
        // growing far past the limit.
        if (out.size() > kMaxStringChars) {
            throw ScriptError::Of(err::kOutOfStringSpace, true);
        }
        // The search goes on behind the match in the source. Inserted text is never searched, so
        // replacing "a" with "aa" ends.
        pos = at + needle.size();
        if (count > 0) {
            --count;
        }
    }
    out.append(s, pos, std::u16string::npos);
    return Value::String(std::move(out));
}

Value Split(RandomState&, Args a) {
    const std::u16string s = ToStr(a[0]);
    const std::u16string delimiter = a.size() > 1 ? ToStr(a[1]) : u" ";
    std::int32_t limit = a.size() > 2 ? ToLong(a[2]) : -1;
    const bool text = TextCompare(a, 3);
    std::vector<std::u16string> parts;
    // An empty text gives no parts at all, not one empty part.
    if (!s.empty()) {
        const std::u16string hay = Folded(s, text);
        const std::u16string needle = Folded(delimiter, text);
        std::size_t pos = 0;
        // The + 1 keeps room for the remainder, which is always added as the last part.
        // Split("a,b,c", ",", 2) cuts off "a", stops because 1 + 1 is not below 2, and adds "b,c".
        // An empty delimiter leaves the text in one piece.
        while (!needle.empty() && (limit < 0 || static_cast<std::int32_t>(parts.size()) + 1 < limit)) {
            const std::size_t at = hay.find(needle, pos);
            if (at == std::u16string::npos) {
                break;
            }
            parts.push_back(s.substr(pos, at - pos));
            pos = at + needle.size();
        }
        parts.push_back(s.substr(pos));
    }
    // ScriptArray takes upper bounds, so three parts give 2 and an empty result gives -1.
    auto array = std::make_shared<ScriptArray>(std::vector<int>{static_cast<int>(parts.size()) - 1});
    for (std::size_t i = 0; i < parts.size(); ++i) {
        array->At(i) = Value::String(std::move(parts[i]));
    }
    return Value::Array(std::move(array));
}

Value Join(RandomState&, Args a) {
    // The test for an array must come first, since Arr() is only meaningful on one. An array with
    // more than one dimension is refused as well.
    if (!a[0].IsArray() || a[0].Arr().Upper().size() != 1) {
        Raise(err::kTypeMismatch);
    }
    const std::u16string delimiter = a.size() > 1 ? ToStr(a[1]) : u" ";
    const ScriptArray& array = a[0].Arr();
    std::u16string out;
    for (std::size_t i = 0; i < array.Size(); ++i) {
        if (i > 0) {
            out += delimiter;
        }
        out += ToStr(array.At(i));
        if (out.size() > kMaxStringChars) {
            throw ScriptError::Of(err::kOutOfStringSpace, true);
        }
    }
    return Value::String(std::move(out));
}

Value Asc(RandomState&, Args a) {
    const std::u16string s = ToStr(a[0]);
    if (s.empty()) {
        Raise(err::kInvalidCall);
    }
    // ASCII characters have the same code in CP949 and skip the conversion.
    if (s[0] < 0x80) {
        return Value::Integer(s[0]);
    }
    const std::string bytes = ToCp949(QString(QChar(s[0])));
    if (bytes.size() >= 2) {
        // The lead byte becomes the high byte, and the 16-bit result is read as signed: the
        // syllable U+AC00 is B0 A1 in CP949, which is 45217 and comes out as -20319. The unsigned
        // casts stop bytes from 0x80 up from being sign-extended.
        return Value::Integer(static_cast<std::int16_t>((static_cast<unsigned char>(bytes[0]) << 8) |
                                                        static_cast<unsigned char>(bytes[1])));
    }
    return Value::Integer(bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]));
}

Value AscW(RandomState&, Args a) {
    const std::u16string s = ToStr(a[0]);
    if (s.empty()) {
        Raise(err::kInvalidCall);
    }
    // Code units from 0x8000 up come out negative: U+AC00 is 44032 and gives -21504. ChrW takes
    // either number back.
    return Value::Integer(static_cast<std::int16_t>(s[0]));
}

Value Chr(RandomState&, Args a) {
    return Value::String(CharOfCode(ToLong(a[0])));
}

Value ChrW(RandomState&, Args a) {
    const std::int32_t code = ToLong(a[0]);
    if (code < -32768 || code > 65535) {
        Raise(err::kInvalidCall);
    }
    return Value::String(std::u16string(1, static_cast<char16_t>(code & 0xFFFF)));
}

// The byte forms see a string as its UTF-16 code units, two bytes each (low byte first); a byte count
// takes the characters it covers, a half character rounding down.
Value LenB(RandomState&, Args a) {
    if (a[0].IsNull()) {
        return Value::Null();
    }
    std::u16string scratch;
    return Value::Long(static_cast<std::int32_t>(StrOf(a[0], scratch).size() * 2));
}

Value AscB(RandomState&, Args a) {
    const std::u16string s = ToStr(a[0]);
    if (s.empty()) {
        Raise(err::kInvalidCall);
    }
    // The low byte is the first one in memory, so for U+AC00 the result is 0.
    return Value::Integer(s[0] & 0xFF);
}

Value ChrB(RandomState&, Args a) {
    const std::int32_t code = ToLong(a[0]);
    if (code < 0 || code > 255) {
        Raise(err::kInvalidCall);
    }
    // The byte becomes a whole character with a zero high byte, so LenB of the result is 2.
    return Value::String(std::u16string(1, static_cast<char16_t>(code)));
}

Value LeftB(RandomState&, Args a) {
    if (a[0].IsNull()) {
        return Value::Null();
    }
    const std::u16string s = ToStr(a[0]);
    return Value::String(s.substr(0, static_cast<std::size_t>(Count(a[1])) / 2));
}

Value RightB(RandomState&, Args a) {
    if (a[0].IsNull()) {
        return Value::Null();
    }
    const std::u16string s = ToStr(a[0]);
    // The byte count is halved before it is capped, because s.size() counts characters.
    const auto n = std::min<std::size_t>(static_cast<std::size_t>(Count(a[1])) / 2, s.size());
    return Value::String(s.substr(s.size() - n));
}

Value MidB(RandomState&, Args a) {
    if (a[0].IsNull()) {
        return Value::Null();
    }
    const std::u16string s = ToStr(a[0]);
    // Both bytes of a character lead to its index: positions 1 and 2 give 0, and 3 and 4 give 1.
    const auto start = static_cast<std::size_t>(Start(a[1]) - 1) / 2;
    if (start >= s.size()) {
        return Value::String({});
    }
    const std::size_t n = a.size() > 2 ? static_cast<std::size_t>(Count(a[2])) / 2 : s.size();
    return Value::String(s.substr(start, n));
}

Value InStrB(RandomState& r, Args a) {
    const Value found = InStr(r, a);
    if (found.IsNull() || found.Int() == 0) {
        return found;
    }
    // Character p begins at byte 2p - 1, so a match at character 3 is reported as byte 5. Null and
    // 0 were returned unchanged above.
    return Value::Long(found.Int() * 2 - 1);
}

// The elements of a one-dimensional array that contain (or, with include False, lack) the text.
Value Filter(RandomState&, Args a) {
    if (!a[0].IsArray() || a[0].Arr().Upper().size() != 1) {
        Raise(a[0].IsNull() ? err::kInvalidNull : err::kTypeMismatch);
    }
    // A missing or Empty third argument counts as True.
    const bool include = a.size() < 3 || a[2].IsEmpty() || ToBool(a[2]);
    const bool text = TextCompare(a, 3);
    const std::u16string find = Folded(ToStr(a[1]), text);
    const ScriptArray& source = a[0].Arr();
    std::vector<std::u16string> kept;
    for (std::size_t i = 0; i < source.Size(); ++i) {
        std::u16string item = ToStr(source.At(i));
        // Comparing the test with include covers both modes in one condition. Folding is done on a
        // copy, so the kept element has its original case.
        if ((Folded(item, text).find(find) != std::u16string::npos) == include) {
            kept.push_back(std::move(item));
        }
    }
    auto array = std::make_shared<ScriptArray>(std::vector<int>{static_cast<int>(kept.size()) - 1});
    for (std::size_t i = 0; i < kept.size(); ++i) {
        array->At(i) = Value::String(std::move(kept[i]));
    }
    return Value::Array(std::move(array));
}

// Escape leaves letters, digits and @*_+-./ alone and writes others as %XX or %uXXXX.
Value Escape(RandomState&, Args a) {
    if (a[0].IsNull()) {
        return Value::Null();
    }
    static const char kHex[] = "0123456789ABCDEF";
    const std::u16string s = ToStr(a[0]);
    std::u16string out;
    for (char16_t c : s) {
        const bool plain = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
                           std::u16string_view(u"@*_+-./").find(c) != std::u16string_view::npos;
        if (plain) {
            out.push_back(c);
            continue;
        }
        out.push_back(u'%');
        // Units above 0xFF need four digits, others two: U+AC00 becomes %uAC00 and U+00E9 becomes
        // %E9. A character outside the basic plane is two units and gives two %u groups.
        if (c > 0xFF) {
            out.push_back(u'u');
            out.push_back(static_cast<char16_t>(kHex[c >> 12]));
            out.push_back(static_cast<char16_t>(kHex[(c >> 8) & 0xF]));
        }
        out.push_back(static_cast<char16_t>(kHex[(c >> 4) & 0xF]));
        out.push_back(static_cast<char16_t>(kHex[c & 0xF]));
        if (out.size() > kMaxStringChars) {
            throw ScriptError::Of(err::kOutOfStringSpace, true);
        }
    }
    return Value::String(std::move(out));
}

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    return -1;
}

// The hex value of `count` digits at s[at], or -1.
int HexAt(const std::u16string& s, std::size_t at, std::size_t count) {
    // A sequence cut off by the end of the text counts as malformed, and nothing is read past the
    // end.
    if (at + count > s.size()) {
        return -1;
    }
    int v = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int d = HexDigit(s[at + i]);
        if (d < 0) {
            return -1;
        }
        v = v * 16 + d;
    }
    return v;
}

// Decodes both forms that Escape writes. A malformed sequence raises no error: its percent sign is
// copied as it stands and the scan goes on with the next character, so "%zz" comes back unchanged.
Value Unescape(RandomState&, Args a) {
    if (a[0].IsNull()) {
        return Value::Null();
    }
    const std::u16string s = ToStr(a[0]);
    std::u16string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'%') {
            if (i + 1 < s.size() && s[i + 1] == u'u') {
                if (const int v = HexAt(s, i + 2, 4); v >= 0) {
                    out.push_back(static_cast<char16_t>(v));
                    // The loop adds one more, which makes 6, the length of %uXXXX. The short form
                    // below likewise adds 2 for its 3 characters.
                    i += 5;
                    continue;
                }
            } else if (const int v = HexAt(s, i + 1, 2); v >= 0) {
                out.push_back(static_cast<char16_t>(v));
                i += 2;
                continue;
            }
        }
        out.push_back(s[i]);
    }
    return Value::String(std::move(out));
}

} // namespace

// Each entry gives the least and greatest number of arguments and the function. The functions read
// the required arguments without looking at the size and test only for the optional ones, so these
// bounds must agree with their code and be enforced before the call. Keys are written in upper
// case.
void AddStringBuiltins(BuiltinTable& t) {
    t[u"LEN"] = {1, 1, Len};
    t[u"LEFT"] = {2, 2, Left};
    t[u"RIGHT"] = {2, 2, Right};
    t[u"MID"] = {2, 3, Mid};
    t[u"INSTR"] = {2, 4, InStr};
    t[u"INSTRREV"] = {2, 4, InStrRev};
    t[u"LCASE"] = {1, 1, LCase};
    t[u"UCASE"] = {1, 1, UCase};
    t[u"LTRIM"] = {1, 1, LTrim};
    t[u"RTRIM"] = {1, 1, RTrim};
    t[u"TRIM"] = {1, 1, Trim};
    t[u"SPACE"] = {1, 1, Space};
    t[u"STRING"] = {2, 2, String};
    t[u"STRCOMP"] = {2, 3, StrComp};
    t[u"STRREVERSE"] = {1, 1, StrReverse};
    t[u"REPLACE"] = {3, 6, Replace};
    t[u"SPLIT"] = {1, 4, Split};
    t[u"JOIN"] = {1, 2, Join};
    t[u"ASC"] = {1, 1, Asc};
    t[u"ASCW"] = {1, 1, AscW};
    t[u"CHR"] = {1, 1, Chr};
    t[u"CHRW"] = {1, 1, ChrW};
    t[u"LENB"] = {1, 1, LenB};
    t[u"ASCB"] = {1, 1, AscB};
    t[u"CHRB"] = {1, 1, ChrB};
    t[u"LEFTB"] = {2, 2, LeftB};
    t[u"RIGHTB"] = {2, 2, RightB};
    t[u"MIDB"] = {2, 3, MidB};
    t[u"INSTRB"] = {2, 4, InStrB};
    t[u"FILTER"] = {2, 4, Filter};
    t[u"ESCAPE"] = {1, 1, Escape};
    t[u"UNESCAPE"] = {1, 1, Unescape};
}

} // namespace platform::script
