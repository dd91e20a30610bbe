// service_classes.cpp: the wrappers' class ids, program ids and operation maps.
#include "libs/panehost/service_classes.h"

#include <initializer_list>
#include <utility>

namespace panehost {
namespace {

using Pair = std::pair<SvcOp, DISPID>;
// The order is part of the data: EditVerbs hands out ids by position, so IsPrintable gets the
// first id, Print the next and FromFile the first plus 13. Moving or inserting an entry shifts the
// ids of all that follow.
constexpr SvcOp kEditVerbs[] = {SvcOp::IsPrintable,    SvcOp::Print,   SvcOp::IsUnDoable,   SvcOp::UnDo,
                                SvcOp::IsCutable,      SvcOp::Cut,     SvcOp::IsCopyable,   SvcOp::Copy,
                                SvcOp::IsPasteable,    SvcOp::Paste,   SvcOp::IsSelAllable, SvcOp::SelAll,
                                SvcOp::IsFromFileable, SvcOp::FromFile};

// Collects one wrapper's map from operation to dispatch id. The table is indexed by the SvcOp
// value, and the setters return the builder itself so that a map can be written as one chain.
struct MapBuilder {
    DispatchTable table{};

    // The braces above would leave zeros, and 0 is a valid dispatch id (DISPID_VALUE). Filling
    // with kUnmapped lets an operation the control lacks be told from a real one.
    MapBuilder() { table.fill(kUnmapped); }
    MapBuilder& Set(std::initializer_list<Pair> pairs) {
        for (const auto& [op, id] : pairs) {
            // A later pair for the same operation replaces the earlier one, so in a chain the last
            // entry counts.
            table[static_cast<std::size_t>(op)] = id;
        }
        return *this;
    }
    // pMenuItem read and written through one property.
    MapBuilder& Property(DISPID id) { return Set({{SvcOp::GetPMenuItem, id}, {SvcOp::SetPMenuItem, id}}); }
    // The fourteen edit verbs on consecutive ids from first.
    MapBuilder& EditVerbs(DISPID first) {
        // first is the function's own copy and counts up once per verb. Starting at 10,
        // IsPrintable would get 10, Print 11 and FromFile 23.
        for (SvcOp op : kEditVerbs) {
            table[static_cast<std::size_t>(op)] = first++;
        }
        return *this;
    }
};

// The map shared by the BOARDKIT controls and CPostly. They agree on the property, the two
// messages and the edit verbs; the flags add Panic and Terminate, which otherwise stay kUnmapped.
// A flag set for a control that lacks the method would send a call to an id it does not know.
DispatchTable ListMap(bool panic, bool terminate) {
    MapBuilder map;
    map.Property(ListMethod::pMenuItem)
        .Set({{SvcOp::RecvMsg, ListMethod::RecvMsg}, {SvcOp::CmdLineMsg, ListMethod::CmdLineMsg}})
        .EditVerbs(ListMethod::EditVerbs);
    if (panic) {
        map.Set({{SvcOp::Panic, ListMethod::Panic}});
    }
    if (terminate) {
        map.Set({{SvcOp::Terminate, ListMethod::Terminate}});
    }
    return map.table;
}

// Shared by CChat and CReriv. The edit verbs are named one by one, since only copying and pasting
// exist here; cutting, undoing, printing and the rest stay unmapped.
DispatchTable ChatMap(bool aboutBox) {
    MapBuilder map;
    map.Property(ChatMethod::pMenuItem)
        .Set({{SvcOp::RecvMsg, ChatMethod::RecvMsg},
              {SvcOp::CmdLineMsg, ChatMethod::CmdLineMsg},
              {SvcOp::NotifyTTS, ChatMethod::NotifyTTS},
              {SvcOp::IsCopyable, ChatMethod::IsCopyable},
              {SvcOp::Copy, ChatMethod::Copy},
              {SvcOp::IsPasteable, ChatMethod::IsPasteable},
              {SvcOp::Paste, ChatMethod::Paste},
              {SvcOp::IsExitPossible, ChatMethod::IsExitPossible},
              {SvcOp::ProcessPendingExit, ChatMethod::ProcessPendingExit},
              {SvcOp::Terminate, ChatMethod::Terminate}});
    // Set for CReriv but not for CChat. The id is the standard one for a control's about box, so
    // it does not come from ChatMethod.
    if (aboutBox) {
        map.Set({{SvcOp::AboutBox, DISPID_ABOUTBOX}});
    }
    return map.table;
}

// Of the edit verbs only the printing pair is mapped. The builder is a temporary, but its table is
// copied into the return value before the temporary goes, so ending the chain with .table is sound
// here and in the maps below.
DispatchTable StockMap() {
    return MapBuilder()
        .Property(StockMethod::pMenuItem)
        .Set({{SvcOp::RecvMsg, StockMethod::RecvMsg},
              {SvcOp::CmdLineMsg, StockMethod::CmdLineMsg},
              {SvcOp::IsPrintable, StockMethod::IsPrintable},
              {SvcOp::Print, StockMethod::Print},
              {SvcOp::IsExitPossible, StockMethod::IsExitPossible},
              {SvcOp::ProcessPendingExit, StockMethod::ProcessPendingExit},
              {SvcOp::Terminate, StockMethod::Terminate}})
        .table;
}

// Ten of the fourteen edit verbs are listed singly; the undo and cut pairs stay unmapped.
// EditVerbs would not do here, because it always fills all fourteen, on consecutive ids.
DispatchTable TermMap() {
    return MapBuilder()
        .Property(TermMethod::pMenuItem)
        .Set({{SvcOp::RecvMsg, TermMethod::RecvMsg},
              {SvcOp::CmdLineMsg, TermMethod::CmdLineMsg},
              {SvcOp::IsCopyable, TermMethod::IsCopyable},
              {SvcOp::IsPasteable, TermMethod::IsPasteable},
              {SvcOp::IsSelAllable, TermMethod::IsSelAllable},
              {SvcOp::Copy, TermMethod::Copy},
              {SvcOp::Paste, TermMethod::Paste},
              {SvcOp::SelAll, TermMethod::SelAll},
              {SvcOp::IsFromFileable, TermMethod::IsFromFileable},
              {SvcOp::FromFile, TermMethod::FromFile},
              {SvcOp::Terminate, TermMethod::Terminate},
              {SvcOp::IsPrintable, TermMethod::IsPrintable},
              {SvcOp::Print, TermMethod::Print}})
        .table;
}

// No edit verb is mapped. IsExitPossible is, but ProcessPendingExit stays kUnmapped, unlike in the
// chat and stock maps, so a caller cannot take the two as a pair.
DispatchTable TesujiMap() {
    return MapBuilder()
        .Property(TesujiMethod::pMenuItem)
        .Set({{SvcOp::CmdLineMsg, TesujiMethod::CmdLineMsg},
              {SvcOp::IsExitPossible, TesujiMethod::IsExitPossible},
              {SvcOp::RecvMsg, TesujiMethod::RecvMsg},
              {SvcOp::Terminate, TesujiMethod::Terminate}})
        .table;
}

// The whole run of edit verbs, plus the browser operations that no other map has. The two Set
// calls around EditVerbs name none of its operations, so nothing is overwritten and their order is
// free.
DispatchTable HtmlMap() {
    return MapBuilder()
        .Property(HtmlMethod::pMenuItem)
        .Set({{SvcOp::RecvMsg, HtmlMethod::RecvMsg},
              {SvcOp::CmdLineMsg, HtmlMethod::CmdLineMsg},
              {SvcOp::AboutBox, DISPID_ABOUTBOX}})
        .EditVerbs(HtmlMethod::EditVerbs)
        .Set({{SvcOp::GoBack, HtmlMethod::GoBack},
              {SvcOp::GoForward, HtmlMethod::GoForward},
              {SvcOp::Stop, HtmlMethod::Stop},
              {SvcOp::GoHome, HtmlMethod::GoHome},
              {SvcOp::Navigate, HtmlMethod::Navigate},
              {SvcOp::GetUrl, HtmlMethod::GetUrl},
              {SvcOp::GetUrlTitle, HtmlMethod::GetUrlTitle},
              {SvcOp::Terminate, HtmlMethod::Terminate},
              {SvcOp::HtmlRefresh, HtmlMethod::HtmlRefresh},
              {SvcOp::HtmlFontSetting, HtmlMethod::HtmlFontSetting},
              {SvcOp::HtmlClose, HtmlMethod::HtmlClose},
              {SvcOp::IsPossibleHtmlRefresh, HtmlMethod::IsPossibleHtmlRefresh},
              {SvcOp::IsPossibleHtmlFontSetting, HtmlMethod::IsPossibleHtmlFontSetting},
              {SvcOp::IsPossibleHtmlClose, HtmlMethod::IsPossibleHtmlClose},
              {SvcOp::DoOption, HtmlMethod::DoOption},
              {SvcOp::HtmlSaveAs, HtmlMethod::HtmlSaveAs}})
        .table;
}

// The DM operations are mapped for this control alone; asked of another wrapper's table, they give
// kUnmapped. In turn it has no edit verbs, no exit question and no Terminate.
DispatchTable ZvshostMap() {
    return MapBuilder()
        .Property(ZvshostMethod::pMenuItem)
        .Set({{SvcOp::RecvMsg, ZvshostMethod::RecvMsg},
              {SvcOp::CmdLineMsg, ZvshostMethod::CmdLineMsg},
              {SvcOp::AboutBox, DISPID_ABOUTBOX},
              {SvcOp::DMShowZVS, ZvshostMethod::DMShowZVS},
              {SvcOp::DMTransCancel, ZvshostMethod::DMTransCancel},
              {SvcOp::DMIsShownZVS, ZvshostMethod::DMIsShownZVS},
              {SvcOp::DMIsOpenableZVS, ZvshostMethod::DMIsOpenableZVS},
              {SvcOp::DMOpenZVS, ZvshostMethod::DMOpenZVS},
              {SvcOp::DMRecvServiceMsg, ZvshostMethod::DMRecvServiceMsg}})
        .table;
}

using platform::GuidLiteral;

// Rows are found by position, so they must stand in the order of the Wrapper enumerators; a
// swapped pair would create the wrong control under a valid name. A row too many does not compile,
// but a missing one does and leaves an empty last entry. Being local and static, the table is
// built on the first call, once even with several threads, and does not depend on the start-up
// order of other files.
const std::array<ServiceClass, kWrapperCount>& Classes() {
    static const std::array<ServiceClass, kWrapperCount> classes{{
        {"CBbs", GuidLiteral("{0BF1B8CB-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.BbsCtrl.3",
         ListMap(true, false)},
        {"CRerivReview", GuidLiteral("{0BF1B8C7-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.RerivReviewCtrl.3",
         ListMap(false, false)},
        {"CForumLog", GuidLiteral("{0BF1B8CF-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.ForumLogCtrl.3",
         ListMap(false, false)},
        {"CForumOpen", GuidLiteral("{0BF1B8D3-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.ForumOpenCtrl.3",
         ListMap(true, false)},
        {"CForumWait", GuidLiteral("{0BF1B8D7-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.ForumWaitCtrl.3",
         ListMap(true, false)},
        {"CKwd", GuidLiteral("{0BF1B8DB-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.KwdCtrl.3",
         ListMap(false, false)},
        {"CMultiBbs", GuidLiteral("{0BF1B8DF-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.MultiBbsCtrl.3",
         ListMap(true, false)},
        {"CSingbox", GuidLiteral("{0BF1B8E3-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.SingboxCtrl.3",
         ListMap(false, false)},
        {"CNews", GuidLiteral("{0BF1B8E7-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.NewsCtrl.3",
         ListMap(false, false)},
        {"CNotice", GuidLiteral("{0BF1B8EB-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.NoticeCtrl.3",
         ListMap(false, false)},
        {"CPds", GuidLiteral("{0BF1B8EF-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.PdsCtrl.3",
         ListMap(true, false)},
        {"CPostly", GuidLiteral("{F38C51A8-F477-11D1-875E-006097C1C2BB}"), "POSTLY.PostlyCtrl.3",
         ListMap(true, true)},
        {"CChat", GuidLiteral("{91913847-BD93-11D0-B5E3-444553540000}"), "CHAT.ChatCtrl.3", ChatMap(false)},
        {"CReriv", GuidLiteral("{8D53BD07-D389-11D0-8B78-444553540000}"), "RERIV.VozedAtrl.3", ChatMap(true)},
        {"CTesuji", GuidLiteral("{A0CC4686-72FD-11D2-9EFA-0060083C7556}"), "TESUJI.TesujiCtrl.2",
         TesujiMap()},
        {"CStock", GuidLiteral("{3A557ABC-1A45-11D1-A2AF-006097CF037F}"), "STOCK.StockCtrl.3", StockMap()},
        {"CTerm", GuidLiteral("{DD788569-F9E3-11D0-BF22-00405C10563B}"), "TERM.TermCtrl.2", TermMap()},
        {"CHtml", GuidLiteral("{30DD7846-0A7F-11D1-A176-006097C1C2BB}"), "HTML.HtmlCtrl.3", HtmlMap()},
        {"CZvshost", GuidLiteral("{930C0D07-0CA6-11D1-A388-006097D255F0}"), "ZVSHOST.ZvshostCtrl.3",
         ZvshostMap()},
    }};
    return classes;
}

} // namespace

// wrapper must name a real row, as the index is not checked. A ServiceChoice without a window
// still holds Wrapper::Count, so look at its action before asking for the class. The reference
// points into the static table and may be kept.
const ServiceClass& ServiceClassOf(Wrapper wrapper) {
    return Classes()[static_cast<std::size_t>(wrapper)];
}

} // namespace panehost
