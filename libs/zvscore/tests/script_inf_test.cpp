// script_inf_test.cpp: the script classes driven by VBScript snippets through the engine's own script
// object model: each snippet is an object's script whose function Test returns a text. The content and
// window classes run on a frame that records its repaints; "system" and "frame" run on real frames in
// an engine window of the test container. Also dispatch ids up the class chain, the objects VARIANTs
// name, and script objects whose engine object has gone.
#include "frame_test_support.h"

#include "zvscore/edit_box_obj.h"
#include "zvscore/list_box_obj.h"
#include "zvscore/poly_obj.h"
#include "zvscore/script_inf.h"
#include "zvscore/text_obj.h"

#include "platform/input/virtual_keys.h"
#include "platform/registry/registry_values.h"
#include "platform/script/script_control.h"
#include "platform/text/cp949.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Runs the object's script function Test: its text, or "error N".
std::string RunTest(CZVMLObj* obj, const std::string& code) {
    // The code is set before WM_OBJ_INITSCRIPT, which starts the script from it. A second call on
    // the same object replaces the script, so one object can serve many snippets.
    obj->SetScriptCode(code);
    obj->WindowProcA(WM_OBJ_INITSCRIPT, 0, 0);
    IScriptControl* control = obj->GetScriptControl();
    // No control after the message means that the object has no script running. The text returned
    // here matches none of the expected values, so the test fails with a readable reason.
    if (control == nullptr) {
        return "no script";
    }
    // kRun takes the name of the function to call as its one argument, and the function's value
    // comes back in result.
    Variant name(std::u16string(u"Test"));
    Variant result;
    const HRESULT hr = control->GetDispatch()->Invoke(platform::script::dispid::kRun, DISPATCH_METHOD,
                                                      std::span<Variant>(&name, 1), &result);
    if (FAILED(hr)) {
        // The number is read before ClearError resets it; clearing keeps this error from being
        // taken for one of a later call.
        const int number = control->GetErrorNumber();
        control->ClearError();
        return "error " + std::to_string(number);
    }
    std::string text;
    // A result that does not convert to text is tried as a number and printed with %g, so the 7
    // that OnOpenFrameEx returns becomes "7".
    if (double number = 0; FAILED(result.Get(&text)) && SUCCEEDED(result.Get(&number))) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", number);
        text = buffer;
    }
    return text;
}

std::string Fn(const std::string& body) {
    // Only the function itself is produced, so a case can put module-level code in front of it,
    // such as Option Explicit or a helper function.
    return "Function Test()\r\n" + body + "\r\nEnd Function\r\n";
}

void SetLoaded(CZVMLObj* container) {
    // State 6 in slot 0 is what a finished download leaves. These containers are built in code
    // with no download behind them, so the state is set by hand.
    container->GetOnLineAttr()->SetOnLineState(0, 6);
}

// Objects of each class on a page of a frame that records what it is asked to repaint.
class ScriptClasses : public ::testing::Test {
protected:
    void SetUp() override {
        page_.reset(Make<CPageObj>(ZVML_PAGE));
        // The snippets that ask for GetParent().DisplayType read this 3 back.
        page_->SetDispType(3);
        frame_.Show(page_.get());
    }
    // The page and its objects go here, while the frame and the registry sandbox still exist.
    void TearDown() override { page_.reset(); }

    CZVMLObj* Add(WORD type) {
        CZVMLObj* obj = ZVSMgr::GetObjectMgr()->CreateObject(type);
        // The id follows from the highest one on the page, so several objects added in one test
        // can be told apart by id.
        obj->SetID(static_cast<WORD>(40 + page_->GetMaxOID()));
        page_->AddObj(obj);
        // type must belong to a class derived from CContentObj, because the area is set through
        // that class.
        auto* content = dynamic_cast<CContentObj*>(obj);
        const RECT area{20, 20, 100, 80};
        content->SetArea(&area);
        if (auto* poly = dynamic_cast<CPolyObj*>(obj)) {
            // A poly takes its shape from its points, so it gets the four corners of the same
            // rectangle. RecalcArea has to come after them to bring the area in line.
            poly->GetControlPoint()->AllocPoints(4);
            poly->GetControlPoint()->Points() = {{20, 20}, {100, 20}, {100, 80}, {20, 80}};
            poly->RecalcArea();
        }
        return obj;
    }

