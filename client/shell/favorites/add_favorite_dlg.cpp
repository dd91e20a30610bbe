// add_favorite_dlg.cpp: the add-favourite dialog's suggestion and the shortcut it writes.
#include "client/shell/favorites/add_favorite_dlg.h"

#include "client/shell/favorites/favorites_ids.h"
#include "client/shell/favorites/name_dialog_layout.h"
#include "platform/files/file_names.h"
#include "platform/prompt/prompt.h"
#include "platform/registry/profile_file.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QLineEdit>
#include <cerrno>
#include <cstring>

namespace {

// "즐겨찾기 추가" (add a favourite)
constexpr char kCaption[] = "\xC1\xF1\xB0\xDC\xC3\xA3\xB1\xE2 \xC3\xDF\xB0\xA1";
// "이름을 주세요" (please give a name)
constexpr char kNoName[] = "\xC0\xCC\xB8\xA7\xC0\xBB \xC1\xD6\xBC\xBC\xBF\xE4";
// "안내" (information)
constexpr char kInfo[] = "\xBE\xC8\xB3\xBB";

// SuggestName ends the suggestion at the first of these characters, wherever it stands.
constexpr char kCutCharacters[] = "\\/*?[]|\".:";

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    // The text holds a non-blank character here, so the search from the end cannot fail.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

CAddFavoriteDlg::CAddFavoriteDlg(QWidget* parent, std::filesystem::path folder, const std::string& title,
                                 std::string url)
    : QDialog(parent), m_pEdit(new QLineEdit(this)), m_folder(std::move(folder)), m_strUrl(std::move(url)) {
    setObjectName(QString::number(IDD_ADD_FAVORITE));
    setWindowTitle(platform::FromCp949(kCaption));
    m_pEdit->setObjectName(QString::number(IDC_ADD_FAVORITE_NAME));
    m_pEdit->setMinimumWidth(240);

    LayOutNameDialog(*this, m_pEdit);

    m_pEdit->setText(platform::FromCp949(SuggestName(title)));
    // With the whole suggestion selected, typing replaces it.
    m_pEdit->selectAll();
    if (parent) {
        // The size has to be settled before the move, because the centring uses the dialog's own
        // rectangle.
        adjustSize();
        move(parent->geometry().center() - rect().center());
    }
}

std::string CAddFavoriteDlg::SuggestName(const std::string& title) {
    std::string name = Trim(title);
    // Double-byte characters are stepped over whole: a trail byte is never taken for a cut.
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // A lead byte at the very end has no partner and is tested like a single character.
        if (platform::IsLeadByte(c) && i + 1 < name.size()) {
            ++i;
            continue;
        }
        // strchr also finds the string's terminating zero, so a zero byte is ruled out first.
        // "News: today" is cut to "News".
        if (c != '\0' && std::strchr(kCutCharacters, c)) {
            name.resize(i);
            break;
        }
    }
    // A title that begins with a cut character, such as "[1] News", also ends up empty and gets
    // the placeholder text.
    return name.empty() ? std::string(kNoName) : name;
}

bool CAddFavoriteDlg::IsShortcutAddress(const std::string& url) {
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            return false;
        }
    }
    const auto colon = url.find(':');
    if (colon == std::string::npos) {
        return false;
    }
    const std::string scheme = platform::AsciiUpper(url.substr(0, colon));
    return scheme == "HTTP" || scheme == "HTTPS" || scheme == "FTP";
}

// Replaces QDialog::accept and calls it only after the shortcut is written; on any failure the
// dialog stays open and the name can be corrected.
void CAddFavoriteDlg::accept() {
    const std::string name = platform::ToCp949(m_pEdit->text());
    if (name.empty()) {
        MessageBeep();
        return;
    }
    const std::string fileName = name + ".url";
    // This value is reported when the name or the address is refused before a write is tried.
    int error = EINVAL;
    if (platform::IsPlainFileName(fileName) && IsShortcutAddress(m_strUrl)) {
        const std::filesystem::path file = m_folder / fileName;
        // Cleared so that an error left by an earlier call is not reported for this write; if the
        // write fails without setting errno, EIO supplies the message.
        errno = 0;
        if (WritePrivateProfileString("InternetShortcut", "URL", m_strUrl.c_str(), file.c_str())) {
            QDialog::accept();
            return;
        }
        error = errno != 0 ? errno : EIO;
    }
    MessageBeep();
    platform::MessageBox(this, std::strerror(error), kInfo, platform::MB_OK | platform::MB_ICONINFORMATION);
}

void CAddFavoriteDlg::MessageBeep() {
    QApplication::beep();
}
