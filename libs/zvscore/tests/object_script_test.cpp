// object_script_test.cpp: objects' scripts: callbacks by name without regard to case, typed
// arguments, the error box, a pending error, the script timer, the message break of ONWINDOWPROC, the
// budget, and callbacks that cause other callbacks. A small script object model stands in for the
// engine's, giving scripts "system" (Log, Click) and "this" (MessageBreak, SetScriptTimer).
#include "engine_test_support.h"

#include "zvscore/system_info.h"

#include "zvscore/page_obj.h"
#include "zvscore/rect_obj.h"
#include "zvscore/script_object_model.h"
#include "zvscore/value_list.h"

#include "platform/com/dispatch_map.h"
#include "platform/prompt/prompt_recorder.h"
#include "platform/registry/registry.h"
#include "platform/registry/registry_values.h"
#include "platform/script/script_control.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Collects what scripts pass to Trace, in the order of execution; SetUp empties it for each test.
std::vector<std::string> g_log;

class SystemInf : public IDispatch {
public:
    explicit SystemInf(CFrameObj* frame) : m_pFrame(frame) {}
    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override {
        return kMap.Invoke(*this, id, flags, args, result);
    }
    HRESULT GetIDOfName(std::string_view name, DISPID* id) override { return kMap.GetIDOfName(name, id); }

    void Log(std::string text) { g_log.push_back(std::move(text)); }
    // Sends the click at once, inside the script that asked for it, so the other object's callback
    // runs nested in the caller's. An ID the frame does not know is ignored.
    void Click(short id) {
        if (CZVMLObj* obj = m_pFrame->SearchObjectByOID(static_cast<WORD>(id))) {
            obj->WindowProcA(WM_LBUTTONUP, 0, PointParam(5, 5));
        }
    }

private:
    CFrameObj* m_pFrame;
    static inline const platform::DispatchMap<SystemInf> kMap{
        platform::DispMethod<&SystemInf::Log>(1, "Trace"),
        platform::DispMethod<&SystemInf::Click>(2, "Click"),
    };
};

// Keeps a plain pointer to its object, so it must not be used after that object is destroyed.
class ThisInf : public IDispatch {
public:
    explicit ThisInf(CZVMLObj* owner) : m_pOwner(owner) {}
    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override {
        return kMap.Invoke(*this, id, flags, args, result);
    }
    HRESULT GetIDOfName(std::string_view name, DISPID* id) override { return kMap.GetIDOfName(name, id); }

    void MessageBreak() { m_pOwner->SetMessageBreak(); }
    void SetScriptTimer(int n) { m_pOwner->SetScriptTimer(n); }

private:
    CZVMLObj* m_pOwner;
    static inline const platform::DispatchMap<ThisInf> kMap{
        platform::DispMethod<&ThisInf::MessageBreak>(1, "MessageBreak"),
        platform::DispMethod<&ThisInf::SetScriptTimer>(2, "SetScriptTimer"),
    };
};

class TestModel : public IScriptObjectModel {
public:
    std::shared_ptr<IDispatch> CreateObjectInf(CZVMLObj* obj) override {
        return std::make_shared<ThisInf>(obj);
    }
    // Created at the first request and then shared: it stays tied to the first frame that asked.
    // That is enough here because each test has one frame and a model of its own.
    std::shared_ptr<IDispatch> GetISysInf(CFrameObj* frame) override {
        if (!system) {
            system = std::make_shared<SystemInf>(frame);
        }
        return system;
    }
    std::shared_ptr<IDispatch> GetIFrmInf(CFrameObj*) override { return nullptr; }
    std::shared_ptr<IDispatch> system;
};

// An object that hands key messages to its script as a window object does.
class KeyRect : public CRectObj {
public:
    // The script's callback runs first, then the base class handles the same message.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_KEYDOWN) {
            ProcCallBackCharFunc(ZVS_CB_ONKEYDOWN, static_cast<int>(wParam), static_cast<int>(lParam));
        }
        return CRectObj::WindowProc(msg, wParam, lParam);
    }
    void Notify(const char* text, int a, int b) { ProcCallBackVBOPFunc(ZVS_CB_ONOPNOTIFY, text, a, b); }
    void Check(int item) { ProcCallBackListFunc(ZVS_CB_ONITEMCHECK, item); }
    // The first value in args is the procedure's name and the rest are its arguments.
    int RunWith(CValList& args) { return GetScriptControl()->RunProc(args); }
};

