// control_test.cpp: the engine through its dispatch interface, as the presentation engine drives it,
// and scripts calling host objects.
#include "script_test_support.h"

#include "platform/com/dispatch_map.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::script;

namespace {

// The arguments come in by value because Invoke takes a span of changeable variants: the vector
// lives here for the length of the call, so callers can write a braced list. A caller that wants
// only the HRESULT leaves result null.
HRESULT Call(IDispatch& target, DISPID id, std::vector<Variant> args, Variant* result = nullptr,
             WORD flags = DISPATCH_METHOD) {
    return target.Invoke(id, flags, args, result);
}

// Uses EXPECT because gtest's ASSERT macros return void and don't compile in a function with a
// return value. After a failure the test therefore goes on with v as Invoke left it, and the
// failure is still recorded.
Variant Get(IDispatch& target, DISPID id, std::vector<Variant> args = {}) {
    Variant v;
    EXPECT_EQ(Call(target, id, std::move(args), &v, DISPATCH_PROPERTYGET), S_OK);
    return v;
}

// Gives the caller a share of the object, so an expression like *Object(...) keeps it alive until
// the full expression ends. The tests dereference the result unchecked, so v must hold a real
// object.
std::shared_ptr<IDispatch> Object(const Variant& v) {
    std::shared_ptr<IDispatch> object;
    EXPECT_EQ(v.Get(&object), S_OK);
    return object;
}

// The language has to be set before AddCode, which otherwise returns E_FAIL. AddCode also runs the
// top-level statements of the text, so globals set there have their values by the time this
// returns. The code goes in as a byte string, which lets a test embed CP949 bytes.
std::shared_ptr<ScriptControl> Loaded(const std::string& code) {
    auto control = ScriptControl::Create();
    EXPECT_EQ(PutProperty(*control, dispid::kLanguage, Variant(std::u16string(u"VBScript"))), S_OK);
    EXPECT_EQ(Call(*control, dispid::kAddCode, {Variant(code)}), S_OK);
    return control;
}

// Copies of the Error object's values, so a later Clear or a further call on the control can't
// change what a test is still comparing.
struct ErrorFields {
    int number = 0;
    std::string description;
    int line = 0;
};

// Fetches the Error object afresh at each call, so the fields show the state of the control's last
// error at that moment.
ErrorFields ErrorOf(ScriptControl& control) {
    auto error = Object(Get(control, dispid::kError));
    ErrorFields fields;
    EXPECT_EQ(Get(*error, dispid::kNumber).Get(&fields.number), S_OK);
    EXPECT_EQ(Get(*error, dispid::kDescription).Get(&fields.description), S_OK);
    EXPECT_EQ(Get(*error, dispid::kLine).Get(&fields.line), S_OK);
    return fields;
}

TEST(ScriptControl, RunReportsErrorsThroughTheErrorObject) {
    auto control = Loaded("Function Half(n)\nDim x\nHalf = n / 0\nEnd Function\nFunction Twice(n): Twice = n "
                          "* 2: End Function");
    Variant result;
    // The procedure is declared as Twice and called as "twice", so lookup by name ignores case.
    // The first argument of Run is the name and the rest go to the procedure: 21 goes in as a
    // short, and 42 is expected back as one.
    EXPECT_EQ(Call(*control, dispid::kRun, {Variant(std::u16string(u"twice")), Variant(short{21})}, &result),
              S_OK);
    EXPECT_EQ(result, Variant(short{42}));
    EXPECT_EQ(Call(*control, dispid::kRun, {Variant(std::u16string(u"Half")), Variant(3)}), DISP_E_EXCEPTION);
    const ErrorFields fields = ErrorOf(*control);
    EXPECT_EQ(fields.number, 11);
    EXPECT_EQ(fields.description, "Division by zero");
    EXPECT_EQ(fields.line, 3);
    // Clear acts on the control's own error state: a newly fetched Error object then reads 0 as
    // well.
    EXPECT_EQ(Call(*Object(Get(*control, dispid::kError)), dispid::kClear, {}), S_OK);
    EXPECT_EQ(ErrorOf(*control).number, 0);
    // A syntax error of AddCode is reported the same way.
    EXPECT_EQ(Call(*control, dispid::kAddCode, {Variant(std::string("Sub X\nIf Then\nEnd Sub"))}),
              DISP_E_EXCEPTION);
    EXPECT_EQ(ErrorOf(*control).number, 1002);
    EXPECT_EQ(ErrorOf(*control).line, 2);
}

TEST(ScriptControl, OnlyVBScriptIsALanguageAndCodeNeedsIt) {
    auto control = ScriptControl::Create();
    EXPECT_EQ(Call(*control, dispid::kAddCode, {Variant(std::string("x = 1"))}), E_FAIL);
    EXPECT_EQ(PutProperty(*control, dispid::kLanguage, Variant(std::u16string(u"JScript"))), E_INVALIDARG);
    // The language name is matched without regard to case, and a byte string serves as well as the
    // UTF-16 one used in Loaded.
    EXPECT_EQ(PutProperty(*control, dispid::kLanguage, Variant(std::string("vbscript"))), S_OK);
}

TEST(ScriptControl, ProceduresCountAndNameInDeclarationOrder) {
    auto control = Loaded("Sub onClick: End Sub\nFunction Calc(a, b): End Function\nSub ONTIMER: End Sub");
    // Held across the Reset below on purpose, to see whether the collection is a live view or a
    // snapshot.
    auto procedures = Object(Get(*control, dispid::kProcedures));
    int count = 0;
    ASSERT_EQ(Get(*procedures, dispid::kCount).Get(&count), S_OK);
    ASSERT_EQ(count, 3);
    std::vector<std::string> names;
    // Items are numbered from 1, so the loop covers 1 to 3 and index 4 is the first one out of
    // range.
    for (short i = 1; i <= count; ++i) {
        std::string name;
        Get(*Object(Get(*procedures, dispid::kItem, {Variant(i)})), dispid::kName).Get(&name);
        names.push_back(name);
    }
    // Names come back as spelled in the declarations, though calls ignore case.
    EXPECT_EQ(names, (std::vector<std::string>{"onClick", "Calc", "ONTIMER"}));
    Variant none;
    // Goes through Call because Get would record a failure for any result but S_OK.
    EXPECT_EQ(Call(*procedures, dispid::kItem, {Variant(short{4})}, &none, DISPATCH_PROPERTYGET),
              E_INVALIDARG);
    EXPECT_EQ(Call(*control, dispid::kReset, {}), S_OK);
    // The same collection object as before the reset now reports 0 where it reported 3, so it
    // follows the control's current program.
    ASSERT_EQ(Get(*procedures, dispid::kCount).Get(&count), S_OK);
    EXPECT_EQ(count, 0);
}

TEST(ScriptControl, OneInstanceCallsAnothersProceduresThroughItsCodeObject) {
    auto library =
        Loaded("Dim hits\nFunction Greet(name): hits = hits + 1: Greet = \"hi \" & name: End Function\n"
               "Sub Fail: x = 1 / 0: End Sub");
    auto page = Loaded("Function Use(lib)\nUse = lib.Greet(\"kim\") & lib.hits\nlib.hits = 10\nEnd Function\n"
                       "Function Bad(lib)\nOn Error Resume Next\nlib.Fail\nBad = Err.Number\nEnd Function");
    // The code object exposes the library's procedures and its globals as members, which the
    // page's script then uses like those of any host object.
    const Variant code = Get(*library, dispid::kCodeObject);
    Variant result;
    // Greet runs before lib.hits is read, so hits goes from Empty to 1 and the text is "hi kim"
    // followed by 1. The script then writes 10 to the library's global through the same object.
    ASSERT_EQ(Call(*page, dispid::kRun, {Variant(std::u16string(u"Use")), code}, &result), S_OK);
    std::string text;
    result.Get(&text);
    EXPECT_EQ(text, "hi kim1");
    // Fail has no handler in the library, so its division error crosses into the page's script as
    // an ordinary error 11, which On Error Resume Next there catches and Err.Number reports.
    EXPECT_EQ(Call(*page, dispid::kRun, {Variant(std::u16string(u"Bad")), code}, &result), S_OK);
    EXPECT_EQ(result, Variant(11));
    auto codeObject = Object(code);
    DISPID id = 0;
    // Finds the global declared as hits despite the capitals. The value read next is the 10 that
    // the page's script assigned, seen from the C++ side.
    ASSERT_EQ(codeObject->GetIDOfName("HITS", &id), S_OK);
    EXPECT_EQ(Get(*codeObject, id), Variant(short{10}));
    // The code object outlives its control without dangling.
    library.reset();
    // The variant still holds the code object, but its members went with the library. The first
    // use, lib.Greet, fails in the page with 438, the same number a host object gives for a name
    // it lacks.
    EXPECT_EQ(Call(*page, dispid::kRun, {Variant(std::u16string(u"Use")), code}), DISP_E_EXCEPTION);
    EXPECT_EQ(ErrorOf(*page).number, 438);
}

// A host object with the kinds of members page objects have.
class Host : public IDispatch {
public:
    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override {
        return kMap.Invoke(*this, id, flags, args, result);
    }
    HRESULT GetIDOfName(std::string_view name, DISPID* id) override { return kMap.GetIDOfName(name, id); }

