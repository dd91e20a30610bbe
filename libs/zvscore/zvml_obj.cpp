// zvml_obj.cpp: the object base: its record, its place in the tree and its message handling.
#include "zvscore/zvml_obj.h"

#include "zvscore/frame_obj.h"
#include "zvscore/group_obj.h"
#include "zvscore/obj_list.h"
#include "zvscore/resource_mgr.h"
#include "zvscore/timer_mgr.h"
#include "zvscore/value_list.h"
#include "zvscore/zvml_archive.h"
#include "zvscore/zvs_mgr.h"

#include <new>

namespace {

// Relies on the consecutive Windows message numbers: move, then down, up and double-click for the
// left and the right button. The middle button and the wheel lie above the range.
bool IsMouseMessage(UINT msg) {
    return msg >= WM_MOUSEMOVE && msg <= WM_RBUTTONDBLCLK;
}

} // namespace

// The action table is set up here because both Serialization and RunSlot use it without checking.
CZVMLObj::CZVMLObj() {
    m_DefAction.InitDefAction(CDefAction::kSlots);
}

// The link is made on first request. The object keeps the strong reference and hands out weak
// ones, so a holder's lock() fails once the object is gone.
std::weak_ptr<CZVMLObj*> CZVMLObj::GetWeakLink() {
    if (!m_pLink) {
        m_pLink = std::make_shared<CZVMLObj*>(this);
    }
    return m_pLink;
}

// The resource and timer managers were given this object's address, so both must drop it before
// the memory goes. Only entries with a gurid of 0 or more are unregistered, as a negative one was
// never resolved.
CZVMLObj::~CZVMLObj() {
    if (m_pOnLine != nullptr) {
        tagZVMLONLINEATTR* entries = m_pOnLine->GetOnLineAttr();
        for (int i = 0; i < m_pOnLine->GetResourceNum(); ++i) {
            if (entries[i].gurid >= 0) {
                ZVSMgr::GetResourceMgr()->UnregistResource(entries[i].gurid, this, 0);
            }
        }
    }
    ZVSMgr::GetTimerMgr()->ForgetObject(this);
    ResetScriptConfig();
}

int CZVMLObj::RecalcControlPoints(const RECT*, const RECT*) {
    return 1;
}

// Moves the id from one base to another and keeps its offset: id 105 with old base 100 and new
// base 300 becomes 305. The sum is cut to 16 bits.
WORD CZVMLObj::RemakingObjectID(WORD newBase, WORD oldBase) {
    m_Attr.base.id = static_cast<WORD>(m_Attr.base.id + newBase - oldBase);
    return m_Attr.base.id;
}

// The type word also carries the number of resource slots, in the bits under ZVML_TYPE_SLOTS_MASK,
// so setting the type rebuilds the on-line table. It must run before Serialization, which reads
// the slots only if the table exists.
void CZVMLObj::SetObjType(WORD type) {
    m_Attr.type = type;
    m_pOnLine.reset();
    const int entries = (type & ZVML_TYPE_SLOTS_MASK) >> 8;
    if (entries > 0) {
        m_pOnLine.reset(new (std::nothrow) COnLineAttr);
        if (m_pOnLine == nullptr || m_pOnLine->Init(entries) != 1) {
            m_pOnLine.reset();
            // Without a table the slot bits are removed, so the type does not promise entries that
            // are not there.
            m_Attr.type = static_cast<WORD>(type & ~ZVML_TYPE_SLOTS_MASK);
        }
    }
}

int CZVMLObj::SetID(WORD id) {
    m_Attr.base.id = id;
    return 0;
}

int CZVMLObj::SetName(const std::string& name) {
    m_Attr.base.name = name;
    return 0;
}

// Bit 0 of the flags mirrors whether there is a script. Serialization goes by that bit alone, so
// text and bit must change together.
int CZVMLObj::SetScriptCode(const std::string& text) {
    m_strScript = text;
    if (text.empty()) {
        m_Attr.base.flags &= ~1u;
    } else {
        m_Attr.base.flags |= 1u;
    }
    return 0;
}

void CZVMLObj::SetParentObj(CZVMLObj* obj) {
    if (m_pNode != nullptr && m_pNode->parent != nullptr && obj != nullptr) {
        obj->SetNode(m_pNode->parent);
    }
}

// Climbs to the root of the tree and returns null if that is not a frame, as for an object without
// a node or in a tree not yet attached. Callers must check.
CFrameObj* CZVMLObj::GetFrameObj() const {
    if (m_pNode == nullptr) {
        return nullptr;
    }
    const tagZVMLOBJNODE* node = m_pNode;
    while (node->parent != nullptr) {
        node = node->parent;
    }
    if (node->object == nullptr || node->object->GetType() != ZVML_FRAME) {
        return nullptr;
    }
    return dynamic_cast<CFrameObj*>(node->object);
}