class ObjectScript : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name into this buffer, so it has to be a modifiable string.
        std::string folder = (std::filesystem::temp_directory_path() / "lumoscript.XXXXXX").string();
        registryDir_ = mkdtemp(folder.data());
        // Points the registry at the new folder before it is reset, so that what a test writes,
        // such as the statement budget, does not outlast it.
        setenv("LUMOWIN_REGISTRY_DIR", registryDir_.c_str(), 1);
        platform::ResetRegistryForTests();
        // Installed before any object starts its script, because scripts get "system" and "this"
        // from the model. The previous one is kept for TearDown.
        previousModel_ = SetScriptObjectModel(&model_);
        page_.reset(Make<CPageObj>(ZVML_PAGE));
        frame_.Show(page_.get());
        g_log.clear();
    }
    void TearDown() override {
        // The page goes first, so its objects and their scripts are destroyed while the test's
        // model is still installed.
        page_.reset();
        SetScriptObjectModel(previousModel_);
        platform::ResetRegistryForTests();
        unsetenv("LUMOWIN_REGISTRY_DIR");
        std::filesystem::remove_all(registryDir_);
        // Some tests switch error output off; the setting belongs to the shared manager and would
        // carry over to the next test.
        ZVSMgr::GetSystemInfo()->SetOutputErrorMsg(1);
    }

    // Makes an object, gives it to the page, which then owns it, and starts its script. IDs count
    // up from 40 within a test, which is why error texts expect ID:40. The area covers the point
    // (5, 5) that the tests click.
    template <typename T = CRectObj> T* Scripted(const std::string& script, const char* name = "button") {
        T* obj = new T;
        obj->SetID(static_cast<WORD>(40 + made_++));
        obj->SetName(name);
        obj->SetScriptCode(script);
        const RECT area{0, 0, 50, 50};
        obj->SetArea(&area);
        page_->AddObj(obj);
        // The script is built by this message, so name, code and area have to be set before it.
        obj->WindowProcA(WM_OBJ_INITSCRIPT, 0, 0);
        return obj;
    }

    int made_ = 0;
    std::filesystem::path registryDir_;
    TestModel model_;
    IScriptObjectModel* previousModel_ = nullptr;
    RecordingFrame frame_;
    std::unique_ptr<CPageObj> page_;
    platform::PromptRecorder prompts_;
};

TEST_F(ObjectScript, CallbacksRunByNameWithoutRegardToCase) {
    // The last line runs while the script loads, when "system" is not yet an object, so early
    // keeps False and the click logs "clickFalse".
    CRectObj* obj = Scripted("Sub onClick: Trace \"click\" & early: End Sub\n"
                             "Sub OnLButtonUp: Trace \"up\": End Sub\n"
                             "sub onenterobject(): Trace \"enter\": end sub\n"
                             "Sub Helper: Trace \"helper\": End Sub\n"
                             "Dim early: early = IsObject(system)");
    obj->WindowProcA(WM_LBUTTONUP, 0, PointParam(5, 5));
    obj->WindowProcA(WM_OBJ_ENTER, 0, 0);
    obj->WindowProcA(WM_RBUTTONUP, 0, 0); // not defined: nothing runs
    // One button release runs two callbacks, OnLButtonUp before OnClick.
    EXPECT_EQ(g_log, (std::vector<std::string>{"up", "clickFalse", "enter"}));
    EXPECT_TRUE(prompts_.Texts().empty());
    EXPECT_NE(obj->GetScriptControl(), nullptr);
}

