// zvs_core_engine.h: CZvsCoreEngine, the presentation engine (ZVSCORE) behind the control's engine
// calls: its singletons through ZVSMgr, and the one engine window the control owns.
#pragma once

#include "controls/zvshost/zvs_engine.h"

// Declares the engine implementation that the control is given in normal use, as opposed to a test
// double. It overrides the whole CZvsEngine interface and passes the calls on to shared engine
// managers, so two instances would act on the same settings, cache and frames. What belongs to an
// instance is the engine window alone, which has to be created before frames and destroyed through
// DestroyEngineWindow.
class CZVSWnd;

class CZvsCoreEngine : public CZvsEngine {
public:
    void SetSystemPalette(CPalette* palette) override;
    void SetZMLMode(int mode) override;
    void SetOutputErrorMsg(int on) override;
    void SetDisplay(int on) override;
    void SetInputWait(int wait) override;
    void SetBackTileImage(const char* file) override;
    const char* GetBackTileImage() const override;
    void SetTransType(int type) override;
    int GetStreamNum() const override;
    void Cancel(int what) override;
    void SetCacheDir(int slot, const char* dir) override;
    void OpenCacheDB() override;
    void CloseCacheDB() override;
    std::string MakeFPF(int slot, const char* name) const override;
    void CreateWndResMsg() override;
    void DeleteWndResMsg() override;
    void SetBrowserWnd(HWND host) override;
    QWidget* CreateSpawnZVS(QWidget* parent) override;
    void DestroyEngineWindow() override;
    void ResetTFrameSize() override;
    int CreateFrame(const char* file, int popup, int fid) override;
    int DeleteFrame(int fid, int sync) override;
    bool HasFrame(int fid) const override;
    QWidget* FrameWindow(int fid) const override;
    void CloseFrame(int fid) override;
    void UpdateFrame(int fid) override;
    void DeactiveToolTip() override;
    bool SetFieldText(int fid, const char* name, const char* text) override;
    int RegistOCLUnit(const char* file, const char* stamp) override;
    COCLUnit* SearchOCLUnit(const char* name) override;
    int SendFileDataToClient(int mode, int part, const char* data, long size, int streamId) override;
    int TransferFail(int streamId) override;
    int PutZVSRecordData(const char* text, int length, int last) override;
    int PutVBOperandData(const char* text, int length, int last) override;
    void MakeDefaultMenu(CZVSDefaultMenu& menu) override;

private:
    // Null before CreateSpawnZVS, after a failed creation and after DestroyEngineWindow. The class
    // has no destructor of its own that deletes the window, so the owner must call
    // DestroyEngineWindow.
    CZVSWnd* m_pWnd = nullptr;
};
