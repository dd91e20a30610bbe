// service_classes.h: the service wrappers of the library as data: for each, its class name, the
// class id and program id of the control it creates, and the map from the operations of CServiceWnd
// to that control's own dispatch ids. An operation a control does not offer is unmapped and keeps
// CServiceWnd's do-nothing answer.
#pragma once

#include "libs/panehost/service_contract.h"
#include "platform/com/guid.h"

#include <array>
#include <cstddef>

namespace panehost {

// The operations of CServiceWnd, in its slot order.
enum class SvcOp : std::size_t {
    GetPMenuItem,
    SetPMenuItem,
    RecvMsg,
    CmdLineMsg,
    AboutBox,
    IsPrintable,
    Print,
    IsUnDoable,
    UnDo,
    IsCutable,
    Cut,
    IsCopyable,
    Copy,
    IsPasteable,
    Paste,
    IsSelAllable,
    SelAll,
    IsFromFileable,
    FromFile,
    Panic,
    GetUrl,
    GetUrlTitle,
    ProcessPendingExit,
    NotifyTTS,
    Navigate,
    Terminate,
    GoHome,
    GoBack,
    GoForward,
    IsPossibleHtmlRefresh,
    IsPossibleHtmlFontSetting,
    IsPossibleHtmlClose,
    DoOption,
    HtmlClose,
    HtmlFontSetting,
    HtmlRefresh,
    HtmlSaveAs,
    IsExitPossible,
    Stop,
    DMTransCancel,
    DMShowZVS,
    DMIsShownZVS,
    DMOpenZVS,
    DMIsOpenableZVS,
    DMRecvServiceMsg,
    Count
};
constexpr std::size_t kSvcOpCount = static_cast<std::size_t>(SvcOp::Count);

// No dispatch id: the operation keeps the base behaviour.
constexpr DISPID kUnmapped = INT32_MIN;

using DispatchTable = std::array<DISPID, kSvcOpCount>;

// The service wrappers.
enum class Wrapper {
    CBbs,
    CRerivReview,
    CForumLog,
    CForumOpen,
    CForumWait,
    CKwd,
    CMultiBbs,
    CSingbox,
    CNews,
    CNotice,
    CPds,
    CPostly,
    CChat,
    CReriv,
    CTesuji,
    CStock,
    CTerm,
    CHtml,
    CZvshost,
    Count
};
constexpr std::size_t kWrapperCount = static_cast<std::size_t>(Wrapper::Count);

struct ServiceClass {
    const char* className; // "CBbs"
    CLSID clsid;
    const char* progId; // also the control window's name
    DispatchTable map;

    DISPID DispidOf(SvcOp op) const { return map[static_cast<std::size_t>(op)]; }
};

const ServiceClass& ServiceClassOf(Wrapper wrapper);

// The memo and buddy control and the navigator.
inline constexpr CLSID kMemoClsid = platform::GuidLiteral("{7A715EA6-9101-11D1-B0F2-0060083C7581}");
inline constexpr CLSID kNavigatorClsid = platform::GuidLiteral("{AF3B6667-E4BA-11D0-8662-0020AFCAE2D8}");

} // namespace panehost