TEST_F(ObjectScript, AProgramWithoutCallbacksRunsNothingOnEvents) {
    CRectObj* obj = Scripted("Dim n\nSub Helper: n = n + 1: Trace \"ran\": End Sub");
    for (UINT msg :
         {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE, WM_LBUTTONDBLCLK, WM_OBJ_ENTER, WM_OBJ_LEAVE}) {
        // None of these messages has a procedure of its name, so Helper must not run and no error
        // may appear.
        obj->WindowProcA(msg, 0, 0);
    }
    EXPECT_TRUE(g_log.empty());
    // Its procedures still run when named (the frame's run-code action does so).
    CValList args;
    // The name is in lower case while the script has "Helper": RunProc ignores case too.
    args.AddValue(std::string("helper"));
    EXPECT_EQ(obj->GetScriptControl()->RunProc(args), 1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"ran"}));
    EXPECT_TRUE(prompts_.Texts().empty());
}

TEST_F(ObjectScript, ARunTimeErrorShowsTheBoxAndTheNextEventRunsAgain) {
    CRectObj* obj = Scripted("Sub OnClick\nDim x\nx = 1 / 0\nTrace \"never\"\nEnd Sub", "\xB9\xF6\xC6\xB0");
    obj->WindowProcA(WM_LBUTTONUP, 0, PointParam(5, 5));
    obj->WindowProcA(WM_LBUTTONUP, 0, PointParam(5, 5));
    const std::string box =
        "Error 11 (Division by zero) occured at Line: 3 of object [ID:40, Name:\xB9\xF6\xC6\xB0]";
    // Two clicks give two boxes: the first error was cleared after its report, otherwise it would
    // have blocked the second run.
    EXPECT_EQ(prompts_.Texts(), (std::vector<std::string>{box, box}));
    EXPECT_EQ(prompts_.Shown()[0].type, platform::MB_OK);
    EXPECT_TRUE(g_log.empty());
    // With error output off the box stays hidden, and the error is still cleared.
    ZVSMgr::GetSystemInfo()->SetOutputErrorMsg(0);
    obj->WindowProcA(WM_LBUTTONUP, 0, PointParam(5, 5));
    EXPECT_EQ(prompts_.Texts().size(), 2u);
    EXPECT_EQ(obj->GetScriptControl()->GetErrorFields().number, 0);
}

TEST_F(ObjectScript, ASyntaxErrorIsReportedOnceAndTheObjectRunsWithoutItsScript) {
    CRectObj* obj = Scripted("Sub OnClick\nIf Then\nEnd Sub");
    // The script that did not parse leaves no control, so the click below runs nothing and adds no
    // second box.
    EXPECT_EQ(obj->GetScriptControl(), nullptr);
    obj->WindowProcA(WM_LBUTTONUP, 0, PointParam(5, 5));
    EXPECT_EQ(prompts_.Texts(),
              (std::vector<std::string>{
                  "Error 1002 (Syntax error) occured at Line: 2 of object [ID:40, Name:button]"}));
    ZVSMgr::GetSystemInfo()->SetOutputErrorMsg(0);
    Scripted("x = (");
    // The count stays at 1: with error output off, the second faulty script is not reported.
    EXPECT_EQ(prompts_.Texts().size(), 1u);
}

TEST_F(ObjectScript, AnObjectWithoutScriptTextMakesNoControl) {
    CRectObj* obj = Scripted("");
    EXPECT_FALSE(obj->IsScriptControl());
    EXPECT_EQ(obj->GetScriptControl(), nullptr);
    // Changes the stored text only; no script is running yet for the click that follows.
    obj->SetScriptCode("Sub OnClick: Trace \"x\": End Sub");
    obj->WindowProcA(WM_LBUTTONUP, 0, PointParam(5, 5)); // the new text waits for the next start
    EXPECT_TRUE(g_log.empty());
    obj->WindowProcA(WM_OBJ_INITSCRIPT, 0, 0);
    obj->WindowProcA(WM_LBUTTONUP, 0, PointParam(5, 5));
    EXPECT_EQ(g_log, (std::vector<std::string>{"x"}));
}

