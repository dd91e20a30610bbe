// ad_pictures.cpp: the session's two start pictures (login and notice) that the navigator names: kept
// in the local picture cache with their time stamps and asked from the host only when missing or
// older than the host's; and the host's answer to such a request.
#include "client/session/service_manager.h"
#include "client/shell/winapp.h"
#include "platform/files/file_names.h"
#include "veskutil/bufferparser.h"
#include "veskutil/pathutil.h"
#include "veskutil/stampyear.h"

#include <fstream>

namespace {

constexpr std::size_t kStampLength = 10;

// A picture name from the host is a bare name in the picture folder.
bool IsBarePictureName(const std::string& name) {
    if (!platform::IsPlainFileName(name) || name.find(':') != std::string::npos ||
        name.find("..") != std::string::npos) {
        return false;
    }
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return false;
        }
    }
    return true;
}

// The first 10 characters of the picture's stamp file; empty when it has fewer.
std::string ReadCachedStamp(const std::string& name) {
    const std::string timeDir = AfxGetApp()->GetProfileString("Path", "TimeDir");
    std::string stampPath;
    if (!GetNewFullPathNameWithExt(stampPath, name, timeDir, "TIM")) {
        return {};
    }
    const auto found = platform::FindFileNoCase(timeDir, TrimPath(stampPath.c_str()));
    if (!found) {
        return {};
    }
    std::ifstream file(*found, std::ios::binary);
    std::string stamp(kStampLength, '\0');
    if (!file.read(stamp.data(), static_cast<std::streamsize>(kStampLength))) {
        return {};
    }
    return stamp;
}

} // namespace

int CServiceManager::RequestAdImage(const std::string& name, const std::string& stamp) {
    if (name.empty() || stamp.empty() || !IsBarePictureName(name)) {
        return 0;
    }
    const std::string imageDir = AfxGetApp()->GetProfileString("Path", "ImageOnDir");
    if (platform::FindFileNoCase(imageDir, name)) {
        const std::string cached = ReadCachedStamp(name);
        if (!cached.empty() && WidenStampYear(stamp).compare(0, 12, WidenStampYear(cached), 0, 12) <= 0) {
            return 0;
        }
    }
    SendHostCommand('b', &name);
    Lock(9);
    return 1;
}

void CServiceManager::ShowNavigatorAds(const std::string& text) {
    CBufferParser fields;
    fields.DoParsing(text.c_str(), static_cast<int>(text.size()), '|');
    if (fields.GetCount() == 0) {
        return;
    }
    m_strLoginAdv = fields.GetAt(0);
    m_strLoginAdvTime = fields.GetAt(1);
    m_strNoticeAdv = fields.GetAt(2);
    m_strNoticeAdvTime = fields.GetAt(3);
    if (!RequestAdImage(m_strLoginAdv, m_strLoginAdvTime) &&
        !RequestAdImage(m_strNoticeAdv, m_strNoticeAdvTime)) {
        OpenZvsService();
    }
}

void CServiceManager::OnAdImageAnswer() {
    std::string text;
    if (!TakeSvcText(text)) {
        Unlock(9);
        return;
    }
    if (text.empty()) {
        return;
    }
    CBufferParser fields;
    fields.DoParsing(text.c_str(), static_cast<int>(text.size()), '|');
    if (fields.GetCount() != 3) {
        Unlock(9);
        return;
    }
    if (fields.GetAt(0) != "B") {
        return;
    }
    Unlock(9);
    if (!RequestAdImage(m_strNoticeAdv, m_strNoticeAdvTime)) {
        OpenZvsService();
    }
}
