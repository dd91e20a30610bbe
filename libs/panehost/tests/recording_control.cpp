// recording_control.cpp: the recording control module. RECCTRL_SET picks the classes it offers:
// 1 the eleven list classes of BOARDKIT.OCX, 2 the navigator, 3 the presentation service, 4 the
// browser host, 5 the controls the list controls host (browser, Go board, karaoke player), 0 every class the
// service-window library creates. Each control keeps its node (pMenuItem), hands RecvMsg's message to its own
// window (sent or posted as asked), records every other call and answers it as the test's answer function
// says.
#include "libs/panehost/tests/recording_control.h"

#include "platform/com/com_module.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

// One class template, instantiated for rows of a table, provides all the fake controls, and they
// share this one state. A call enters through Invoke, is logged, and is then handled as the node
// property, as a message for the control's own window, or by the test's answer function. Messages
// that reach the window are logged by WindowProc in the same list, so the log keeps the order of
// both. The state is defined before the module object in this file, so it is constructed first and
// destroyed last.
RecordingState gState;

struct ClassEntry {
    const char* name;
    CLSID clsid;
    const char* progId;
    DISPID menuItem; // 0: none
    // Treated as a message only when it comes with four arguments: message, wParam, lParam and the
    // send flag.
    DISPID recvMsg;
    DISPID textCommand = 0; // the CmdLineMsg that carries a text's address, recorded as the text
};

using platform::GuidLiteral;