TEST_F(ObjectScript, KeyAndOtherArgumentsArriveTyped) {
    auto* obj = Scripted<KeyRect>(
        "Sub OnKeyDown(k, d): Trace TypeName(k) & \" \" & k & \" \" & d: End Sub\n"
        "Sub OnOpNotify(t, a, b): Trace TypeName(t) & \" \" & Len(t) & \" \" & t & \" \" & (a + b): End Sub\n"
        "Sub OnItemCheck(i): Trace TypeName(i) & i: End Sub\n"
        "Sub Mixed(d, c, s): Trace TypeName(d) & d & TypeName(c) & c & s: End Sub");
    // The key code 0x41 arrives as 65 and 0x001E0001 as 1966081, both as Long.
    obj->WindowProcA(WM_KEYDOWN, 0x41, 0x001E0001);
    // Two Korean characters in four bytes: Len must give 2, which shows that the text was
    // converted and not passed byte by byte.
    obj->Notify("\xC7\xD1\xB1\xDB", 1, 2); // CP949
    // A null text arrives as an empty String, hence the length 0 and the two spaces before the 7.
    obj->Notify(nullptr, 3, 4);
    obj->Check(7);
    CValList args;
    args.AddValue(std::string("Mixed"));
    args.AddValue(2.5);
    // A colour value reaches the script as a Long, here 255.
    args.AddValue(DWORD{0xFF});
    args.AddValue(std::string("s"));
    obj->RunWith(args);
    EXPECT_EQ(g_log, (std::vector<std::string>{"Long 65 1966081", "String 2 \xC7\xD1\xB1\xDB 3",
                                               "String 0  7", "Long7", "Double2.5Long255s"}));
}

TEST_F(ObjectScript, APendingErrorBlocksTheCallbacksUntilCleared) {
    CRectObj* obj = Scripted("Sub OnClick: Trace \"click\": End Sub\nSub Fail: x = 1 / 0: End Sub");
    // An error the engine did not report (a call not made by the procedure runner) stays pending.
    Variant name(std::u16string(u"Fail"));
    // Calls Run on the control's own interface with the procedure name as the single argument.
    // This goes around RunProc, so nobody shows or clears the error that results.
    EXPECT_EQ(obj->GetScriptControl()->GetDispatch()->Invoke(platform::script::dispid::kRun, DISPATCH_METHOD,
                                                             std::span<Variant>(&name, 1), nullptr),
              DISP_E_EXCEPTION);
    // The pending error keeps OnClick from running, and it is not reported either: no box has
    // appeared by the end of the test.
    obj->WindowProcA(WM_LBUTTONUP, 0, PointParam(5, 5));
    EXPECT_TRUE(g_log.empty());
    obj->GetScriptControl()->ClearError();
    obj->WindowProcA(WM_LBUTTONUP, 0, PointParam(5, 5));
    EXPECT_EQ(g_log, (std::vector<std::string>{"click"}));
    EXPECT_TRUE(prompts_.Texts().empty());
}

TEST_F(ObjectScript, AnIntervalOfThreeRunsOnTimerOnEverySixthTick) {
    CRectObj* obj = Scripted("Dim n\nSub OnEnterObject: SetScriptTimer 3: End Sub\n"
                             "Sub OnTimer: n = n + 1: Trace \"tick \" & n: End Sub");
    obj->WindowProcA(WM_OBJ_ENTER, 0, 0);
    for (int i = 1; i <= 12; ++i) {
        obj->WindowProcA(WM_OBJ_SCRIPTTIMER, 0, 0);
        // An interval of 3 takes six ticks. The integer division gives 0 for ticks 1 to 5, 1 for 6
        // to 11 and 2 at 12.
        EXPECT_EQ(g_log.size(), static_cast<std::size_t>(i / 6)) << i;
    }
    obj->SetScriptTimer(0);
}

