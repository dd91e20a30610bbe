// variant_test.cpp: automation values and their conversions, class-id text, and dispatch tables
// bound to member functions (without a module).
#include "platform/com/dispatch_map.h"

#include <gtest/gtest.h>

#include <climits>

using namespace platform;

namespace {

// Each constructor fixes the type tag. LONG is 32 bits wide and gives VT_I4, while LPARAM and
// WPARAM are both pointer-sized and share VT_INT_PTR, so the tag doesn't record signedness.
TEST(Variant, TypesFollowTheCppTypes) {
    EXPECT_EQ(Variant().vt(), VT_EMPTY);
    EXPECT_EQ(Variant(short{-2}).vt(), VT_I2);
    EXPECT_EQ(Variant(LONG{7}).vt(), VT_I4);
    EXPECT_EQ(Variant(LPARAM{7}).vt(), VT_INT_PTR);
    EXPECT_EQ(Variant(WPARAM{7}).vt(), VT_INT_PTR);
    EXPECT_EQ(Variant(true).vt(), VT_BOOL);
    EXPECT_EQ(Variant(1.5).vt(), VT_R8);
    // Texts are wrapped in std::string because a bare literal would pick the deleted pointer
    // constructor.
    EXPECT_EQ(Variant(std::string("\xC7\xD1")).vt(), VT_LPSTR); // "한"
    EXPECT_EQ(Variant(std::u16string(u"ID")).vt(), VT_BSTR);
    LONG count = 0;
    LPARAM address = 0;
    std::string text;
    // By-reference tags combine VT_BYREF with the tag of the type pointed to, which GetRef later
    // compares as a whole.
    EXPECT_EQ(Variant(&count).vt(), VT_BYREF | VT_I4);
    EXPECT_EQ(Variant(&address).vt(), VT_BYREF | VT_INT_PTR);
    EXPECT_EQ(Variant(&text).vt(), VT_BYREF | VT_LPSTR);
}

// The limits are tested on both sides: -32768 is the lowest short and passes, 32768 is one above
// the highest and overflows, though both fit a LONG. Reals, texts and Empty are refused for their
// type, even where the number would fit.
TEST(Variant, IntegersConvertWhenTheValueFits) {
    struct Case {
        Variant value;
        HRESULT toShort;
        HRESULT toLong;
    };
    // This address needs 47 bits, so neither a short nor a LONG can hold it. The round trip below
    // reads it at full width.
    const LPARAM address = static_cast<LPARAM>(0x7FFF12345678);
    const Case cases[] = {
        {Variant(LONG{-32768}), S_OK, S_OK},
        {Variant(LONG{32768}), DISP_E_OVERFLOW, S_OK},
        {Variant(LPARAM{-5}), S_OK, S_OK},
        {Variant(address), DISP_E_OVERFLOW, DISP_E_OVERFLOW},
        {Variant(true), S_OK, S_OK},
        {Variant(1.0), DISP_E_TYPEMISMATCH, DISP_E_TYPEMISMATCH},
        {Variant(std::string("1")), DISP_E_TYPEMISMATCH, DISP_E_TYPEMISMATCH},
        {Variant(), DISP_E_TYPEMISMATCH, DISP_E_TYPEMISMATCH},
    };
    for (const Case& c : cases) {
        short s = 99;
        LONG l = 99;
        EXPECT_EQ(c.value.Get(&s), c.toShort) << c.value.vt();
        EXPECT_EQ(c.value.Get(&l), c.toLong) << c.value.vt();
    }
    // A pointer-sized value keeps every bit, also as the unsigned WPARAM.
    LPARAM back = 0;
    WPARAM unsignedBack = 0;
    EXPECT_EQ(Variant(address).Get(&back), S_OK);
    EXPECT_EQ(back, address);
    // The unsigned read has no range check: -1 has all 64 bits set and comes back as the highest
    // WPARAM rather than as an overflow.
    EXPECT_EQ(Variant(LPARAM{-1}).Get(&unsignedBack), S_OK);
    EXPECT_EQ(unsignedBack, ~WPARAM{0});
}

TEST(Variant, ByReferenceValuesNeedTheirExactType) {
    LONG count = 0;
    Variant byRef(&count);
    LONG* pointer = nullptr;
    LPARAM* wide = nullptr;
    LONG value = 0;
    EXPECT_EQ(byRef.GetRef(&pointer), S_OK);
    EXPECT_EQ(pointer, &count);
    // The exact type matters because a callee writing a pointer-sized value through a LONG's
    // address would overrun its four bytes.
    EXPECT_EQ(byRef.GetRef(&wide), DISP_E_TYPEMISMATCH);
    // Get doesn't follow the reference, so a referenced LONG is not readable as a plain one.
    EXPECT_EQ(byRef.Get(&value), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Variant(LONG{0}).GetRef(&pointer), DISP_E_TYPEMISMATCH);
}

TEST(Variant, ScriptValuesConvertTextsRealsAndObjects) {
    std::string cp949;
    std::u16string wide;
    // U+BB38 lies outside ASCII, so both directions go through the code page: one UTF-16 unit
    // against two CP949 bytes.
    EXPECT_EQ(Variant(std::u16string(u"\uBB38")).Get(&cp949), S_OK); // "문" both ways
    EXPECT_EQ(cp949, "\xB9\xAE");
    EXPECT_EQ(Variant(std::string("\xB9\xAE")).Get(&wide), S_OK);
    EXPECT_EQ(wide, u"\uBB38");

    short s = 0;
    int i = 0;
    EXPECT_EQ(Variant(2.5).Coerce(&s), S_OK); // half to even
    EXPECT_EQ(s, 2);
    EXPECT_EQ(Variant(-3.5).Coerce(&i), S_OK);
    EXPECT_EQ(i, -4);
    // Rounding comes before the range check: 32767.6 becomes 32768, one above the highest short.
    EXPECT_EQ(Variant(32767.6).Coerce(&s), DISP_E_OVERFLOW);
    EXPECT_EQ(Variant(1e10).Coerce(&i), DISP_E_OVERFLOW);
    EXPECT_EQ(Variant(1.0).Get(&i), DISP_E_TYPEMISMATCH); // only the coercion takes reals

    // Nobody overrides only Invoke, so the name lookup at the end of this test reaches the
    // implementation inherited from IDispatch.
    struct Nobody : IDispatch {
        HRESULT Invoke(DISPID, WORD, std::span<Variant>, Variant*) override { return S_OK; }
    };
    auto object = std::make_shared<Nobody>();
    std::shared_ptr<IDispatch> back;
    Variant held{std::shared_ptr<IDispatch>(object)};
    EXPECT_EQ(held.vt(), VT_DISPATCH);
    EXPECT_EQ(object.use_count(), 2); // the value holds a reference
    EXPECT_EQ(held.Get(&back), S_OK);
    EXPECT_EQ(back, object);
    // back still points at the object from the read above, so the null check that follows proves
    // that reading Empty clears the output.
    EXPECT_EQ(Variant().Get(&back), S_OK); // Empty reads as Nothing
    EXPECT_EQ(back, nullptr);
    EXPECT_EQ(Variant(1).Get(&back), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(Variant::Null().vt(), VT_NULL);
    DISPID id = 0;
    EXPECT_EQ(object->GetIDOfName("Anything", &id), DISP_E_UNKNOWNNAME);
}

// Parsing takes hex digits in either case, while formatting gives capitals within braces. Data4
// keeps its bytes in text order, so its first byte is the 85 of the fourth group and its last the
// 00 that ends the text.
TEST(Guid, ParsesAndFormatsTheRegistrySpelling) {
    CLSID clsid;
    ASSERT_EQ(CLSIDFromString("{9020a027-d1fe-11d0-85f6-444553540000}", &clsid), S_OK);
    EXPECT_EQ(clsid.Data1, 0x9020A027u);
    EXPECT_EQ(clsid.Data2, 0xD1FE);
    EXPECT_EQ(clsid.Data3, 0x11D0);
    EXPECT_EQ(clsid.Data4[0], 0x85);
    EXPECT_EQ(clsid.Data4[7], 0x00);
    EXPECT_EQ(StringFromCLSID(clsid), "{9020A027-D1FE-11D0-85F6-444553540000}");
    EXPECT_EQ(clsid, GuidLiteral("{9020A027-D1FE-11D0-85F6-444553540000}"));

    // In order: no braces, one digit short, a digit that isn't hex, a wrong separator, a trailing
    // space and an empty text. Parsing must match the whole text, with nothing left over.
    for (const char* bad :
         {"9020A027-D1FE-11D0-85F6-444553540000", "{9020A027-D1FE-11D0-85F6-44455354000}",
          "{9020A027-D1FE-11D0-85F6-44455354000G}", "{9020A027_D1FE-11D0-85F6-444553540000}",
          "{9020A027-D1FE-11D0-85F6-444553540000} ", ""}) {
        EXPECT_EQ(CLSIDFromString(bad, &clsid), CO_E_CLASSSTRING) << bad;
    }
}

// A dispatch target without a module or a container. Its tables are static and get the object with
// each call, so all instances can share them.
class Sample final : public IDispatch {
public:
    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override {
        static const DispatchMap<Sample> map{
            DispMethod<&Sample::Add>(1),
            DispMethod<&Sample::Store>(2),
            DispProperty<&Sample::GetFlag, &Sample::SetFlag>(3, "Flag"),
        };
        return map.Invoke(*this, id, flags, args, result);
    }
    HRESULT GetIDOfName(std::string_view name, DISPID* id) override {
        // Only Flag is listed here, so Add and Store can be called by id but not found by name.
        // The id must equal the one in Invoke's table, or a looked-up name would reach another
        // member.
        static const DispatchMap<Sample> named{DispProperty<&Sample::GetFlag, &Sample::SetFlag>(3, "Flag")};
        return named.GetIDOfName(name, id);
    }

    LPARAM Add(LPARAM address, short delta) { return address + delta; }
    // The length goes out through a by-reference argument and counts bytes, not characters: one
    // Korean character in CP949 gives 2.
    void Store(std::string text, LONG* length) {
        text_ = text;
        *length = static_cast<LONG>(text.size());
    }
    bool GetFlag() { return flag_; }
    void SetFlag(bool flag) { flag_ = flag; }

    std::string text_;
    bool flag_ = false;
};

TEST(DispatchMap, CallsMembersWithConvertedArguments) {
    Sample sample;
    Variant result;
    // The LONG -1 is narrowed to the short that Add declares, and 0x100000000 - 1 gives
    // 0xFFFFFFFF. The address is above 32 bits, so a cut on the way in would change the sum.
    ASSERT_EQ(InvokeMethod(sample, 1, &result, LPARAM{0x100000000}, LONG{-1}), S_OK);
    EXPECT_EQ(result, Variant(LPARAM{0xFFFFFFFF}));

    LONG length = 0;
    ASSERT_EQ(InvokeMethod(sample, 2, nullptr, std::string("\xB9\xAE"), &length), S_OK); // "문"
    EXPECT_EQ(sample.text_, "\xB9\xAE");
    EXPECT_EQ(length, 2);

    ASSERT_EQ(PutProperty(sample, 3, LONG{1}), S_OK);
    ASSERT_EQ(GetProperty(sample, 3, &result), S_OK);
    // Equality compares tags too, so this also shows that the getter answers VT_BOOL although a
    // LONG was put.
    EXPECT_EQ(result, Variant(true));

    // Members given a name are found by it without regard to case; a script's real reaches an integer.
    DISPID id = 0;
    EXPECT_EQ(sample.GetIDOfName("fLAG", &id), S_OK);
    EXPECT_EQ(id, 3);
    EXPECT_EQ(sample.GetIDOfName("Store", &id), DISP_E_UNKNOWNNAME);
    // Both reals are rounded before the call: 2.0 becomes 2 and 1.4 becomes 1, which makes 3.
    ASSERT_EQ(InvokeMethod(sample, 1, &result, 2.0, 1.4), S_OK);
    EXPECT_EQ(result, Variant(LPARAM{3}));
}

TEST(DispatchMap, RefusesWhatDoesNotMatchTheDeclaration) {
    Sample sample;
    // The 5 is a mark: the check after the refused calls expects it unchanged.
    Variant result(LONG{5});
    LPARAM wrongOut = 0;
    EXPECT_EQ(InvokeMethod(sample, 9, &result), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(InvokeMethod(sample, 1, &result, LPARAM{1}), DISP_E_BADPARAMCOUNT);
    // 40000 is above 32767, the highest short, so the call fails instead of passing a wrapped
    // number.
    EXPECT_EQ(InvokeMethod(sample, 1, &result, LPARAM{1}, LONG{40000}), DISP_E_OVERFLOW);
    EXPECT_EQ(InvokeMethod(sample, 1, &result, std::string("1"), short{1}), DISP_E_TYPEMISMATCH);
    // The text argument is valid and only the out-pointer has the wrong type. text_ must still be
    // empty at the end, which shows that Store doesn't run when a later argument is refused.
    EXPECT_EQ(InvokeMethod(sample, 2, nullptr, std::string("x"), &wrongOut), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(InvokeMethod(sample, 3, &result), DISP_E_MEMBERNOTFOUND); // a property is not a method
    EXPECT_EQ(PutProperty(sample, 1, LONG{1}), DISP_E_MEMBERNOTFOUND);  // nor a method a property
    EXPECT_EQ(result, Variant(LONG{5}));
    EXPECT_TRUE(sample.text_.empty());
}

} // namespace