// The search starts at the object itself, so a page or back returns itself; otherwise the nearest
// one above wins.
CZVMLObj* CZVMLObj::GetTopObj() const {
    for (const tagZVMLOBJNODE* node = m_pNode; node != nullptr; node = node->parent) {
        if (node->object != nullptr &&
            (node->object->GetType() == ZVML_PAGE || node->object->GetType() == ZVML_BACK)) {
            return node->object;
        }
    }
    return nullptr;
}

// Like the three getters below, returns null for an object without a node as well as for a missing
// neighbour.
CZVMLObj* CZVMLObj::GetParentObj() const {
    return (m_pNode && m_pNode->parent) ? m_pNode->parent->object : nullptr;
}

CZVMLObj* CZVMLObj::GetChildObj() const {
    return (m_pNode && m_pNode->firstChild) ? m_pNode->firstChild->object : nullptr;
}

CZVMLObj* CZVMLObj::GetNextObj() const {
    return (m_pNode && m_pNode->next) ? m_pNode->next->object : nullptr;
}

CZVMLObj* CZVMLObj::GetPrevObj() const {
    return (m_pNode && m_pNode->prev) ? m_pNode->prev->object : nullptr;
}

int CZVMLObj::SetScriptTimer(int n) {
    // Any change starts the count afresh, so ticks gathered under the old interval do not shorten
    // the new one.
    m_nScriptTimerCount = 0;
    if (n != 0) {
        m_nScriptTimer = n;
        ZVSMgr::GetTimerMgr()->AddTimScrObj(this);
    } else {
        m_nScriptTimer = 0;
        ZVSMgr::GetTimerMgr()->DelTimScrObj(this);
    }
    return 1;
}

const char* CZVMLObj::GetResource(int slot) const {
    return m_pOnLine ? m_pOnLine->GetOnLineResourceName(slot) : nullptr;
}

// Returns 1 on success, -8 when the slot, table, frame or new resource is missing, and -10 for
// objects whose resource may not be replaced this way: frames, pages and slot 0 of a back.
int CZVMLObj::SetResource(short slot, const char* name, const char* extra) {
    CFrameObj* frame = GetFrameObj();
    if (m_pOnLine == nullptr || slot < 0 || slot >= m_pOnLine->GetResourceNum() || frame == nullptr) {
        return -8;
    }
    const WORD type = GetType();
    if (type == ZVML_FRAME || type == ZVML_PAGE || (type == ZVML_BACK && slot == 0)) {
        return -10;
    }
    // The kind is normally the slot number, but some types use one kind for every slot: slot 0 of
    // a 0x7118 object asks for kind 3.
    int kind = slot;
    if (type == 0x7116) {
        kind = 4;
    } else if (type == 0x7118) {
        kind = 3;
    } else if (type == ZVML_BACK || type == 0x311B || type == 0x7415) {
        kind = 2;
    }
    const int gurid = frame->CreateResource(-1, kind, name, extra);
    tagZVMLONLINEATTR& entry = m_pOnLine->GetOnLineAttr()[slot];
    if (gurid == -1) {
        return -8;
    }
    // The same resource with a state already set needs no work; with state 0 it goes on and is
    // registered again.
    if (entry.gurid == gurid && entry.state != 0) {
        return 1;
    }
    // The old resource is released while the entry still holds its ids, from the manager by gurid
    // and from the frame's list by rid.
    if (entry.gurid >= 0) {
        ZVSMgr::GetResourceMgr()->UnregistResource(entry.gurid, this, 0);
        frame->GetResourceList()->UnregistResource(entry.rid);
    }
    entry.rid = static_cast<short>(gurid);
    entry.gurid = static_cast<short>(gurid);
    // OnRegistResource skips entries whose state is not 0, so without this reset the new resource
    // would not be registered.
    entry.state = 0;
    WindowProc(WM_OBJ_REGISTRESOURCE, reinterpret_cast<WPARAM>(frame->GetResourceList()), 0);
    return 1;
}

// Returns 1 if a message was replayed. The replay enters at WindowProc, so the script's
// ONWINDOWPROC does not see the message a second time.
int CZVMLObj::MessageForwardProc() {
    // A script forwarding from inside the forwarded message's own handling would recurse without end.
    if (m_nLastMouseMsg == 0 || m_bForwarding) {
        return 0;
    }
    m_bForwarding = true;
    WindowProc(m_nLastMouseMsg, m_LastMouseWParam, m_LastMouseLParam);
    m_bForwarding = false;
    return 1;
}