TEST_F(ObjectScript, MessageBreakInOnWindowProcKeepsTheMessageFromTheObject) {
    // &H202 is 514, WM_LBUTTONUP, so only the button release is broken off; the script still logs
    // all messages it is given.
    CRectObj* obj = Scripted("Sub OnWindowProc(m, w, l)\nTrace m & \",\" & w & \",\" & l\n"
                             "If m = &H202 Then MessageBreak\nEnd Sub\n"
                             "Sub OnClick: Trace \"click\": End Sub");
    // An action on the object, so that a release which got through would show up in
    // frame_.actions.
    obj->GetDefAction()->AddDefAction(1, 9, "up");
    EXPECT_EQ(obj->WindowProcA(WM_LBUTTONUP, 3, 0x00050006), 0);
    EXPECT_TRUE(frame_.actions.empty());
    EXPECT_TRUE(frame_.mouse.empty());
    obj->WindowProcA(WM_LBUTTONDOWN, 1, 2); // not broken: reaches the object (and then the frame)
    // 0x00050006 is 5 * 65536 + 6 = 327686. "click" is missing because the broken message did not
    // get as far as OnClick.
    EXPECT_EQ(g_log, (std::vector<std::string>{"514,3,327686", "513,1,2"}));
    EXPECT_EQ(frame_.mouse, (std::vector<UINT>{WM_LBUTTONDOWN}));
}

TEST_F(ObjectScript, ARunawayLoopIsStoppedByTheBudgetAndThePageGoesOn) {
    // A small budget, written before the script starts, so that the endless loop ends quickly.
    platform::WriteRegistryDword(HKEY_CURRENT_USER, "Software\\Orvane\\LumoWin\\Script", "MaxStatements",
                                 50000);
    // OnClick loops forever after its Trace, and Deep calls itself without end, so the two limits,
    // on statements and on stack, are each reached by their own callback.
    CRectObj* obj = Scripted("Dim n\nSub OnClick\nn = n + 1\nTrace \"click \" & n\nDo: Loop\nEnd Sub\n"
                             "Function Deep(k): Deep = Deep(k + 1): End Function\n"
                             "Sub OnMouseMove: Deep 1: End Sub");
    obj->WindowProcA(WM_LBUTTONUP, 0, PointParam(5, 5));
    obj->WindowProcA(WM_LBUTTONUP, 0, PointParam(5, 5));
    obj->WindowProcA(WM_MOUSEMOVE, 0, 0);
    // n keeps its value after the stopped run and the next click starts afresh, so the script
    // stays usable.
    EXPECT_EQ(g_log, (std::vector<std::string>{"click 1", "click 2"}));
    // One box for each of the three events. Only the start of the texts is compared, enough for
    // the error numbers: 18 for the stopped loop and 28 for the recursion.
    ASSERT_EQ(prompts_.Texts().size(), 3u);
    EXPECT_EQ(prompts_.Texts()[0].substr(0, 9), "Error 18 ");
    EXPECT_EQ(prompts_.Texts()[2].substr(0, 25), "Error 28 (Out of stack sp");
}

TEST_F(ObjectScript, CallbacksMayCauseOtherCallbacksAndTheirOwn) {
    // Made first because its ID has to be known when the other script's text is put together.
    CRectObj* second = Scripted("Sub OnClick: Trace \"second\": End Sub", "second");
    // The depth check ends the recursion: the nested click on itself finds depth = 2 and clicks
    // nothing more.
    CRectObj* first = Scripted("Dim depth\nSub OnClick\ndepth = depth + 1\nTrace \"first \" & depth\n"
                               "If depth = 1 Then Click " +
                                   std::to_string(second->GetID()) + ": Click ID_SELF\nEnd Sub",
                               "first");
    // The first object clicks the second, then itself (once more).
    first->SetScriptCode(
        std::string(first->GetScriptCode())
            .replace(first->GetScriptCode().find("ID_SELF"), 7, std::to_string(first->GetID())));
    // Starts the script again, since a changed text takes effect only at the next start.
    first->WindowProcA(WM_OBJ_INITSCRIPT, 0, 0);
    first->WindowProcA(WM_LBUTTONUP, 0, PointParam(5, 5));
    // "second" comes between the two because the nested click runs to its end before the first
    // script goes on to click itself.
    EXPECT_EQ(g_log, (std::vector<std::string>{"first 1", "second", "first 2"}));
    EXPECT_TRUE(prompts_.Texts().empty());
}

} // namespace