    void Beep() { ++beeps; }
    // The short parameter matters to the tests: the script's 2.6 is converted to 3 on the way in,
    // while 40000 doesn't fit and becomes error 6 before Add runs.
    int Add(short a, int b) { return a + b; }
    std::string GetCaption() { return caption; }
    void SetCaption(std::string text) { caption = std::move(text); }
    bool GetVisible() { return visible; }
    void SetVisible(bool on) { visible = on; }
    // Indexes outside 0 to 2 read as an empty string, and SetItem ignores them, so a script can't
    // reach past the array.
    std::string GetItem(short index) { return index >= 0 && index < 3 ? items[index] : std::string(); }
    void SetItem(short index, std::string text) {
        if (index >= 0 && index < 3) {
            items[index] = std::move(text);
        }
    }
    // Returns a share of this same object, so the script can test it with Is against the name it
    // was added under.
    std::shared_ptr<IDispatch> GetSelf() { return self.lock(); }
    // A null pointer reaches the script as Nothing, which both "None Is Nothing" and the OnNothing
    // case rely on.
    std::shared_ptr<IDispatch> GetNone() { return nullptr; }

    int beeps = 0;
    std::string caption;
    bool visible = true;
    std::string items[3];
    // Weak, because a shared_ptr to itself would keep the host alive for good. The test has to set
    // it after make_shared, and until then GetSelf returns null.
    std::weak_ptr<Host> self;

private:
    // One table serves all Host objects, since it holds member pointers and not state. Each entry
    // ties a dispatch id to a name, and a property puts getter and setter under one id, so Invoke
    // needs the flags to tell a read from a write.
    static inline const DispatchMap<Host> kMap{
        DispMethod<&Host::Beep>(1, "Beep"),
        DispMethod<&Host::Add>(2, "Add"),
        DispProperty<&Host::GetCaption, &Host::SetCaption>(3, "Caption"),
        DispProperty<&Host::GetVisible, &Host::SetVisible>(4, "Visible"),
        DispProperty<&Host::GetItem, &Host::SetItem>(5, "Item"),
        DispGetter<&Host::GetSelf>(6, "Self"),
        DispGetter<&Host::GetNone>(7, "None"),
    };
};

TEST(ScriptControl, ScriptsCallHostObjects) {
    auto host = std::make_shared<Host>();
    // Must come before the script runs, since host.Self is read in Go.
    host->self = host;
    auto control = Loaded("Function Go\n"
                          "Beep: host.Beep: Call host.Beep()\n"
                          "Caption = \"\xC7\xD1\" & Add(1, 2)\n" // CP949, as page scripts come
                          "host.Item(1) = \"b\"\n"
                          "Dim o: Set o = host.Self\n"
                          "Go = (o Is host) & \"|\" & (None Is Nothing) & \"|\" & Visible & \"|\" & "
                          "CInt(Visible) & \"|\" & Item(1) & "
                          "\"|\" & host.Add(2.6, 1)\n"
                          "Visible = 0\n"
                          "End Function\n"
                          "Function Over: Over = host.Add(40000, 1): End Function\n"
                          "Function Missing: Missing = host.Nope: End Function\n"
                          "Function Count: Count = host.Add(1): End Function\n"
                          "Function OnNothing: Dim n: Set n = host.None: n.Beep: End Function\n"
                          "Function SetNumber: Set x = 5: End Function\n");
    // The final True is what lets the script write Beep, Caption, Add or Visible without "host."
    // in front. The other tests pass false and go through the object's name.
    ASSERT_EQ(
        Call(*control, dispid::kAddObject,
             {Variant(std::u16string(u"host")), Variant(std::shared_ptr<IDispatch>(host)), Variant(true)}),
        S_OK);
    Variant result;
    ASSERT_EQ(Call(*control, dispid::kRun, {Variant(std::u16string(u"Go"))}, &result), S_OK)
        << ErrorOf(*control).number;
    std::string text;
    result.Get(&text);
    // In order: o is the same object as host, None is Nothing, Visible is True and -1 as a number,
    // Item(1) is the "b" just stored, and Add(2.6, 1) is 3 + 1. Visible is set to 0 only after
    // this text is built.
    EXPECT_EQ(text, "True|True|True|-1|b|4");
    EXPECT_EQ(host->beeps, 3);
    EXPECT_EQ(host->caption, "\xC7\xD1"
                             "3"); // CP949 for the host
    EXPECT_FALSE(host->visible);
    // Each function fails for its own reason: 40000 overflows the short, Nope isn't a member, Add
    // gets one argument of two, Beep is called on Nothing, and Set is given a number.
    const std::pair<const char*, int> failures[] = {
        {"Over", 6}, {"Missing", 438}, {"Count", 450}, {"OnNothing", 424}, {"SetNumber", 424}};
    for (const auto& [name, number] : failures) {
        EXPECT_EQ(Call(*control, dispid::kRun, {Variant(std::string(name))}), DISP_E_EXCEPTION) << name;
        EXPECT_EQ(ErrorOf(*control).number, number) << name;
    }
    // A name taken twice is refused.
    EXPECT_EQ(
        Call(*control, dispid::kAddObject,
             {Variant(std::u16string(u"HOST")), Variant(std::shared_ptr<IDispatch>(host)), Variant(false)}),
        DISP_E_EXCEPTION);
}

TEST(ScriptControl, ACallbackMayRunItsOwnControlAgainAndResetIt) {
    // The host object runs a procedure of the same control while a call of it is running, and then
    // resets it: the running code finishes on what it had.
    class Reentry : public IDispatch {
    public:
        // Id 1 runs Inner on the same control with the script's argument, and any other id resets
        // that control. Both happen while the script's call to this object is still on the stack.
        HRESULT Invoke(DISPID id, WORD, std::span<Variant> args, Variant* result) override {
            Variant inner;
            if (id == 1) {
                const HRESULT hr =
                    Call(*control.lock(), dispid::kRun, {Variant(std::string("Inner")), args[0]}, &inner);
                // A caller that discards the value may pass no result, so the pointer is checked
                // before Inner's value is handed on.
                if (result != nullptr) {
                    *result = inner;
                }
                return hr;
            }
            return Call(*control.lock(), dispid::kReset, {});
        }
        // Every name but "Again" gets id 2, which is how r.Wipe reaches the reset.
        HRESULT GetIDOfName(std::string_view name, DISPID* id) override {
            *id = name == "Again" ? 1 : 2;
            return S_OK;
        }
        // Weak, because the control is given this object through AddObject, and a strong pointer
        // back could make the two keep each other alive.
        std::weak_ptr<ScriptControl> control;
    };
    auto control =
        Loaded("Dim depth\nFunction Inner(n): depth = depth + 1: Inner = n * 10: End Function\n"
               "Function Outer: Outer = r.Again(4) + depth: r.Wipe: Outer = Outer + 1: End Function");
    auto reentry = std::make_shared<Reentry>();
    reentry->control = control;
    ASSERT_EQ(
        Call(*control, dispid::kAddObject,
             {Variant(std::u16string(u"r")), Variant(std::shared_ptr<IDispatch>(reentry)), Variant(false)}),
        S_OK);
    Variant result;
    // Again(4) runs Inner, which gives 40 and sets depth to 1, so Outer is 41. Wipe then resets
    // the control, and the last statement still adds 1 to make 42.
    ASSERT_EQ(Call(*control, dispid::kRun, {Variant(std::string("Outer"))}, &result), S_OK);
    EXPECT_EQ(result, Variant(short{42}));
    // The reset asked for in mid-run did take effect: once Outer has returned, no procedures are
    // left.
    auto procedures = Object(Get(*control, dispid::kProcedures));
    EXPECT_EQ(Get(*procedures, dispid::kCount), Variant(0));
}

// A host object whose event handler the page sets.
class Button : public IDispatch {
public:
    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override {
        return kMap.Invoke(*this, id, flags, args, result);
    }
    HRESULT GetIDOfName(std::string_view name, DISPID* id) override { return kMap.GetIDOfName(name, id); }
    std::shared_ptr<IDispatch> GetOnClick() { return handler; }
    void SetOnClick(std::shared_ptr<IDispatch> h) { handler = std::move(h); }
    // A strong reference, null until the page sets it. It keeps the handler object alive after the
    // control has gone, which the last calls of the test need.
    std::shared_ptr<IDispatch> handler;

private:
    static inline const DispatchMap<Button> kMap{
        DispProperty<&Button::GetOnClick, &Button::SetOnClick>(1, "OnClick"),
    };
};

TEST(ScriptControl, GetRefGivesAProcedureAsAnObjectToCallOrToHandleAHostsEvent) {
    // GetRef finds "add" whatever its case. The three call forms h, Call h() and h() each append
    // "hi", giving "hihihi". A name that isn't a procedure, whether unknown or a variable, is
    // error 5, and a wrong number of arguments is 450, for GetRef itself too.
    test::ExpectThroughControl({
        {"Function Add(a, b): Add = a + b: End Function\nDim log\nSub Hello: log = log & \"hi\": End Sub\n"
         "Function F\nDim a, h: Set a = GetRef(\"add\"): Set h = GetRef(\"Hello\")\nh: Call h(): h()\n"
         "F = a(2, 3) & \"|\" & TypeName(a) & VarType(h) & IsObject(a) & \"|\" & log & \"|\" & (a Is a)\n"
         "End Function",
         "5|Object9True|hihihi|True"},
        {"Function F: F = GetRef(\"Nope\"): End Function", "Error 5 line 1"},
        {"Dim v\nFunction F: Set F = GetRef(\"v\"): End Function", "Error 5 line 2"},
        {"Sub S(a): End Sub\nFunction F: Dim r: Set r = GetRef(\"S\"): r 1, 2: End Function",
         "Error 450 line 2"},
        {"Function F: F = GetRef(): End Function", "Error 450 line 1"},
    });

    auto button = std::make_shared<Button>();
    // Clicked divides by n only when n is 0, so one handler can be made to succeed or fail by its
    // argument.
    auto control =
        Loaded("Dim clicks\nSub Clicked(n): clicks = clicks + n: If n = 0 Then x = 1 / n\nEnd Sub\n"
               "Function Total: Total = clicks: End Function");
    ASSERT_EQ(Call(*control, dispid::kAddObject,
                   {Variant(std::u16string(u"button")), Variant(std::shared_ptr<IDispatch>(button)),
                    Variant(false)}),
              S_OK);
    // Runs at once as top-level code, so both the name button and the procedure Clicked must
    // already be there.
    ASSERT_EQ(
        Call(*control, dispid::kAddCode, {Variant(std::string("Set button.OnClick = GetRef(\"Clicked\")"))}),
        S_OK);
    ASSERT_NE(button->handler, nullptr);
    // A host fires the event by invoking the handler's default member. The two calls add 2 and 3
    // to the script's global, which Total then returns as 5.
    EXPECT_EQ(Call(*button->handler, DISPID_VALUE, {Variant(short{2})}), S_OK);
    EXPECT_EQ(Call(*button->handler, DISPID_VALUE, {Variant(short{3})}), S_OK);
    Variant total;
    ASSERT_EQ(Call(*control, dispid::kRun, {Variant(std::u16string(u"Total"))}, &total), S_OK);
    EXPECT_EQ(total, Variant(short{5}));
    // The argument 0 leads to 1 / 0 inside Clicked, and the next call omits n. Both reach the host
    // as DISP_E_EXCEPTION, as a failed Run does.
    EXPECT_EQ(Call(*button->handler, DISPID_VALUE, {Variant(short{0})}), DISP_E_EXCEPTION);
    EXPECT_EQ(Call(*button->handler, DISPID_VALUE, {}), DISP_E_EXCEPTION);
    // Once the page's program is reset, the handler it left behind answers no calls.
    ASSERT_EQ(Call(*control, dispid::kReset, {}), S_OK);
    // The button still owns the handler, so the object is valid to call, but the procedure behind
    // it is gone. The answer stays the same when the control itself is destroyed.
    EXPECT_EQ(Call(*button->handler, DISPID_VALUE, {Variant(short{1})}), DISP_E_MEMBERNOTFOUND);
    control.reset();
    EXPECT_EQ(Call(*button->handler, DISPID_VALUE, {Variant(short{1})}), DISP_E_MEMBERNOTFOUND);
}

} // namespace
