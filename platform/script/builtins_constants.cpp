// builtins_constants.cpp: the language's named constants: strings (vbCrLf, ...), the MsgBox buttons,
// icons, default buttons and answers, the days and first weeks of the date functions, the VarType
// numbers, the FormatDateTime formats, the tristate and compare modes, and the colours.
#include "platform/script/script_builtins.h"

namespace platform::script {

namespace {

using Args = std::span<Value>;

// The number is a template argument, so each constant becomes a plain function with the signature
// the table takes, without any stored state. Both parameters are ignored.
template <int N> Value IntegerConstant(RandomState&, Args) {
    return Value::Integer(N);
}
// For numbers beyond the 16-bit Integer range, which ends at 32767, such as 65536. The colours use
// it throughout, even black, so that they all have one type.
template <int N> Value LongConstant(RandomState&, Args) {
    return Value::Long(N);
}
// Built from a count and a character, so a zero character gives a string of length 1; going
// through a pointer to text would end at the zero and give an empty one.
template <char16_t C> Value CharConstant(RandomState&, Args) {
    return Value::String(std::u16string(1, C));
}
Value CrLf(RandomState&, Args) {
    return Value::String(u"\r\n");
}
// Has length 0, unlike vbNullChar, which is one character long.
Value NullString(RandomState&, Args) {
    return Value::String({});
}

} // namespace

// Fills a table of its own first, so that the loop at the end marks only these entries and leaves
// those already in the caller's table alone.
void AddConstantBuiltins(BuiltinTable& table) {
    BuiltinTable t;
    // Names are entered in capitals throughout; a new entry should keep to that form.
    t[u"VBCRLF"] = {0, 0, CrLf};
    t[u"VBNEWLINE"] = {0, 0, CrLf};
    t[u"VBCR"] = {0, 0, CharConstant<u'\r'>};
    t[u"VBLF"] = {0, 0, CharConstant<u'\n'>};
    t[u"VBTAB"] = {0, 0, CharConstant<u'\t'>};
    t[u"VBBACK"] = {0, 0, CharConstant<u'\b'>};
    t[u"VBFORMFEED"] = {0, 0, CharConstant<u'\f'>};
    t[u"VBVERTICALTAB"] = {0, 0, CharConstant<u'\v'>};
    t[u"VBNULLCHAR"] = {0, 0, CharConstant<u'\0'>};
    t[u"VBNULLSTRING"] = {0, 0, NullString};

    // The MsgBox groups use separate digits and can be added: buttons 0 to 5, icons in steps of
    // 16, default buttons in steps of 256. Yes/No with a question icon and the second button as
    // default is 4 + 32 + 256 = 292.
    t[u"VBOKONLY"] = {0, 0, IntegerConstant<0>};
    t[u"VBOKCANCEL"] = {0, 0, IntegerConstant<1>};
    t[u"VBABORTRETRYIGNORE"] = {0, 0, IntegerConstant<2>};
    t[u"VBYESNOCANCEL"] = {0, 0, IntegerConstant<3>};
    t[u"VBYESNO"] = {0, 0, IntegerConstant<4>};
    t[u"VBRETRYCANCEL"] = {0, 0, IntegerConstant<5>};
    t[u"VBCRITICAL"] = {0, 0, IntegerConstant<16>};
    t[u"VBQUESTION"] = {0, 0, IntegerConstant<32>};
    t[u"VBEXCLAMATION"] = {0, 0, IntegerConstant<48>};
    t[u"VBINFORMATION"] = {0, 0, IntegerConstant<64>};
    t[u"VBDEFAULTBUTTON1"] = {0, 0, IntegerConstant<0>};
    t[u"VBDEFAULTBUTTON2"] = {0, 0, IntegerConstant<256>};
    t[u"VBDEFAULTBUTTON3"] = {0, 0, IntegerConstant<512>};
    t[u"VBDEFAULTBUTTON4"] = {0, 0, IntegerConstant<768>};
    t[u"VBAPPLICATIONMODAL"] = {0, 0, IntegerConstant<0>};
    t[u"VBSYSTEMMODAL"] = {0, 0, IntegerConstant<4096>};
    t[u"VBMSGBOXHELPBUTTON"] = {0, 0, IntegerConstant<16384>};
    t[u"VBMSGBOXSETFOREGROUND"] = {0, 0, LongConstant<65536>};
    t[u"VBMSGBOXRIGHT"] = {0, 0, LongConstant<524288>};
    t[u"VBMSGBOXRTLREADING"] = {0, 0, LongConstant<1048576>};
    // The answers are numbered on their own and overlap the button sets: 1 is vbOK here and
    // vbOKCancel above.
    t[u"VBOK"] = {0, 0, IntegerConstant<1>};
    t[u"VBCANCEL"] = {0, 0, IntegerConstant<2>};
    t[u"VBABORT"] = {0, 0, IntegerConstant<3>};
    t[u"VBRETRY"] = {0, 0, IntegerConstant<4>};
    t[u"VBIGNORE"] = {0, 0, IntegerConstant<5>};
    t[u"VBYES"] = {0, 0, IntegerConstant<6>};
    t[u"VBNO"] = {0, 0, IntegerConstant<7>};

    t[u"VBUSESYSTEMDAYOFWEEK"] = {0, 0, IntegerConstant<0>};
    // Days count from Sunday as 1 to Saturday as 7; 0 is kept for the system's setting.
    t[u"VBSUNDAY"] = {0, 0, IntegerConstant<1>};
    t[u"VBMONDAY"] = {0, 0, IntegerConstant<2>};
    t[u"VBTUESDAY"] = {0, 0, IntegerConstant<3>};
    t[u"VBWEDNESDAY"] = {0, 0, IntegerConstant<4>};
    t[u"VBTHURSDAY"] = {0, 0, IntegerConstant<5>};
    t[u"VBFRIDAY"] = {0, 0, IntegerConstant<6>};
    t[u"VBSATURDAY"] = {0, 0, IntegerConstant<7>};
    t[u"VBUSESYSTEM"] = {0, 0, IntegerConstant<0>};
    t[u"VBFIRSTJAN1"] = {0, 0, IntegerConstant<1>};
    t[u"VBFIRSTFOURDAYS"] = {0, 0, IntegerConstant<2>};
    t[u"VBFIRSTFULLWEEK"] = {0, 0, IntegerConstant<3>};

    t[u"VBGENERALDATE"] = {0, 0, IntegerConstant<0>};
    t[u"VBLONGDATE"] = {0, 0, IntegerConstant<1>};
    t[u"VBSHORTDATE"] = {0, 0, IntegerConstant<2>};
    t[u"VBLONGTIME"] = {0, 0, IntegerConstant<3>};
    t[u"VBSHORTTIME"] = {0, 0, IntegerConstant<4>};

    t[u"VBEMPTY"] = {0, 0, IntegerConstant<0>};
    t[u"VBNULL"] = {0, 0, IntegerConstant<1>};
    t[u"VBINTEGER"] = {0, 0, IntegerConstant<2>};
    t[u"VBLONG"] = {0, 0, IntegerConstant<3>};
    t[u"VBSINGLE"] = {0, 0, IntegerConstant<4>};
    t[u"VBDOUBLE"] = {0, 0, IntegerConstant<5>};
    t[u"VBCURRENCY"] = {0, 0, IntegerConstant<6>};
    t[u"VBDATE"] = {0, 0, IntegerConstant<7>};
    t[u"VBSTRING"] = {0, 0, IntegerConstant<8>};
    t[u"VBOBJECT"] = {0, 0, IntegerConstant<9>};
    t[u"VBERROR"] = {0, 0, IntegerConstant<10>};
    t[u"VBBOOLEAN"] = {0, 0, IntegerConstant<11>};
    t[u"VBVARIANT"] = {0, 0, IntegerConstant<12>};
    t[u"VBDATAOBJECT"] = {0, 0, IntegerConstant<13>};
    t[u"VBDECIMAL"] = {0, 0, IntegerConstant<14>};
    t[u"VBBYTE"] = {0, 0, IntegerConstant<17>};
    // Added to the element's number for an array: an array of Variants is 8192 + 12 = 8204.
    t[u"VBARRAY"] = {0, 0, IntegerConstant<8192>};

    t[u"VBUSEDEFAULT"] = {0, 0, IntegerConstant<-2>};
    // True is -1, all bits set, so Not turns it into 0, which is False.
    t[u"VBTRUE"] = {0, 0, IntegerConstant<-1>};
    t[u"VBFALSE"] = {0, 0, IntegerConstant<0>};
    t[u"VBBINARYCOMPARE"] = {0, 0, IntegerConstant<0>};
    t[u"VBTEXTCOMPARE"] = {0, 0, IntegerConstant<1>};
    // The cast is required, since 0x80040000 does not fit an int template argument. The result is
    // -2147221504, and scripts add their own error numbers to it.
    t[u"VBOBJECTERROR"] = {0, 0, LongConstant<static_cast<int>(0x80040000u)>};

    t[u"VBBLACK"] = {0, 0, LongConstant<0x000000>};
    // Red is in the lowest byte and blue in the highest, the reverse of the web's order: 0x0000FF
    // is red, and yellow is red plus green, 0x00FFFF.
    t[u"VBRED"] = {0, 0, LongConstant<0x0000FF>};
    t[u"VBGREEN"] = {0, 0, LongConstant<0x00FF00>};
    t[u"VBYELLOW"] = {0, 0, LongConstant<0x00FFFF>};
    t[u"VBBLUE"] = {0, 0, LongConstant<0xFF0000>};
    t[u"VBMAGENTA"] = {0, 0, LongConstant<0xFF00FF>};
    t[u"VBCYAN"] = {0, 0, LongConstant<0xFFFF00>};
    t[u"VBWHITE"] = {0, 0, LongConstant<0xFFFFFF>};
    for (auto& [name, constant] : t) {
        constant.constant = true;
        // Replaces an entry of the same name that is already in the table, so a constant wins over
        // what was added before it.
        table.insert_or_assign(name, constant);
    }
}

} // namespace platform::script