LRESULT CZVMLObj::WindowProcA(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The script's ONWINDOWPROC may set the message break to keep the message from the object.
    m_nMessageBreak = 0;
    CValList args;
    // Without such a handler the message goes straight to WindowProc.
    if (MakeScriptFunction(ZVS_CB_ONWINDOWPROC, args)) {
        args.AddValue(static_cast<int>(msg));
        // The script gets both parameters cut to int; the object still receives them whole below.
        args.AddValue(static_cast<int>(wParam));
        args.AddValue(static_cast<int>(lParam));
        m_ScriptControl.RunProc(args);
        // A broken message skips WindowProc altogether: no action, no callback, no posting to the
        // frame, and the remembered mouse message stays as it was.
        if (m_nMessageBreak != 0) {
            return 0;
        }
    }
    return WindowProc(msg, wParam, lParam);
}

LRESULT CZVMLObj::RunSlot(int slot) {
    const int run = m_DefAction.DefActionProc(this, GetFrameObj(), slot);
    // Negative results become 0, which WindowProc takes as not handled.
    return run > 0 ? run : 0;
}

void CZVMLObj::PostMouseToFrame(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (CFrameObj* frame = GetFrameObj()) {
        frame->PostMouseMessage(msg, wParam, lParam);
    }
}

// Registers this object for each resource still waiting, that is with state 0 and a valid rid. It
// can be called repeatedly, since entries with a state are passed over.
void CZVMLObj::OnRegistResource(WPARAM resourceList) {
    if ((m_Attr.type & ZVML_TYPE_ONLINE) == 0 || resourceList == 0 || m_pOnLine == nullptr) {
        return;
    }
    const auto* list = reinterpret_cast<const CResourceList*>(resourceList);
    tagZVMLONLINEATTR* entries = m_pOnLine->GetOnLineAttr();
    for (int i = 0; i < m_pOnLine->GetResourceNum(); ++i) {
        if (entries[i].state != 0 || entries[i].rid < 0) {
            continue;
        }
        // A loaded entry has only its frame-local rid, which the frame's list turns into the gurid
        // the manager works with.
        if (entries[i].gurid < 0) {
            entries[i].gurid = static_cast<short>(list->ConvertRIDtoGURID(entries[i].rid));
        }
        ZVSMgr::GetResourceMgr()->RegistResource(entries[i].gurid, this);
    }
}

// The low word of wParam is the gurid and lParam the new state. The state is stored first; 7 then
// gives up the registration, and 6 sends the registration message again.
void CZVMLObj::OnResourceState(WPARAM wParam, LPARAM lParam) {
    if (m_pOnLine == nullptr) {
        return;
    }
    const auto gurid = static_cast<short>(LOWORD(wParam));
    m_pOnLine->SetOnLineStateByGURID(gurid, static_cast<int>(lParam));
    if (lParam == 7) {
        ZVSMgr::GetResourceMgr()->UnregistResource(gurid, this, 1);
    } else if (lParam == 6) {
        if (CFrameObj* frame = GetFrameObj()) {
            WindowProc(WM_OBJ_REGISTRESOURCE, reinterpret_cast<WPARAM>(frame->GetResourceList()), 0);
        }
    }
}