    RegistrySandbox registry_;
    RecordingFrame frame_;
    std::unique_ptr<CPageObj> page_;
};

// Marks a case that expects no particular repaint. Only left is compared with it, so a real
// expectation must not have -2 there.
constexpr RECT kNoRepaint{-2, -2, -2, -2};

TEST_F(ScriptClasses, SnippetsOfTheContentAndWindowClasses) {
    struct Case {
        const char* what;
        WORD type;
        std::string code;
        const char* expected;
        RECT repaint = kNoRepaint; // the last repaint asked for, when one is expected
    };
    // AreaLeft = 10 on an area from 20 to 100 repaints from 10 to 100. Moving point 2 from y 80 to
    // 90 gives the bounds 20,20,100,90, widened by one on each side to 19,19,101,91. GetSelItem
    // counts from 0: with items 2, 5 and 7 selected, 1 gives 5, while 3 and -1 give -1. Tooltip
    // members written while there is no tooltip are dropped, so they read 0 and empty once it is
    // switched on.
    const Case cases[] = {
        {"an edge repaints the union of old and new",
         0x1008,
         Fn("AreaLeft = 10\r\nTest = AreaLeft & \",\" & AreaRight"),
         "10,100",
         {10, 20, 100, 80}},
        {"SetArea repaints both",
         0x1008,
         Fn("SetArea 30, 30, 50, 50\r\nTest = AreaTop & \",\" & AreaBottom"),
         "30,50",
         {20, 20, 100, 80}},
        {"resize edges are independent", 0x1008,
         Fn("ResizeTop = 2\r\nResizeLeft = 1\r\nTest = ResizeTop & \",\" & ResizeLeft"), "2,1"},
        {"back colour leaves the fore colour", 0x1008,
         Fn("f = ForeColor\r\nBackColor = 255\r\nTest = BackColor & \",\" & (ForeColor = f)"), "255,True"},
        {"tooltip members need a tooltip", 0x1008,
         Fn("IsToolTip = False\r\nToolTipArrow = 3\r\nToolTipContent = \"x\"\r\na = ToolTipArrow & \"[\" & "
            "ToolTipContent & "
            "\"]\"\r\nIsToolTip = True\r\nTest = a & ToolTipArrow & \"[\" & ToolTipContent & \"]\""),
         "-1[]0[]"},
        {"shadow distances only with a shadow", 0x100F,
         Fn("IsShadow = False\r\nSetShadowDist 3, 4\r\na = ShadowDistX\r\nIsShadow = True\r\nSetShadowDist "
            "3, 4\r\n"
            "Test = a & \",\" & ShadowDistX & \",\" & ShadowDistY"),
         "-1,3,4"},
        {"a control point's y alone",
         0x100C,
         Fn("ControlPointY(2) = 90\r\nTest = ControlPointX(2) & \",\" & ControlPointY(2) & \",\" & "
            "ControlPointY(1) & "
            "\",\" & ControlPointY(3) & \",\" & GetControlPointNum()"),
         "100,90,20,80,4",
         {19, 19, 101, 91}},
        {"the n-th selected item", 0x7118,
         Fn("IsMultiSel = True\r\nFor i = 0 To 7\r\nAddItem \"item\" & i\r\nNext\r\nSetSel 2, True\r\nSetSel "
            "5, True\r\n"
            "SetSel 7, True\r\nTest = GetSelCount() & \":\" & GetSelItem(1) & \",\" & GetSelItem(3) & \",\" "
            "& "
            "GetSelItem(-1) & \",\" & GetText(5)"),
         "3:5,-1,-1,item5"},
        {"a password box hides its lines", 0x5017,
         Fn("SetText \"secret\"\r\na = GetLineText(0)\r\nIsPassword = True\r\nTest = a & \"[\" & "
            "GetLineText(0) & \"]\""),
         "secret[]"},
        {"SetText replaces a field's text", 0x7116,
         Fn("AddString \"old\"\r\nSetText \"a\" & Chr(13) & Chr(10) & \"b\"\r\nTest = GetLineCount() & "
            "GetLineText(0) & "
            "GetLineText(1)"),
         "2ab"},
        {"members of the classes above", 0x7118,
         Fn("Test = FontName & \",\" & (GetParent() Is Nothing) & \",\" & GetParent().DisplayType"),
         "Fixedsys,False,3"},
        {"wrong types and counts are script errors", 0x1008,
         Fn("On Error Resume Next\r\nAreaLeft = \"abc\"\r\na = Err.Number\r\nErr.Clear\r\nMove 1\r\nTest = a "
            "& \",\" & "
            "Err.Number & \",\" & AreaLeft"),
         "13,450,20"},
        {"the module of the object", 0x1008,
         "Function Helper(x)\r\nHelper = x * 21\r\nEnd Function\r\n" + Fn("Test = GetModule().Helper(2)"),
         "42"},
    };
    for (const Case& c : cases) {
        // Each case gets an object of its own, so no setting carries over. The updates are cleared
        // after Add, so that only repaints caused by the script count.
        CZVMLObj* obj = Add(c.type);
        frame_.updates.clear();
        EXPECT_EQ(RunTest(obj, c.code), c.expected) << c.what;
        if (c.repaint.left != kNoRepaint.left) {
            // Only the last repaint is compared, and calling back() on an empty vector is
            // undefined, so the list is checked first.
            ASSERT_FALSE(frame_.updates.empty()) << c.what;
            const RECT& r = frame_.updates.back();
            EXPECT_EQ((std::vector<LONG>{r.left, r.top, r.right, r.bottom}),
                      (std::vector<LONG>{c.repaint.left, c.repaint.top, c.repaint.right, c.repaint.bottom}))
                << c.what;
        }
    }
}

