// boardkit_classes.h: the classes of the BOARDKIT module in one place: for each list control its
// wrapper name, class id and ProgID, as the service table and the service-window library name them.
// A control's folder declares its class with the entry of this table.
#pragma once

#include "platform/com/guid.h"

#include <array>

namespace boardkit {

struct ClassEntry {
    const char* wrapper;
    CLSID clsid;
    const char* progId;
};

enum class ListClass {
    Bbs,
    RerivReview,
    ForumLog,
    ForumOpen,
    ForumWait,
    Kwd,
    MultiBbs,
    Singbox,
    News,
    Notice,
    Pds
};

using platform::GuidLiteral;
inline constexpr std::array<ClassEntry, 11> kClasses{{
    {"CBbs", GuidLiteral("{0BF1B8CB-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.BbsCtrl.3"},
    {"CRerivReview", GuidLiteral("{0BF1B8C7-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.RerivReviewCtrl.3"},
    {"CForumLog", GuidLiteral("{0BF1B8CF-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.ForumLogCtrl.3"},
    {"CForumOpen", GuidLiteral("{0BF1B8D3-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.ForumOpenCtrl.3"},
    {"CForumWait", GuidLiteral("{0BF1B8D7-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.ForumWaitCtrl.3"},
    {"CKwd", GuidLiteral("{0BF1B8DB-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.KwdCtrl.3"},
    {"CMultiBbs", GuidLiteral("{0BF1B8DF-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.MultiBbsCtrl.3"},
    {"CSingbox", GuidLiteral("{0BF1B8E3-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.SingboxCtrl.3"},
    {"CNews", GuidLiteral("{0BF1B8E7-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.NewsCtrl.3"},
    {"CNotice", GuidLiteral("{0BF1B8EB-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.NoticeCtrl.3"},
    {"CPds", GuidLiteral("{0BF1B8EF-06AF-11D2-A9CE-006097D24185}"), "BOARDKIT.PdsCtrl.3"},
}};

constexpr const ClassEntry& ClassOf(ListClass which) {
    return kClasses[static_cast<std::size_t>(which)];
}

} // namespace boardkit