// Handles a message in a fixed order: remember it, run the built-in action slot, run the script
// callback, then offer it to the frame. Only the slot decides the result; callbacks cannot change
// it.
LRESULT CZVMLObj::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Stored before any callback runs, so a script can forward the very message it is handling.
    // Any other message clears it, including one sent by SetResource within the same handler.
    if (IsMouseMessage(msg)) {
        m_nLastMouseMsg = msg;
        m_LastMouseWParam = wParam;
        m_LastMouseLParam = lParam;
    } else {
        m_nLastMouseMsg = 0;
        m_LastMouseWParam = 0;
        m_LastMouseLParam = 0;
    }

    LRESULT result = 0;
    switch (msg) {
    case WM_LBUTTONDOWN:
        result = RunSlot(0);
        ProcCallBackNormFunc(ZVS_CB_ONLBUTTONDOWN);
        break;
    case WM_LBUTTONUP:
        result = RunSlot(1);
        ProcCallBackNormFunc(ZVS_CB_ONLBUTTONUP);
        // The click callback follows every button release; there is no test that the press began
        // on this object.
        ProcCallBackNormFunc(ZVS_CB_ONCLICK);
        break;
    case WM_RBUTTONDOWN:
        result = RunSlot(2);
        ProcCallBackNormFunc(ZVS_CB_ONRBUTTONDOWN);
        break;
    case WM_RBUTTONUP:
        result = RunSlot(3);
        ProcCallBackNormFunc(ZVS_CB_ONRBUTTONUP);
        break;
    case WM_MOUSEMOVE:
        result = RunSlot(4);
        ProcCallBackNormFunc(ZVS_CB_ONMOUSEMOVE);
        break;
    // Double-clicks have no action slot, so their result stays 0 and they go on to the frame.
    case WM_LBUTTONDBLCLK:
        ProcCallBackNormFunc(ZVS_CB_ONLBUTTONDBLCLK);
        break;
    case WM_RBUTTONDBLCLK:
        ProcCallBackNormFunc(ZVS_CB_ONRBUTTONDBLCLK);
        break;
    case WM_OBJ_ENTER:
        // The group learns of an enter before the object's action and callback run, and of a leave
        // after them, so its record spans both.
        if (auto* group = dynamic_cast<CGroupObj*>(GetParentObj())) {
            group->SetEnterObject(msg, wParam, lParam);
        }
        result = RunSlot(5);
        ProcCallBackNormFunc(ZVS_CB_ONENTEROBJECT);
        break;
    case WM_OBJ_LEAVE:
        result = RunSlot(6);
        ProcCallBackNormFunc(ZVS_CB_ONLEAVEOBJECT);
        if (auto* group = dynamic_cast<CGroupObj*>(GetParentObj())) {
            group->SetEnterObject(msg, wParam, lParam);
        }
        break;
    case WM_OBJ_INITSCRIPT:
        // The old script state is dropped even when the object no longer has a script to set up.
        ResetScriptConfig();
        if (IsScriptControl()) {
            InitScriptConfig();
        }
        break;
    case WM_OBJ_REGISTRESOURCE:
        OnRegistResource(wParam);
        break;
    case WM_NOTIFY:
        if (HIWORD(wParam) == ZVS_NOTIFY_RESOURCE) {
            OnResourceState(wParam, lParam);
        }
        break;
    case WM_OBJ_SCRIPTTIMER:
        // The handler runs on every 2 * m_nScriptTimer-th message: with 3, five messages only
        // count and the sixth fires. An interval of 0 or less does not count at all.
        if (m_nScriptTimer > 0 && ++m_nScriptTimerCount >= 2 * m_nScriptTimer) {
            m_nScriptTimerCount = 0;
            ProcCallBackNormFunc(ZVS_CB_ONTIMER);
        }
        break;
    default:
        break;
    }

    // A mouse message whose slot returned a positive result stops here; all others are posted to
    // the frame.
    if (IsMouseMessage(msg) && result == 0) {
        PostMouseToFrame(msg, wParam, lParam);
    }
    return result;
}

// The record is id, name, flags byte, actions, on-line entries and then the script if bit 0 is
// set. It holds no tags, so loading and saving must keep the same order, and the object's type
// must be set beforehand. Stream errors leave as exceptions; the result is 1 in both directions.
int CZVMLObj::Serialization(CZVMLArchive& ar) {
    if (ar.IsLoading()) {
        BYTE flags = 0;
        ar >> m_Attr.base.id >> m_Attr.base.name >> flags;
        // Only the low eight flag bits travel, so loading clears the higher ones.
        m_Attr.base.flags = flags;
        m_DefAction.Serialization(ar);
        if (m_pOnLine != nullptr) {
            m_pOnLine->Serialization(ar);
        }
        if (flags & 1) {
            ar >> m_strScript;
        }
        return 1;
    }
    if (m_pOnLine != nullptr) {
        // The stream carries frame-local resource ids.
        if (CFrameObj* frame = GetFrameObj()) {
            tagZVMLONLINEATTR* entries = m_pOnLine->GetOnLineAttr();
            for (int i = 0; i < m_pOnLine->GetResourceNum(); ++i) {
                // Entries without a gurid keep the rid they were loaded with, so saving before
                // registration does not lose it.
                if (entries[i].gurid >= 0) {
                    entries[i].rid =
                        static_cast<short>(frame->GetResourceList()->ConvertGURIDtoRID(entries[i].gurid));
                }
            }
        }
    }
    ar << m_Attr.base.id << m_Attr.base.name << static_cast<BYTE>(m_Attr.base.flags);
    m_DefAction.Serialization(ar);
    if (m_pOnLine != nullptr) {
        m_pOnLine->Serialization(ar);
    }
    if (m_Attr.base.flags & 1) {
        ar << m_strScript;
    }
    return 1;
}

// Copies content but not identity: the id and the place in the tree stay as they are. A different
// type throws reason 2 before anything has changed.
CZVMLObj& CZVMLObj::operator=(CZVMLObj& other) {
    if (&other == this) {
        return *this;
    }
    if (other.GetType() != GetType()) {
        throw CCopyObjException(2);
    }
    // Only the low byte comes from the other object: 0x1F0 here and 0x03 there give 0x103.
    m_Attr.base.flags = (m_Attr.base.flags & ~0xFFu) | (other.m_Attr.base.flags & 0xFF);
    m_Attr.base.name = other.m_Attr.base.name;
    m_strScript = other.m_strScript;
    m_DefAction = other.m_DefAction;
    if (m_pOnLine != nullptr && other.m_pOnLine != nullptr) {
        *m_pOnLine = *other.m_pOnLine;
    }
    return *this;
}