TEST_F(ScriptClasses, AModuleRunsUnderTheBudgetOfItsCaller) {
    // The limit is written before either script starts, so both run under it.
    platform::WriteRegistryDword(HKEY_CURRENT_USER, "Software\\Orvane\\LumoWin\\Script", "MaxStatements",
                                 1000);
    CZVMLObj* module = Add(0x1008);
    module->SetScriptCode("Function Spin(n)\r\nFor i = 1 To n\r\nNext\r\nSpin = n\r\nEnd Function\r\n");
    module->WindowProcA(WM_OBJ_INITSCRIPT, 0, 0);
    // The caller finds the module by object id through the name frame. The code that runs is the
    // module's, but the call comes from the caller's script.
    const std::string get =
        "Set m = frame.GetObject(" + std::to_string(module->GetID()) + ").GetModule()\r\n";
    CZVMLObj* caller = Add(0x1008);
    // Each call alone fits the budget; together they do not, whichever instance runs them.
    EXPECT_EQ(RunTest(caller, Fn(get + "Test = \"\" & m.Spin(400)")), "400");
    // Three calls make 1200 turns of the loop against a limit of 1000 statements, so the caller
    // stops with error 18 although no single call goes over. The 400 turns that follow pass again:
    // the count starts afresh for the next run.
    EXPECT_EQ(RunTest(caller, Fn(get + "Test = \"\" & (m.Spin(400) + m.Spin(400) + m.Spin(400))")),
              "error 18");
    EXPECT_EQ(RunTest(caller, Fn(get + "Test = \"\" & m.Spin(400)")), "400");
}

