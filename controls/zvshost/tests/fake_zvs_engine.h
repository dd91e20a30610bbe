// fake_zvs_engine.h: an engine for the control's tests: it records every engine call as a line of
// text, holds a download queue the test sets, keeps open frames (with a window each) and can raise
// the engine's requests to its host window.
#pragma once

#include "controls/zvshost/zvs_engine.h"
#include "zvscore/browser_interface.h"

#include <QWidget>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Stands in for the engine by writing a text line for nearly every call and answering from values
// the test can set. What a test reads or changes lives in State, which the test owns and the
// engine holds by reference, so it must outlive the engine and stays readable after the control is
// gone. The plain queries leave no line, so expected call lists hold actions alone. Except in
// TransferFail the queue does not move by itself: a test lowers it to let a load end.
class FakeZvsEngine : public CZvsEngine {
public:
    struct State {
        std::vector<std::string> calls;
        // The answer of GetStreamNum; above 0 the control takes downloads to be running.
        int queue = 0;
        // No value stands for a null picture, which differs from an empty file name.
        std::optional<std::string> backTile;
        bool failWindow = false;
        // Open frames by id, each with a window.
        std::map<int, std::unique_ptr<QWidget>> frames;
        // Cache folders by slot, for MakeFPF.
        std::map<int, std::string> dirs;
        HWND host;
        // The calls since the last Take.
        std::vector<std::string> Take() { return std::exchange(calls, {}); }
    };

    explicit FakeZvsEngine(State& state) : s_(state) {}

