// listtest_module.cpp: a test stand-in for the BOARDKIT module: one list control on the list base
// with a list tool bar of four buttons ("다음목록", "삭제", "자료받기", "닫기"), offered under the
// board control's class id so that the real client's service start creates it. It shows only
// what the list base does; the real board control replaces it in its own issue.
#include "controls/boardkit/boardkit_classes.h"
#include "controls/boardkit/listbase/listbase_ctrl.h"
#include "platform/com/com_module.h"
#include "veskutil/bufferparser.h"

namespace {

constexpr int kButtons = 4;
constexpr int kListBitmap = 259;

class CTestListCtrl final : public CListBaseCtrl {
public:
    CTestListCtrl() {
        m_nServiceType = 5;
        m_nBoardNumber = 1;
        m_nPendingKind = kBoardHeader;
        m_nCaptureButton = 0;
    }

    int OnCreate() override {
        CListBaseCtrl::OnCreate();
        const std::vector<std::string> labels{"\xB4\xD9\xC0\xBD\xB8\xF1\xB7\xCF", "\xBB\xE8\xC1\xA6",
                                              "\xC0\xDA\xB7\xE1\xB9\xDE\xB1\xE2", "\xB4\xDD\xB1\xE2"};
        return CreateListWindows(m_nServiceType, this, kListBitmap, kButtons, -1, labels, labels, 0, 0, TRUE)
                   ? 0
                   : -1;
    }

    BOOL OnCommandId(UINT id) override {
        switch (id) {
        case 151:
            RequestNextPage(ReportList(), KeyColumn(), 0, 0);
            return TRUE;
        case 152:
            DeleteSelected(ReportList(), TRUE, 0);
            return TRUE;
        case 153:
            Download();
            return TRUE;
        case 154:
            Close();
            return TRUE;
        default:
            return CListBaseCtrl::OnCommandId(id);
        }
    }

    // 'P' records are read here and passed to the base: item information, operator answers, votes.
    void OnSvcData(WPARAM letter, LPARAM lParam) override {
        if (static_cast<char>(letter) != 'P') {
            CListBaseCtrl::OnSvcData(letter, lParam);
            return;
        }
        if (!m_bPictureLoading && m_bBusy && !m_bUploadPending) {
            ReleaseLock();
        }
        const std::string record = ReadRecord(0);
        if (record.empty()) {
            return;
        }
        Release(record.size());
        CBufferParser parser;
        parser.DoParsing(record.data(), static_cast<int>(record.size()), '|');
        OnReplyRecord(parser);
    }

    // The operator's sub-menu, offered above user level 2.
    void GetOperatorMenu(int& menuOut, int& subOut, int, int) override {
        menuOut = 227;
        subOut = 3;
    }
};

const boardkit::ClassEntry& kBoard = boardkit::ClassOf(boardkit::ListClass::Bbs);

platform::ComModule
    gModule({platform::DeclareClass<CTestListCtrl>(kBoard.clsid, kBoard.progId, "Test List Control")});

} // namespace

LUMOWIN_COM_MODULE_EXPORTS(gModule)