TEST_F(ScriptClasses, ControlPointWriteMovesOnlyThatPoint) {
    auto* poly = dynamic_cast<CPolyObj*>(Add(0x100C));
    // The empty text shows that the script ran without an error. The points are then read from the
    // object itself, not through the script.
    EXPECT_EQ(RunTest(poly, Fn("ControlPointY(2) = 90\r\nTest = \"\"")), "");
    const std::vector<POINT> expected{{20, 20}, {100, 20}, {100, 90}, {20, 80}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(poly->GetPoint(i)->x, expected[i].x) << i;
        EXPECT_EQ(poly->GetPoint(i)->y, expected[i].y) << i;
    }
}

TEST_F(ScriptClasses, ListItemAddedWithAnActionRunsIt) {
    CZVMLObj* list = Add(0x7118);
    // AddItemFull returns the index of the new item, 0 in an empty list, and SetCurSel selects it.
    // Its second argument, 1, is the action type that GetItemActionType reads back.
    EXPECT_EQ(RunTest(list, Fn("IsMultiSel = False\r\nn = AddItemFull(\"next\", 1, \"\", 0)\r\nSetCurSel "
                               "n\r\nTest = n & \",\" & "
                               "GetItemActionType(0) & \",\" & GetCurSel()")),
              "0,1,0");
    // Dropped here so that the one action checked below comes from the key alone.
    frame_.actions.clear();
    list->WindowProcA(WM_KEYUP, VK_RETURN, 0);
    ASSERT_EQ(frame_.actions.size(), 1u);
    EXPECT_EQ(frame_.actions[0].obj, list);
    EXPECT_EQ(frame_.actions[0].code, ZMLOP_NEXTPAGE);
}

TEST_F(ScriptClasses, DispatchIdsCountTheClassesAboveTheOwnClass) {
    CZVMLObj* list = Add(0x7118);
    const std::shared_ptr<IDispatch> inf = CreateObjectInf(list);
    ASSERT_TRUE(inf);
    DISPID id = 0;
    // An id is the number of levels above the object's own class times 65536, plus the member's
    // number, counted from 1. FontName, three levels up, is 3 * 65536 + 1 = 196609; AddItem is in
    // the own class, so its id is just 17. The lookup ignores case.
    ASSERT_EQ(inf->GetIDOfName("fONTnAME", &id), S_OK); // CFontInf, three classes above CListBoxInf
    EXPECT_EQ(id, 3 * 65536 + 1);
    ASSERT_EQ(inf->GetIDOfName("getmodule", &id), S_OK); // CZVMLInf
    EXPECT_EQ(id, 5 * 65536 + 1);
    ASSERT_EQ(inf->GetIDOfName("AddItem", &id), S_OK);
    EXPECT_EQ(id, 17);
    // DisplayType is a member of the page's script class, which is not among the classes above a
    // list box, so the name is unknown here.
    EXPECT_EQ(inf->GetIDOfName("DisplayType", &id), DISP_E_UNKNOWNNAME);

    Variant face;
    ASSERT_EQ(platform::GetProperty(*inf, 3 * 65536 + 1, &face), S_OK);
    std::string text;
    face.Get(&text);
    EXPECT_EQ(text, "Fixedsys");
    // Each id misses in its own way: a member number past those of CFontInf, a level above the top
    // of the chain, member number 0, and a negative id.
    for (const DISPID missing : {3 * 65536 + 4, 6 * 65536 + 1, 0, -1}) {
        EXPECT_EQ(platform::GetProperty(*inf, missing, &face), DISP_E_MEMBERNOTFOUND) << missing;
    }
}

