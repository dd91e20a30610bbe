// login_select.cpp: the login list operation behind the member-ID combo box.
#include "client/connect/login_select.h"

#include "client/connect/connection_records.h"
#include "client/connect/services_store.h"
#include "platform/text/cp949.h"

#include <cstring>

namespace {

// Finds or creates the login for a member ID in the shared login list and makes it the selected
// one. Only memory changes here; the registry is written when the list is saved.
template <std::size_t N> void SetText(char (&field)[N], const std::string& text) {
    const std::size_t length = platform::DbcsSafeLength(text, N - 1);
    std::memset(field, 0, N);
    std::memcpy(field, text.data(), length);
}

} // namespace

LoginSelection SelectLoginById(const std::string& memberId, bool takePassword, std::string& passwordField) {
    LoginSelection result;
    if (memberId.empty()) {
        return result;
    }
    LoginList& list = TheLoginList();
    if (list.logins.empty()) {
        MakeNewMemberLogin();
        result.change = LoginSelection::Change::NewMember;
        return result;
    }
    // The ID goes through the same cut to 31 bytes as a stored one, so an overlong ID still
    // matches the login it created earlier.
    SAVED_LOGIN probe;
    SetText(probe.szMemberId, memberId);
    for (int i = 0; i < list.Count(); ++i) {
        SAVED_LOGIN& login = *list.logins[static_cast<std::size_t>(i)];
        if (std::strcmp(login.szMemberId, probe.szMemberId) != 0) {
            continue;
        }
        list.nSelected = i;
        if (takePassword) {
            SetText(login.szPassword, passwordField);
        } else {
            passwordField = login.szPassword;
        }
        result.change = LoginSelection::Change::Existing;
        result.selected = i;
        return result;
    }
    if (list.Count() >= LoginList::kMaxLogins) {
        // Cutting to 15 makes room for the insertion below, which brings the list back to 16.
        list.logins.resize(LoginList::kMaxLogins - 1);
        result.droppedLast = true;
    }
    auto login = std::make_unique<SAVED_LOGIN>();
    SetText(login->szMemberId, memberId);
    SetText(login->szPassword, passwordField);
    // The new login keeps nSlot 0, not -1, so SaveSelectedLogin will write it.
    list.logins.insert(list.logins.begin(), std::move(login));
    list.nSelected = 0;
    result.change = LoginSelection::Change::AddedFirst;
    return result;
}
