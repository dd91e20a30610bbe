// classes_test.cpp: With blocks and the program's own classes (variables, Sub and Function members,
// Property Get, Let and Set, the default member, Class_Initialize and Class_Terminate, Me), run through
// the script control as the engine drives it, and a class's object as a host sees it.
#include "script_test_support.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::script;
using platform::script::test::ExpectThroughControl;

namespace {

// Drives script classes through the script control, mostly with this one Account class placed in
// front of a small function F. Class_Initialize and Class_Terminate append to the global log, so a
// test can read from its text when objects came and went. Balance is the default member: its Let
// raises error 5 for a negative amount and leaves the value alone for zero. The last test holds an
// Account on the host's side and checks what it still answers after the program is reset and the
// control is gone.
const char* const kAccount = R"(
Dim log
Class Account
    Public Owner
    Private mBalance, mPartner
    Private history(2)
    Private Sub Class_Initialize
        mBalance = 100
        log = log & "i"
    End Sub
    Private Sub Class_Terminate
        log = log & "t" & Owner
    End Sub
    Public Default Property Get Balance
        Balance = mBalance
    End Property
    Public Property Let Balance(v)
        If v < 0 Then Err.Raise 5
        If v = 0 Then Exit Property
        mBalance = v
    End Property
    Public Property Get Partner
        Set Partner = mPartner
    End Property
    Public Property Set Partner(o)
        Set mPartner = o
    End Property
    Public Property Get Entry(i)
        Entry = history(i)
    End Property
    Public Property Let Entry(i, v)
        history(i) = v
    End Property
    Public Function Deposit(n)
        mBalance = mBalance + n
        Note n
        Deposit = Me.Balance
    End Function
    Private Sub Note(n)
        history(0) = n
    End Sub
    Public Sub Grow(ByRef x)
        x = x * 2
    End Sub
    Public Function Self
        Set Self = Me
    End Function
End Class
)";

std::string WithAccount(const std::string& body) {
    return std::string(kAccount) + "Function F\n" + body + "\nEnd Function";
}

// Deposit(25) on a balance of 50 returns 75 and, through the private Note, leaves 25 in Entry(0).
// The expression a + 1 gives 101 because an object used as a number answers with its default
// member, still 100 there. Grow doubles the caller's own variable, as its parameter is ByRef.
TEST(ScriptClasses, MembersPropertiesAndMe) {
    // The c_str() pointers refer to temporary strings, which live until this whole call ends; the
    // cases must not be kept beyond it.
    ExpectThroughControl({
        {WithAccount(
             "Dim a: Set a = New Account\na.Balance = 50\nF = a.Balance & \"|\" & a.Deposit(25) & \"|\" & "
             "a.Entry(0) & \"|\" & TypeName(a) & \"|\" & (a.Self Is a)")
             .c_str(),
         "50|75|25|Account|True"},
        {WithAccount(
             "Dim a, b: Set a = New Account: Set b = New Account\nSet a.Partner = b\nb.Owner = \"kim\"\n"
             "a.Entry(2) = \"x\"\nF = a.Partner.Owner & a.Entry(2) & (a.Partner Is b) & (a + 1)")
             .c_str(),
         "kimxTrue101"},
        {WithAccount("Dim a, v: Set a = New Account: v = 3\na.Grow v\nF = v").c_str(), "6"},
        {WithAccount("Dim a: Set a = New Account\na.Balance = 0\nF = a.Balance").c_str(), "100"},
        // Private members are the object's own.
        {WithAccount("Dim a: Set a = New Account\nF = a.mBalance").c_str(), "Error 438 line 51"},
        {WithAccount("Dim a: Set a = New Account\na.Note 1").c_str(), "Error 438 line 51"},
        {WithAccount("Dim a: Set a = New Account\na.Balance = -1").c_str(), "Error 5 line 18"},
        {"Function F\nSet x = New Nowhere\nEnd Function", "Error 506 line 2"},
        {"Class A\nPublic x\nFunction F\nEnd Function", "Error 1047 line 4"},
        {"Class A\nProperty Get P\nEnd Function\nEnd Class", "Error 1050 line 3"},
        {"Class A\nPublic x\nSub x: End Sub\nEnd Class", "Error 1041 line 3"},
    });
}

// In "iit1|2" two objects are created, and when Make returns only the one with owner 1 is
// terminated; the other lives on through the global keep.
TEST(ScriptClasses, InitializeAndTerminateRunWhenObjectsComeAndGo) {
    ExpectThroughControl({
        {WithAccount("Dim a: Set a = New Account: a.Owner = 1\nSet a = Nothing\nlog = log & \"|\"\nF = log")
             .c_str(),
         "it1|"},
        // A local object goes when its procedure returns; one still referenced elsewhere stays.
        {(std::string(kAccount) + "Dim keep\nSub Make\nDim a, b: Set a = New Account: Set b = New Account\n"
                                  "a.Owner = 1: b.Owner = 2: Set keep = b\nEnd Sub\n"
                                  "Function F\nMake\nF = log & \"|\" & keep.Owner\nEnd Function")
             .c_str(),
         "iit1|2"},
        // Class_Terminate may keep Me alive; an error inside it goes nowhere.
        {"Dim kept\nClass K\nPublic n\nSub Class_Terminate\nSet kept = Me\nx = 1 / 0\nEnd Sub\nEnd Class\n"
         "Function F\nDim k: Set k = New K: k.n = 7\nSet k = Nothing\nF = kept.n\nEnd Function",
         "7"},
    });
}