TEST_F(ScriptClasses, ClassesByTypeCode) {
    const std::pair<WORD, const char*> types[] = {
        {0x0005, "CPolyInf"},  {0x100E, "CContentInf"}, {0x1009, "CRoundRectInf"},
        {0x100F, "CTextInf"},  {0x1010, "CFxTextInf"},  {0x1011, "CAnimatedTextInf"},
        {0x311B, "CImageInf"}, {0x5013, "CButtonInf"},  {0x5017, "CEditBoxInf"},
        {0x7116, "CFieldInf"}, {0x7118, "CListBoxInf"}, {0x7415, "CBitmapButtonInf"},
        {0x9004, "CGroupInf"},
    };
    for (const auto& [type, name] : types) {
        // No page takes these objects, so the unique_ptr has to delete them.
        std::unique_ptr<CZVMLObj> obj(ZVSMgr::GetObjectMgr()->CreateObject(type));
        ASSERT_NE(obj, nullptr) << type;
        const std::shared_ptr<IDispatch> inf = CreateObjectInf(obj.get());
        ASSERT_TRUE(inf) << type;
        // The cast relies on CreateObjectInf handing out CInfTarget objects, whose class record
        // holds the name.
        EXPECT_STREQ(static_cast<CInfTarget&>(*inf).GetClass().name, name) << type;
    }
    EXPECT_STREQ(static_cast<CInfTarget&>(*CreateObjectInf(page_.get())).GetClass().name, "CPageInf");
    EXPECT_FALSE(CreateObjectInf(nullptr));
}

TEST_F(ScriptClasses, AScriptObjectOfAGoneObjectReadsNothingAndIgnoresWrites) {
    CZVMLObj* text = Add(0x100F);
    // The script object is made while the engine object still exists and outlives it. After DelObj
    // the pointer text must not be used.
    const std::shared_ptr<IDispatch> inf = CreateObjectInf(text);
    page_->DelObj(text);

    DISPID id = 0;
    const auto read = [&](const char* name) {
        Variant value;
        EXPECT_EQ(inf->GetIDOfName(name, &id), S_OK) << name;
        // Passing both flags lets one helper read properties and call GetParent.
        EXPECT_EQ(inf->Invoke(id, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, &value), S_OK) << name;
        return value;
    };
    // What a gone object reads as depends on the member's type: -1 for numbers, False, an empty
    // text, or an empty object.
    EXPECT_EQ(read("AreaLeft"), Variant(short{-1}));
    EXPECT_EQ(read("IsVisible"), Variant(false));
    EXPECT_EQ(read("Data"), Variant(std::string()));
    EXPECT_EQ(read("ShadowColor"), Variant(-1));
    EXPECT_EQ(read("GetParent"), Variant(std::shared_ptr<IDispatch>()));
    ASSERT_EQ(inf->GetIDOfName("AreaLeft", &id), S_OK);
    EXPECT_EQ(platform::PutProperty(*inf, id, Variant(short{5})), S_OK);
    ASSERT_EQ(inf->GetIDOfName("SetShadowDist", &id), S_OK);
    EXPECT_EQ(platform::InvokeMethod(*inf, id, nullptr, short{1}, short{2}), S_OK);
    // The argument count is checked even with no engine object left, so one argument where
    // SetShadowDist takes two still fails.
    EXPECT_EQ(platform::InvokeMethod(*inf, id, nullptr, short{1}), DISP_E_BADPARAMCOUNT);
    EXPECT_TRUE(frame_.updates.empty());
}

TEST(ScriptInfName, VariantsNameObjectsByIdOrName) {
    const std::string korean30 = std::string(29, 'a') + "\xB0\xA1"; // 29 bytes and a double-byte character
    Variant shortId(short{5});
    Variant longName(std::string(35, 'N'));
    // The reference variants hold pointers to inner, viaRef and refText, so these are locals that
    // outlive the cases.
    Variant inner(short{7});
    Variant viaRef(&inner);
    Variant refToRef(&viaRef);
    std::string refText = "box";
    struct Case {
        const char* what;
        Variant value;
        bool named;
        bool byId;
        WORD id;
        std::string name;
    };
    // Only a 16-bit integer counts as an id: Variant(5) is 32 bits wide and names nothing, and
    // neither do 5.0 and True. One reference is followed, so viaRef gives 7, while refToRef would
    // need two and gives nothing.
    const Case cases[] = {
        {"16-bit id", shortId, true, true, 5, ""},
        {"32-bit integer", Variant(5), false, false, 0, ""},
        {"double", Variant(5.0), false, false, 0, ""},
        {"bool", Variant(true), false, false, 0, ""},
        {"empty", Variant(), false, false, 0, ""},
        {"name cut to 30 bytes", longName, true, false, 0, std::string(30, 'N')},
        {"automation string", Variant(std::u16string(u"label")), true, false, 0, "label"},
        {"cut before a split character", Variant(korean30), true, false, 0, std::string(29, 'a')},
        {"by reference, followed once", viaRef, true, true, 7, ""},
        {"a reference to a reference", refToRef, false, false, 0, ""},
        {"text by reference", Variant(&refText), true, false, 0, "box"},
    };
    for (const Case& c : cases) {
        InfName name;
        ASSERT_EQ(ReadInfName(c.value, &name), c.named) << c.what;
        if (c.named) {
            EXPECT_EQ(name.byId, c.byId) << c.what;
            EXPECT_EQ(name.id, c.id) << c.what;
            EXPECT_EQ(name.name, c.name) << c.what;
        }
    }
}