    void SetSystemPalette(CPalette*) override { Log("SetSystemPalette"); }
    void SetZMLMode(int mode) override { Log("SetZMLMode " + std::to_string(mode)); }
    void SetOutputErrorMsg(int on) override { Log("SetOutputErrorMsg " + std::to_string(on)); }
    void SetDisplay(int on) override { Log("SetDisplay " + std::to_string(on)); }
    void SetInputWait(int wait) override { Log("SetInputWait " + std::to_string(wait)); }
    // A null file is logged as "(null)" and clears the held picture.
    void SetBackTileImage(const char* file) override {
        Log(std::string("SetBackTileImage ") + (file ? file : "(null)"));
        s_.backTile = file ? std::optional<std::string>(file) : std::nullopt;
    }
    // The pointer leads into State's string and is good until the picture is next changed.
    const char* GetBackTileImage() const override { return s_.backTile ? s_.backTile->c_str() : nullptr; }
    void SetTransType(int type) override { Log("SetTransType " + std::to_string(type)); }
    int GetStreamNum() const override { return s_.queue; }
    void Cancel(int what) override { Log("Cancel " + std::to_string(what)); }
    void SetCacheDir(int slot, const char* dir) override {
        s_.dirs[slot] = dir;
        Log("SetCacheDir " + std::to_string(slot) + " " + dir);
    }
    void OpenCacheDB() override { Log("OpenCacheDB"); }
    void CloseCacheDB() override { Log("CloseCacheDB"); }
    // A slot without a folder gives "/" and the name; the lookup also adds an empty entry for it,
    // which const allows because State is held by reference.
    std::string MakeFPF(int slot, const char* name) const override { return s_.dirs[slot] + "/" + name; }
    void CreateWndResMsg() override { Log("CreateWndResMsg"); }
    void DeleteWndResMsg() override { Log("DeleteWndResMsg"); }
    void SetBrowserWnd(HWND host) override {
        s_.host = host;
        Log("SetBrowserWnd");
    }
    QWidget* CreateSpawnZVS(QWidget* parent) override {
        Log("CreateSpawnZVS");
        // Tested after the log line, so a failed attempt still shows in the calls.
        if (s_.failWindow) {
            return nullptr;
        }
        window_ = new QWidget(parent);
        return window_;
    }
    void DestroyEngineWindow() override {
        Log("DestroyEngineWindow");
        // Deleting a null pointer does nothing, so the call is harmless when no window was made.
        delete window_;
        window_ = nullptr;
    }
    void ResetTFrameSize() override { Log("ResetTFrameSize"); }
    int CreateFrame(const char* file, int popup, int fid) override {
        Log("CreateFrame " + std::string(file) + " " + std::to_string(popup) + " " + std::to_string(fid));
        // The window starts hidden and without a parent. Creating an open id again destroys its
        // earlier window, so pointers taken from the map go stale.
        s_.frames[fid] = std::make_unique<QWidget>();
        return fid;
    }
    int DeleteFrame(int fid, int sync) override {
        Log("DeleteFrame " + std::to_string(fid) + " " + std::to_string(sync));
        // 1 when the frame was open, -2 when there was none to delete.
        return s_.frames.erase(fid) != 0 ? 1 : -2;
    }
    bool HasFrame(int fid) const override { return s_.frames.count(fid) != 0; }
    QWidget* FrameWindow(int fid) const override {
        const auto found = s_.frames.find(fid);
        return found != s_.frames.end() ? found->second.get() : nullptr;
    }
    void CloseFrame(int fid) override {
        Log("CloseFrame " + std::to_string(fid));
        s_.frames.erase(fid);
    }
    void UpdateFrame(int fid) override { Log("UpdateFrame " + std::to_string(fid)); }
    void DeactiveToolTip() override { Log("DeactiveToolTip"); }
    bool SetFieldText(int fid, const char* name, const char* text) override {
        Log("SetFieldText " + std::to_string(fid) + " " + name + " " + text);
        return true;
    }
    int RegistOCLUnit(const char* file, const char* stamp) override {
        Log("RegistOCLUnit " + std::string(file) + (stamp ? " " + std::string(stamp) : ""));
        return 1;
    }
    COCLUnit* SearchOCLUnit(const char* name) override {
        Log("SearchOCLUnit " + std::string(name));
        // Gives each new name the next number, from 1 up, and a known name its old one, so units
        // can be compared and are not null. The result is a number dressed as a pointer and must
        // not be dereferenced.
        return reinterpret_cast<COCLUnit*>(units_.emplace(name, units_.size() + 1).first->second);
    }
    int SendFileDataToClient(int mode, int part, const char* data, long size, int streamId) override {
        // In mode 0 data is a block of size bytes and may hold NULs. In other modes it is
        // NUL-terminated text, such as a path, and size is merely logged.
        Log("SendFileDataToClient " + std::to_string(mode) + " " + std::to_string(part) + " " +
            (data ? std::string(data, mode == 0 ? static_cast<std::size_t>(size) : std::strlen(data))
                  : "(null)") +
            " " + std::to_string(size) + " " + std::to_string(streamId));
        return 1;
    }
    int TransferFail(int streamId) override {
        Log("TransferFail " + std::to_string(streamId));
        // The failed stream leaves the queue.
        s_.queue = std::max(0, s_.queue - 1);
        return 1;
    }
    // Null text is logged as "(null)" and its length is not used; that is how an end without data
    // shows, as "(null) 1".
    int PutZVSRecordData(const char* text, int length, int last) override {
        Log("PutZVSRecordData " + (text ? std::string(text, static_cast<std::size_t>(length)) : "(null)") +
            " " + std::to_string(last));
        return 1;
    }
    int PutVBOperandData(const char* text, int length, int last) override {
        Log("PutVBOperandData " + (text ? std::string(text, static_cast<std::size_t>(length)) : "(null)") +
            " " + std::to_string(last));
        return 1;
    }
    void MakeDefaultMenu(CZVSDefaultMenu&) override { Log("MakeDefaultMenu"); }

private:
    void Log(std::string line) { s_.calls.push_back(std::move(line)); }

    // Held by reference, so changes a test makes to its State take effect at the next call.
    State& s_;
    QWidget* window_ = nullptr;
    std::map<std::string, std::uintptr_t> units_;
};