// The calls counter ends at 1 although the block uses its object several times, so Make() ran
// once; after the inner End With, .Name means the outer object again. "5612" is 5 passed by .S .v,
// 6 passed by q.S .v + 1, length 1 of the number 5, and the final 2. A dot outside a block and a
// missing End With are syntax errors, while a With on something that is no object fails at run
// time.
TEST(ScriptClasses, WithReachesItsObjectOnce) {
    ExpectThroughControl({
        {WithAccount("Dim a: Set a = New Account\nWith a\n.Owner = \"lee\"\n.Balance = .Balance + 1\n"
                     "F = .Owner & .Balance & .Deposit(1)\nEnd With")
             .c_str(),
         "lee101102"},
        {"Dim calls\nClass P\nPublic Name, Inner\nEnd Class\nFunction Make\ncalls = calls + 1\n"
         "Set Make = New P: Set Make.Inner = New P\nEnd Function\n"
         "Function F\nWith Make()\n.Name = \"a\"\nWith .Inner\n.Name = \"b\"\nF = .Name\nEnd With\n"
         "F = F & .Name & calls\nEnd With\nEnd Function",
         "ba1"},
        {"Class P\nPublic v\nSub Bump\nWith Me\n.v = .v + 1\nEnd With\nEnd Sub\nEnd Class\n"
         "Function F\nDim p: Set p = New P\np.Bump: p.Bump\nF = p.v\nEnd Function",
         "2"},
        // A blank before the dot: ".v" is the argument, not a member of what it follows.
        {"Class P\nPublic v, w\nPublic Sub S(x): w = x: End Sub\nEnd Class\nFunction F\nDim o, q\n"
         "Set o = New P: Set q = New P\nWith o\n  .v = 5\n  .S .v\n  q.S .v + 1\n  F = .w & q.w & Len( .v)\n"
         "End With\nq .v = 2\nF = F & q . v\nEnd Function",
         "5612"},
        {"Function F\nWith 5\nEnd With\nEnd Function", "Error 424 line 2"},
        {"Function F\nWith Nothing\n.x = 1\nEnd With\nEnd Function", "Error 424 line 2"},
        {"Function F\n.x = 1\nEnd Function", "Error 1024 line 2"},
        {"Function F\nWith Me\nEnd Function", "Error 1029 line 3"},
    });
}

TEST(ScriptClasses, AHostReachesPublicMembersUntilTheProgramIsReset) {
    auto control = ScriptControl::Create();
    ASSERT_EQ(PutProperty(*control, dispid::kLanguage, Variant(std::u16string(u"VBScript"))), S_OK);
    std::vector<Variant> code{Variant(FromUtf8(WithAccount("Set F = New Account")))};
    ASSERT_EQ(control->Invoke(dispid::kAddCode, DISPATCH_METHOD, code, nullptr), S_OK);
    std::vector<Variant> run{Variant(std::u16string(u"F"))};
    Variant result;
    ASSERT_EQ(control->Invoke(dispid::kRun, DISPATCH_METHOD, run, &result), S_OK);
    std::shared_ptr<IDispatch> account;
    // This reference keeps the object alive past the reset and the control's end, which the checks
    // at the bottom depend on.
    ASSERT_EQ(result.Get(&account), S_OK);

    DISPID balance = 0;
    // The lower-case name finds Balance, as names match without regard to case.
    EXPECT_EQ(account->GetIDOfName("balance", &balance), S_OK);
    DISPID hidden = 0;
    EXPECT_EQ(account->GetIDOfName("mBalance", &hidden), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(PutProperty(*account, balance, Variant(40)), S_OK);
    Variant value;
    // DISPID_VALUE reaches the default member, so it reads the 40 just stored through Balance.
    EXPECT_EQ(GetProperty(*account, DISPID_VALUE, &value), S_OK);
    EXPECT_EQ(value, Variant(40));
    // A script error inside the member reaches the host as the control's exception.
    EXPECT_EQ(PutProperty(*account, balance, Variant(-1)), DISP_E_EXCEPTION);

    std::vector<Variant> none;
    ASSERT_EQ(control->Invoke(dispid::kReset, DISPATCH_METHOD, none, nullptr), S_OK);
    // The id was valid before the reset, but the object no longer answers it.
    EXPECT_EQ(GetProperty(*account, balance, &value), DISP_E_MEMBERNOTFOUND);
    control.reset();
    EXPECT_EQ(account->GetIDOfName("Balance", &balance), DISP_E_UNKNOWNNAME);
}

} // namespace