// A frame of the engine window with a back, two pages and objects on page 1.
struct ScriptedFrame {
    ScriptedFrame() {
        // Both files are registered before anything opens them. The 300 in this one is the value
        // that frame.GetAreaRight() returns in the snippets.
        host.AddFixture("P.ZVS", "FR 0 0 0 0 300 200\n");
        host.AddFixture("Q.ZVS", "FR 0 0 0 0 200 100\n");
        fid = host.Open("P.ZVS");
        host.Settle();
        frame = host.wnd->GetFrameObj(fid);
        // The back and the pages are built in code, and each is marked as loaded before the frame
        // gets it.
        auto* back = Make<CBackObj>(ZVML_BACK);
        SetLoaded(back);
        frame->AddBack(back, -1, -1);
        auto* page1 = Make<CPageObj>(ZVML_PAGE);
        page1->SetDispType(3);
        SetLoaded(page1);
        frame->AddPage(page1, -1, -1);
        auto* page2 = Make<CPageObj>(ZVML_PAGE);
        SetLoaded(page2);
        frame->AddPage(page2, -1, -1);
        box = Add(page1, 0x1008, 5, "box", {20, 20, 100, 80});
        auto* label = dynamic_cast<CTextObj*>(Add(page1, 0x100F, 6, "label", {0, 100, 80, 120}));
        label->SetTextData("Hello");
        // The name is exactly 30 bytes long, so a lookup with 35 N's, cut to 30, finds this object
        // and reads its right edge, 3.
        Add(page1, 0x1008, 12, std::string(30, 'N'), {1, 2, 3, 4});
        frame->ZMLOP_GotoPage(1);
    }
    // area is passed by value so that its address can be given to SetArea. type must belong to a
    // class derived from CContentObj.
    static CZVMLObj* Add(CPageObj* page, WORD type, WORD id, const std::string& name, RECT area) {
        CZVMLObj* obj = ZVSMgr::GetObjectMgr()->CreateObject(type);
        obj->SetID(id);
        obj->SetName(name);
        dynamic_cast<CContentObj*>(obj)->SetArea(&area);
        page->AddObj(obj);
        return obj;
    }

    EngineHost host;
    int fid = -1;
    // frame and box are borrowed pointers into what host has open; they hold only while host lives
    // and the frame stays open.
    CFrameObj* frame = nullptr;
    CZVMLObj* box = nullptr;
};

