// login_store.cpp: loading and saving the saved logins.
#include "client/connect/login_record.h"
#include "client/connect/password_blob.h"
#include "client/connect/services_names.h"
#include "client/connect/services_store.h"
#include "client/connect/store_internal.h"
#include "client/connect/store_values.h"

#include <cstring>

using namespace services;

namespace {

// Loads the saved logins from the registry into the shared list and writes them back. ReadLoginSet
// fills a list from any login key and falls back to a single new-member login when nothing could
// be read. SaveSelectedLogin stores the selected login on its own as well as the whole numbered
// set, so both must be kept in step.
void ResetToNewMember(LoginList& list) {
    auto login = std::make_unique<SAVED_LOGIN>();
    std::memcpy(login->szMemberId, kNewMemberId, sizeof kNewMemberId);
    list.logins.clear();
    list.logins.push_back(std::move(login));
    list.nSelected = 0;
    list.SavePasswords = 0;
}

} // namespace

void ReadLoginSet(HKEY loginKey, LoginList& list, bool keepUnreadable) {
    const int count = ClampedCount(ReadDword(loginKey, kLoginCount, 0), LoginList::kMaxLogins);
    std::uint32_t selected = ReadDword(loginKey, kSelectedLogin, 0);
    // Read before the loop because it decides whether ReadSavedLogin fetches the passwords at all.
    list.SavePasswords = ReadDword(loginKey, kSavePasswords, 0);
    list.logins.clear();
    for (int n = 1; n <= count; ++n) {
        auto login = std::make_unique<SAVED_LOGIN>();
        if (ReadSavedLogin(loginKey, n, *login, list.SavePasswords == 1)) {
            login->nSlot = n - 1;
        } else if (keepUnreadable) {
            // The entry stays as an empty placeholder, so later logins keep the position of their
            // subkeys; the mark makes SaveSelectedLogin pass over it.
            login->nSlot = -1;
        } else {
            if (static_cast<std::uint32_t>(n - 1) < selected) {
                --selected;
            }
            continue;
        }
        list.logins.push_back(std::move(login));
    }
    list.nSelected = ClampedIndex(selected, list.Count());
    // This comes after the selection is set because the reset overrides it, and turns password
    // saving off as well.
    if (list.logins.empty()) {
        ResetToNewMember(list);
    }
}

// When the login key cannot be opened the list is left as it was, and the caller learns it from
// false.
bool LoadSavedLogins() {
    StoreKey logins =
        StoreKey::Open(HKEY_CURRENT_USER, (std::string(kServicesKey) + "\\" + kLoginKey).c_str());
    if (!logins) {
        return false;
    }
    ReadLoginSet(logins.get(), TheLoginList(), false);
    return true;
}

void MakeNewMemberLogin() {
    ResetToNewMember(TheLoginList());
}

bool SaveSelectedLogin() {
    return InOneRegistrySave([] {
        const LoginList& list = TheLoginList();
        // The services key is opened, not created: without it nothing is saved, while the login
        // set below it is created when needed.
        StoreKey servicesKey = StoreKey::Open(HKEY_CURRENT_USER, kServicesKey);
        if (!servicesKey) {
            return false;
        }
        // Only the value 1 turns saving on; any other is written back unchanged below but counts
        // as off.
        const bool savePasswords = list.SavePasswords == 1;
        bool ok = true;
        if (const SAVED_LOGIN* selected = list.Selected()) {
            const std::string_view memberId(selected->szMemberId,
                                            strnlen(selected->szMemberId, sizeof selected->szMemberId));
            // Results are gathered with &=, so one failed write does not stop the later ones but
            // makes the whole save report false.
            ok &= WriteText(servicesKey.get(), kMemberId, memberId);
            StoreKey commSetting = StoreKey::Create(HKEY_CURRENT_USER, kCommSettingKey);
            ok &= commSetting && WriteText(commSetting.get(), kMemberId, memberId);
            // Not saving passwords: the blob holds an empty one, which every reader takes as none.
            const PasswordBlob blob = MakePasswordBlob(
                savePasswords ? std::string_view(selected->szPassword,
                                                 strnlen(selected->szPassword, sizeof selected->szPassword))
                              : std::string_view());
            ok &= WriteBinary(servicesKey.get(), kPassword, blob.data(), blob.size());
        }
        StoreKey logins = StoreKey::Create(servicesKey.get(), kLoginKey);
        if (!logins) {
            return false;
        }
        // The count includes entries marked -1, whose subkeys still take up a number in the set.
        ok &= WriteDword(logins.get(), kLoginCount, static_cast<std::uint32_t>(list.Count()));
        ok &= WriteDword(logins.get(), kSelectedLogin, static_cast<std::uint32_t>(list.nSelected));
        ok &= WriteDword(logins.get(), kSavePasswords, list.SavePasswords);
        for (int i = 0; i < list.Count(); ++i) {
            const SAVED_LOGIN& login = *list.logins[static_cast<std::size_t>(i)];
            if (login.nSlot != -1) {
                // The subkey number comes from the present position, not from nSlot: after a new
                // login is put first, the former first one moves from subkey 1 to 2.
                ok &= WriteSavedLogin(logins.get(), i + 1, login, savePasswords);
            }
        }
        return ok;
    });
}
