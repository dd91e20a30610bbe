// test_container.h: the host control's side of the engine, in process, for the engine's tests. It
// fills the cache slots with temporary folders (pictures in slots 0 and 3-7, pages in 1 and 2, units
// in 8), opens cache.db, makes the resource window and becomes the host window. It records every
// request the engine makes and, on Serve, answers file requests from its fixture folder as the host
// control does after the host's answer: a file (300) is written into the download folder in pieces
// announced with parts 0, 1 and 2 (two halves, or pieces of a chosen size); a frame file (302) is handed in
// memory in parts 0, 1 and 2; a missing fixture is the host's failure ('Q'), TransferFail(-1).
#pragma once

#include "zvscore/browser_interface.h"
#include "zvscore/cache_mgr.h"
#include "zvscore/ocl_unit.h"
#include "zvscore/record_mgr.h"
#include "zvscore/resource_mgr.h"
#include "zvscore/stream_mgr.h"
#include "zvscore/system_info.h"
#include "zvscore/zvs_mgr.h"

#include "../../../tests/support/temp_folder.h"
#include "../../../tests/support/test_paths.h"

#include <QCoreApplication>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// A message the engine passed on to its host window (characters, commands, mouse, closed pop-ups).
struct HostMessage {
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

struct HostRequest {
    WORD code = 0;
    WORD stream = 0;
    std::string text;  // texts of the request codes that carry one
    LPARAM number = 0; // the number of 306 and 401
    bool hasText = false;
};

inline std::string ZvsFixture(const std::string& name) {
    std::ifstream in(lumo::test::BinaryDir() + "/libs/zvscore/tests/fixtures/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class TestContainer : public MessageWindow {
public:
    TestContainer()
        : pictures(root.path() / "pic"), pages(root.path() / "zvs"), units(root.path() / "ocl"),
          fixtures(root.path() / "host") {
        for (const fs::path& p : {pictures, pages, units, fixtures}) {
            fs::create_directories(p);
        }
        CCacheMgr* cache = ZVSMgr::GetCacheMgr();
        const std::string pic = pictures.string();
        cache->SetIMGCacheDir(pic.c_str());
        for (auto set : {&CCacheMgr::SetCTNCacheDir, &CCacheMgr::SetMOVCacheDir, &CCacheMgr::SetSUDCacheDir,
                         &CCacheMgr::SetMIDCacheDir, &CCacheMgr::SetTXTCacheDir}) {
            (cache->*set)(pic.c_str());
        }
        cache->SetTIMCacheDir(pages.string().c_str());
        cache->SetZVSCacheDir(pages.string().c_str());
        cache->SetOCLCacheDir(units.string().c_str());
        cache->SetCDPath("");
        ZVSMgr::GetStreamMgr()->SetTransType(0);
        cache->OpenCacheDB();
        ZVSMgr::GetResourceMgr()->CreateWndResMsg();
        ZVSMgr::GetBrwIntface()->SetBrowserWnd(GetSafeHwnd());
        ZVSMgr::GetRecordMgr()->SetHostLink(ZVSMgr::GetBrwIntface());
    }

    ~TestContainer() override {
        ZVSMgr::GetBrwIntface()->SetBrowserWnd(nullptr);
        ZVSMgr::GetStreamMgr()->Cancel(-1);
        ZVSMgr::GetOCLManager()->Reset();
        ZVSMgr::GetResourceMgr()->Reset();
        ZVSMgr::GetResourceMgr()->DeleteWndResMsg();
        ZVSMgr::GetCacheMgr()->CloseCacheDB();
        ZVSMgr::GetSystemInfo()->SetInputWait(0);
    }

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg != WM_ZVS_HOSTREQUEST) {
            forwarded.push_back({msg, wParam, lParam});
            return 0;
        }
        HostRequest r;
        r.code = LOWORD(wParam);
        r.stream = HIWORD(wParam);
        if (r.code == ZVSREQ_CANCEL || r.code == ZVSREQ_INPUTWAIT || r.code == ZVSREQ_EXIT) {
            r.number = lParam;
        } else if (lParam != 0) {
            r.text = reinterpret_cast<const char*>(lParam);
            r.hasText = true;
        }
        requests.push_back(r);
        if ((r.code == ZVSREQ_FILE || r.code == ZVSREQ_FRAMEFILE) && r.stream != m_nLastStream) {
            m_nLastStream = r.stream;
            m_Pending.push_back(r);
        }
        return 0;
    }

    // A file the host will deliver when asked.
    void AddFixture(const std::string& name, const std::string& bytes) const {
        std::ofstream(fixtures / name, std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // Delivers the posted requests (GO, MU, exit, input wait).
    static void DeliverPosted() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Answers every file request, and those its answers cause, in order.
    void Serve() {
        while (!m_Pending.empty()) {
            const HostRequest r = m_Pending.front();
            m_Pending.pop_front();
            ServeOne(r);
        }
    }
    bool HasPending() const { return !m_Pending.empty(); }

    std::vector<HostRequest> Requests(WORD code) const {
        std::vector<HostRequest> out;
        for (const HostRequest& r : requests) {
            if (r.code == code) {
                out.push_back(r);
            }
        }
        return out;
    }

    TempFolder root;
    fs::path pictures;
    fs::path pages;
    fs::path units;
    fs::path fixtures;
    std::vector<HostRequest> requests;
    std::vector<HostMessage> forwarded;
    // The size of the pieces a file is written and announced in; 0: two halves.
    std::size_t piece = 0;

private:
    void ServeOne(const HostRequest& r) {
        CBrowserInterface* link = ZVSMgr::GetBrwIntface();
        std::ifstream in(fixtures / r.text, std::ios::binary);
        if (!in) {
            if (ZVSMgr::GetStreamMgr()->GetStreamNum() != 0) {
                link->TransferFail(-1);
            }
            return;
        }
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        const std::size_t half = bytes.size() / 2;
        if (r.code == ZVSREQ_FRAMEFILE) {
            link->SendFileDataToClient(0, 0, bytes.data(), static_cast<long>(half), r.stream);
            link->SendFileDataToClient(0, 1, bytes.data() + half, static_cast<long>(bytes.size() - half),
                                       r.stream);
            link->SendFileDataToClient(0, 2, nullptr, 0, r.stream);
            return;
        }
        const std::string path = (pictures / r.text).string();
        link->SendFileDataToClient(1, 0, path.c_str(), static_cast<long>(bytes.size()), r.stream);
        std::ofstream out(path, std::ios::binary);
        std::vector<std::size_t> ends{half, bytes.size()};
        if (piece != 0) {
            ends.clear();
            for (std::size_t end = piece; end < bytes.size() + piece; end += piece) {
                ends.push_back(std::min(end, bytes.size()));
            }
        }
        std::size_t at = 0;
        for (const std::size_t end : ends) {
            out.write(bytes.data() + at, static_cast<std::streamsize>(end - at)).flush();
            link->SendFileDataToClient(1, 1, path.c_str(), static_cast<long>(end), r.stream);
            at = end;
        }
        out.close();
        link->SendFileDataToClient(1, 2, path.c_str(), static_cast<long>(bytes.size()), r.stream);
    }

    std::deque<HostRequest> m_Pending;
    WORD m_nLastStream = 0xFFFF;
};