TEST(ScriptSystemFrame, SnippetsOfSystemAndFrame) {
    ScriptedFrame f;
    ASSERT_NE(f.frame, nullptr);
    struct Case {
        const char* what;
        std::string code;
        std::string expected;
    };
    // The cases share one frame and one object, so their order counts: OnNextPage moves on to page
    // 2 and has to come last, since an earlier case reads the display type of page 1. SetDisplay
    // returns the flag from before the call, True and then False, and leaves the display on again.
    // GetObject takes neither 5.5 nor True as a name, and no object has the id 99.
    const Case cases[] = {
        {"objects by id, name and nothing else",
         Fn("Test = frame.GetObject(5).AreaLeft & \",\" & frame.GetObject(\"label\").Data & \",\" & "
            "(frame.GetObject(5.5) Is Nothing) & (frame.GetObject(True) Is Nothing) & (frame.GetObject(99) "
            "Is Nothing)"),
         "20,Hello,TrueTrueTrue"},
        {"a name cut to 30 bytes", Fn("Test = frame.GetObject(\"" + std::string(35, 'N') + "\").AreaRight"),
         "3"},
        {"frame members through the name", Fn("Test = frame.GetFID() & \",\" & frame.GetAreaRight()"),
         std::to_string(f.fid) + ",300"},
        {"frame members are not global", "Option Explicit\r\n" + Fn("Test = GetFID()"), "error 500"},
        {"the parent of a page's child is the page",
         Fn("Test = GetParent().DisplayType & frame.GetCurrentPage().DisplayType"), "33"},
        {"the display flag as it was", Fn("Test = SetDisplay(0) & \",\" & SetDisplay(1)"), "True,False"},
        {"only engine windows become parents",
         Fn("h = frame.GetParentWindow()\r\nTest = (h <> 0) & \",\" & frame.SetParentWindow(123456) & \",\" "
            "& "
            "(frame.SetParentWindow(h) = h) & \",\" & (frame.GetWindow() <> 0)"),
         "True,0,True,True"},
        {"system members without the name", Fn("OnNextPage\r\nTest = frame.GetCurrentPageNum() & IsOnLine()"),
         "2False"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunTest(f.box, c.code), c.expected) << c.what;
    }
}

TEST(ScriptSystemFrame, OpenFrameExKind2OpensANormalFrameInANewWindow) {
    ScriptedFrame f;
    // 7 is the id given to the new frame, and the call returns it.
    EXPECT_EQ(RunTest(f.box, Fn("Test = OnOpenFrameEx(\"Q.ZVS\", 7, 2, 1, \"Spawned\", True)")), "7");
    // The new window and its frame are looked up only after the host has settled, as with the
    // first frame.
    f.host.Settle();
    CZVSWnd* wnd = ZVSMgr::GetSpawnZVSMgr()->SearchZVSWnd(7);
    ASSERT_NE(wnd, nullptr);
    EXPECT_NE(wnd, f.host.wnd);
    EXPECT_NE(wnd->IsPopupWindow(), 0);
    ASSERT_NE(wnd->GetFrameObj(7), nullptr);
    EXPECT_FALSE(wnd->GetFrameObj(7)->IsPopupFrame());
    // Closing frame 7 must leave the first frame open, hence True for 7 and False for the original
    // id.
    EXPECT_EQ(RunTest(f.box, Fn("OnCloseFrameEx 7, True\r\nTest = (GetFrame(7) Is Nothing) & (GetFrame(" +
                                std::to_string(f.fid) + ") Is Nothing)")),
              "TrueFalse");
}

TEST(ScriptSystemFrame, MessageBoxesKeepOnlyPlainButtonsAndIcons) {
    ScriptedFrame f;
    // The replies are queued before the script runs, because OnMsgBox returns the answer within
    // the snippet. They are used in order: IDOK gives 1 and IDYES gives 6.
    f.host.prompts.QueueReply(platform::IDOK);
    f.host.prompts.QueueReply(platform::IDYES);
    EXPECT_EQ(RunTest(f.box,
                      Fn("Test = OnMsgBox(\"hi\", \"cap\", &H112) & \",\" & OnMsgBox(\"q\", \"cap\", &H24)")),
              "1,6");
    // &H24 is 4 for yes and no plus &H20 for the question icon, and both reach the prompt. Of
    // &H112 nothing is kept, neither the buttons in its 2 nor the icon in its &H10, so a plain OK
    // box is shown.
    const std::vector<platform::PromptRequest>& shown = f.host.prompts.Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].type, platform::MB_OK); // abort/retry/ignore with the stop icon
    EXPECT_EQ(shown[0].caption, "cap");
    EXPECT_EQ(shown[1].type, platform::MB_YESNO | platform::MB_ICONQUESTION);
}

} // namespace
