// proxy_windows.cpp: the memo and navigator windows' calls.
#include "libs/panehost/proxy_windows.h"

#include "libs/panehost/service_classes.h"
#include "platform/text/cp949.h"

namespace panehost {
namespace {

// The user-ID texts cross as automation strings.
std::u16string AutomationString(const char* text) {
    // A null text is sent as an empty one. The bytes are read as CP949 and cross as UTF-16.
    return platform::FromCp949(text ? text : "").toStdU16String();
}

LPARAM Address(CMenuItem* item) {
    // The control receives the node's address as a plain number, not a copy, so the node must stay
    // alive as long as the control uses it. A null node crosses as 0.
    return reinterpret_cast<LPARAM>(item);
}

} // namespace

BOOL CMemo::CreateControl(QWidget* parent, UINT controlId) {
    return host_.Create(kMemoClsid, {}, parent, controlId);
}

void CMemo::resizeEvent(QResizeEvent* event) {
    CMemoProxy::resizeEvent(event);
    // Fit reads the window's size, which Qt has already updated when this event arrives. Before
    // the control exists it does nothing.
    host_.Fit();
}

LONG CMemo::RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send) {
    // An answer of 0 may be the control's own or may mean that the call failed or no control
    // exists.
    return host_.Call<LONG>(MemoMethod::RecvMsg, msg, wParam, lParam, send);
}

void CMemo::SetUserID(const char* userId) {
    host_.Call(MemoMethod::SetUserID, AutomationString(userId));
}

void CMemo::ShowTalk(BOOL show, const char* userId) {
    host_.Call(MemoMethod::ShowTalk, show, AutomationString(userId));
}

BOOL CNavigator::CreateControl(QWidget* parent, UINT controlId) {
    return host_.Create(kNavigatorClsid, {}, parent, controlId);
}

void CNavigator::resizeEvent(QResizeEvent* event) {
    CNavigatorProxy::resizeEvent(event);
    host_.Fit();
}

LONG CNavigator::RecvMsg(LONG msg, WPARAM wParam, LPARAM lParam, short send) {
    return host_.Call<LONG>(NavigatorMethod::RecvMsg, msg, wParam, lParam, send);
}

void CNavigator::MenuDoAction(CMenuItem* item, BOOL open) {
    host_.Call(NavigatorMethod::MenuDoAction, Address(item), open);
}

CMenuItem* CNavigator::GetTopMenu() {
    // Without a control, or when the call fails, the 0 from Call becomes a null pointer, so
    // callers must test it.
    return reinterpret_cast<CMenuItem*>(host_.Call<LPARAM>(NavigatorMethod::GetTopMenu));
}

void CNavigator::SetActiveMenuItem(CMenuItem* item) {
    host_.Call(NavigatorMethod::SetActiveMenuItem, Address(item));
}

void CNavigator::UpdateNavi(CMenuItem* item, BOOL open) {
    host_.Call(NavigatorMethod::UpdateNavi, Address(item), open);
}

} // namespace panehost
