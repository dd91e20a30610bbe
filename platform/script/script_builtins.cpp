// script_builtins.cpp: the table of built-ins, made once.
#include "platform/script/script_builtins.h"

namespace platform::script {

// The table is built on the first call and never changes afterwards, so returned pointers stay
// valid. The match is exact, so the key must already be upper case.
const Builtin* FindBuiltin(const std::u16string& key) {
    static const BuiltinTable table = [] {
        BuiltinTable t;
        AddStringBuiltins(t);
        AddNumberBuiltins(t);
        AddOtherBuiltins(t);
        AddDateBuiltins(t);
        AddFormatBuiltins(t);
        AddConstantBuiltins(t);
        return t;
    }();
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

} // namespace platform::script
