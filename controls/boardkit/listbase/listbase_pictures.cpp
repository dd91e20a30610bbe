// listbase_pictures.cpp: CListBaseCtrl's item pictures and media: the picture count and sizes of the
// item information, stepping through an item's pictures (from the cache or asked of the host), and
// the media names that start the sound or video player.
#include "controls/boardkit/listbase/list_records.h"
#include "controls/boardkit/listbase/listbase_ctrl.h"
#include "controls/boardkit/listbase/listbase_texts.h"
#include "controls/boardkit/listbase/operator_texts.h"
#include "controls/boardkit/listbase/picture_records.h"
#include "listwnd/sortlistctrl.h"
#include "platform/core/messages.h"
#include "platform/files/program_starter.h"
#include "platform/prompt/prompt.h"
#include "veskutil/bufferparser.h"

#include <filesystem>
#include <system_error>

using namespace listbase_text;

namespace {

constexpr std::size_t kPictureKeyBytes = 15;

} // namespace

void CListBaseCtrl::SetUpPictures(CBufferParser& parser) {
    std::vector<std::string> fields;
    for (int i = 0; i < parser.GetCount(); ++i) {
        fields.push_back(parser.GetAt(i));
    }
    const listbase::ItemPictures pictures = listbase::ParseItemPictures(fields);
    m_arrPictureSizes = pictures.sizes;
    m_bHasPictures = pictures.count > 0;
    m_nPictureCount = pictures.count;
    m_nPictureIndex = pictures.count;
}

void CListBaseCtrl::StepPicture(int delta) {
    const int index = m_nPictureIndex + delta;
    if (index < 0 || index >= m_nPictureCount) {
        ShowMessage(kNoMorePictures, platform::MB_ICONINFORMATION);
        return;
    }
    m_nPictureIndex = index;
    int row = m_nCurrentRow;
    std::string key;
    GetCurrentKey(m_pList.get(), row, m_nKeyColumn, key, kPictureKeyBytes + 1);
    const std::string cached =
        listbase::CachedPicturePath(m_strTempDir, m_strPageName, key, m_nPictureCount, m_nPictureIndex);
    if (cached.empty() || !LoadPicture(cached)) {
        m_bPictureLoading = true;
        if (m_nServiceType == 28) {
            SendRequest("RET|NEXT|", kItemRequest);
        } else {
            SendRequest("RET|NEXT|" + key + "|" + std::to_string(m_nPictureIndex + 1) + "|", kItemRequest);
        }
        if (m_nServiceType == 29) {
            m_bListMode = true;
        }
    }
}

// Letters 'j' and 'o' name a media clip; the main client consumes the record, so it is only read.
void CListBaseCtrl::OnMediaLetter(WPARAM letter, LPARAM lParam) {
    const std::string record = ReadRecord(0);
    if (record.empty()) {
        return;
    }
    if (m_strMediaName.empty()) {
        m_strMediaName = listbase::FindMediaName(record);
    }
    HandBack(letter, lParam);
}

void CListBaseCtrl::PlayMedia(const std::string& name) {
    switch (listbase::KindOfMedia(name)) {
    case listbase::MediaKind::kSound: {
        static const UINT execRealAudio = RegisterWindowMessage("WM_EXECREALAUDIO");
        FireSendMsg(2, static_cast<LONG>(execRealAudio), reinterpret_cast<WPARAM>(name.c_str()), 0, 1);
        return;
    }
    case listbase::MediaKind::kVideo: {
        const QRect onScreen(mapToGlobal(QPoint(0, 0)), size());
        std::vector<std::string> arguments = listbase::VideoPlayerArguments(name, onScreen);
        const std::string program = GetProfileString("Path", "ExeDir", "") + "/Vivo";
        std::error_code error;
        if (arguments.empty() || !std::filesystem::is_regular_file(program, error)) {
            return;
        }
        platform::StartProgram({program, std::move(arguments), {}});
        return;
    }
    case listbase::MediaKind::kNone:
        return;
    }
}