// The position of a row is its identity, because the Declare lists below pick rows by number: 13
// is CHtml, 16 CReriv, 21 CSingbox2. Inserting a row in the middle shifts every later number, so
// new rows belong at the end.
constexpr ClassEntry kClasses[] = {
    {"CBbs", GuidLiteral("{0BF1B8CB-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.BbsCtrl.3", 3, 1},
    {"CRerivReview", GuidLiteral("{0BF1B8C7-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.RerivReviewCtrl.3", 3,
     1},
    {"CForumLog", GuidLiteral("{0BF1B8CF-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.ForumLogCtrl.3", 3, 1},
    {"CForumOpen", GuidLiteral("{0BF1B8D3-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.ForumOpenCtrl.3", 3, 1},
    {"CForumWait", GuidLiteral("{0BF1B8D7-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.ForumWaitCtrl.3", 3, 1},
    {"CKwd", GuidLiteral("{0BF1B8DB-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.KwdCtrl.3", 3, 1},
    {"CMultiBbs", GuidLiteral("{0BF1B8DF-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.MultiBbsCtrl.3", 3, 1},
    {"CSingbox", GuidLiteral("{0BF1B8E3-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.SingboxCtrl.3", 3, 1},
    {"CNews", GuidLiteral("{0BF1B8E7-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.NewsCtrl.3", 3, 1},
    {"CNotice", GuidLiteral("{0BF1B8EB-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.NoticeCtrl.3", 3, 1},
    {"CPds", GuidLiteral("{0BF1B8EF-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.PdsCtrl.3", 3, 1},
    {"CNavigator", GuidLiteral("{AF3B6667-E4BA-11D0-8662-0020AFCAE2D8}"), "NAVIGATOR.NavigatorCtrl.1", 0, 1},
    {"CZvshost", GuidLiteral("{930C0D07-0CA6-11D1-A388-006097D255F0}"), "ZVSHOST.ZvshostCtrl.3", 1, 2},
    {"CHtml", GuidLiteral("{30DD7846-0A7F-11D1-A176-006097C1C2BB}"), "HTML.HtmlCtrl.3", 1, 2},
    {"CPostly", GuidLiteral("{F38C51A8-F477-11D1-875E-006097C1C2BB}"), "POSTLY.PostlyCtrl.3", 3, 1},
    {"CChat", GuidLiteral("{91913847-BD93-11D0-B5E3-444553540000}"), "CHAT.ChatCtrl.3", 1, 2, 3},
    {"CReriv", GuidLiteral("{8D53BD07-D389-11D0-8B78-444553540000}"), "RERIV.VozedAtrl.3", 1, 2, 3},
    {"CTesuji", GuidLiteral("{A0CC4686-72FD-11D2-9EFA-0060083C7556}"), "TESUJI.TesujiCtrl.2", 1, 5, 2},
    {"CStock", GuidLiteral("{3A557ABC-1A45-11D1-A2AF-006097CF037F}"), "STOCK.StockCtrl.3", 1, 2, 3},
    {"CTerm", GuidLiteral("{DD788569-F9E3-11D0-BF22-00405C10563B}"), "TERM.TermCtrl.2", 1, 2},
    {"CMemo", GuidLiteral("{7A715EA6-9101-11D1-B0F2-0060083C7581}"), "MEMO.MemoCtrl.2", 0, 1},
    {"CSingbox2", GuidLiteral("{DEDF82E7-CB95-11D0-8EA4-0020AF60004B}"), "SINGBOX2.Singbox2Ctrl.1", 0, 0, 1},
};

// Turns an argument into log text: an automation string becomes u'abc', other text 'abc', a number
// its digits, and anything else "?". Each automation character is cut to one byte, so only plain
// ASCII stays readable.
std::string Describe(const Variant& value) {
    // Automation strings first: they also read as CP949 text.
    std::u16string automation;
    if (value.vt() == VT_BSTR && value.Get(&automation) == S_OK) {
        return "u'" + std::string(automation.begin(), automation.end()) + "'";
    }
    std::string text;
    if (value.Get(&text) == S_OK) {
        return "'" + text + "'";
    }
    long number = 0;
    return value.Get(&number) == S_OK ? std::to_string(number) : "?";
}

// The row number is a template argument, so each control is a distinct C++ type that can be
// declared to the module under its own class id.
template <std::size_t Index> class CRecordingCtrl final : public RecordingControl {
public:
    CRecordingCtrl() { gState.controls.push_back(this); }
    ~CRecordingCtrl() override {
        // The state holds plain pointers, so a dying control takes itself off the list before a
        // test can find it there.
        std::erase(gState.controls, this);
        gState.calls.push_back(ClassName() + " destroyed");
    }

    std::string ClassName() const override { return kClasses[Index].name; }
    LPARAM MenuItem() const override { return menuItem_; }

    HRESULT Raise(DISPID id, std::vector<Variant> args) override { return FireEvent(id, args); }

    // Logs the call as class, id, "get" or "put" if it is a property, then the arguments. Calling
    // id 2 of the board with 13 gives "CBbs 2 13", and putting a null node gives "CBbs 3 put 0".
    HRESULT Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) override {
        const ClassEntry& entry = kClasses[Index];
        std::string call = ClassName() + " " + std::to_string(id);
        if (flags & DISPATCH_PROPERTYGET) {
            call += " get";
        } else if (flags & DISPATCH_PROPERTYPUT) {
            call += " put";
        }
        for (const Variant& arg : args) {
            call += " " + Describe(arg);
        }
        long text = 0;
        // The number is the address of a zero-terminated string in the caller's memory. It is
        // copied during the call, since the caller may free the buffer afterwards, and a zero
        // address is skipped.
        if (id == entry.textCommand && args.size() == 1 && args[0].Get(&text) == S_OK && text != 0) {
            call += " text '" + std::string(reinterpret_cast<const char*>(text)) + "'";
        }
        // Logged before anything is carried out, so a message sent below appears after the call
        // that caused it.
        gState.calls.push_back(call);
        // Controls without a node have 0 in the table, and the first test keeps a call with id 0
        // from being taken for the property. A match returns here, so the answer function is not
        // asked about the node.
        if (entry.menuItem != 0 && id == entry.menuItem) {
            if ((flags & DISPATCH_PROPERTYPUT) && args.size() == 1) {
                args[0].Get(&menuItem_);
            } else if (result) {
                *result = Variant(menuItem_);
            }
            return S_OK;
        }
        if (id == entry.recvMsg && args.size() == 4) {
            long msg = 0;
            unsigned long wParam = 0;
            long lParam = 0;
            short send = 0;
            args[0].Get(&msg);
            args[1].Get(&wParam);
            args[2].Get(&lParam);
            args[3].Get(&send);
            // With 1 the window handles the message before Invoke returns. With any other value it
            // is queued, and it reaches the log once the event loop runs.
            if (send == 1) {
                SendMessage(static_cast<UINT>(msg), wParam, lParam);
            } else {
                PostMessage(static_cast<UINT>(msg), wParam, lParam);
            }
        }
        // Without an answer function the result is left as the caller passed it.
        if (result && gState.answer) {
            *result = gState.answer(ClassName(), id);
        }
        return S_OK;
    }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_CREATE) {
            // Returning -1 from WM_CREATE makes Windows abandon the window, which is how a test
            // simulates a failed creation. Creation and destruction messages are not logged.
            return gState.refuseCreate ? -1 : 0;
        }
        if (msg == WM_DESTROY) {
            return 0;
        }
        // The word "msg" between spaces marks these entries, and the bridge manager's tests filter
        // on it.
        gState.calls.push_back(ClassName() + " msg " + std::to_string(msg) + " " + std::to_string(wParam) +
                               " " + std::to_string(lParam));
        if (gState.onMessage) {
            gState.onMessage(*this, msg, wParam, lParam);
        }
        return 0;
    }

private:
    long menuItem_ = 0;
};

// Ties a row's class id, program id and name to the control type with the same number, so the
// three cannot come from different rows.
template <std::size_t Index> platform::ClassInfo Declare() {
    return platform::DeclareClass<CRecordingCtrl<Index>>(kClasses[Index].clsid, kClasses[Index].progId,
                                                         kClasses[Index].name);
}

#if RECCTRL_SET == 1
platform::ComModule gModule({Declare<0>(), Declare<1>(), Declare<2>(), Declare<3>(), Declare<4>(),
                             Declare<5>(), Declare<6>(), Declare<7>(), Declare<8>(), Declare<9>(),
                             Declare<10>()});
#elif RECCTRL_SET == 2
platform::ComModule gModule({Declare<11>()});
#elif RECCTRL_SET == 3
platform::ComModule gModule({Declare<12>()});
#elif RECCTRL_SET == 4
platform::ComModule gModule({Declare<13>()});
#elif RECCTRL_SET == 5
// This is the one set that offers row 21; the full set at the end stops at row 20.
platform::ComModule gModule({Declare<13>(), Declare<16>(), Declare<21>()});
#else
platform::ComModule gModule({Declare<0>(),  Declare<1>(),  Declare<2>(),  Declare<3>(),  Declare<4>(),
                             Declare<5>(),  Declare<6>(),  Declare<7>(),  Declare<8>(),  Declare<9>(),
                             Declare<10>(), Declare<11>(), Declare<12>(), Declare<13>(), Declare<14>(),
                             Declare<15>(), Declare<16>(), Declare<17>(), Declare<18>(), Declare<19>(),
                             Declare<20>()});
#endif

} // namespace

// The exports work on whichever gModule the chosen set defined, so exactly one must exist in each
// build.
LUMOWIN_COM_MODULE_EXPORTS(gModule)

LUMOWIN_COM_EXPORT RecordingState* RecordingControlState() {
    // Each built module has its own copy of the state, so a test must ask the very module whose
    // controls it uses. The pointer is good only while that module stays loaded.
    return &gState;
}
