// zvs_engine.h: CZvsEngine, what the presentation-service control asks of the presentation engine,
// one call per engine service it uses. The control holds one; the module gives it the real engine
// (zvs_core_engine.h), tests a recording fake, so that the control's tables run without frames.
#pragma once

#include "platform/core/messages.h"

#include <string>

class COCLUnit;
class CZVSDefaultMenu;
class QWidget;
struct CPalette;

class CZvsEngine {
public:
    virtual ~CZvsEngine() = default;

    // Engine settings.
    virtual void SetSystemPalette(CPalette* palette) = 0;
    virtual void SetZMLMode(int mode) = 0;
    virtual void SetOutputErrorMsg(int on) = 0;
    virtual void SetDisplay(int on) = 0;
    virtual void SetInputWait(int wait) = 0;
    virtual void SetBackTileImage(const char* file) = 0;
    // The current background picture's name, null when there is none.
    virtual const char* GetBackTileImage() const = 0;

    // The download queue.
    virtual void SetTransType(int type) = 0;
    virtual int GetStreamNum() const = 0;
    virtual void Cancel(int what) = 0;

    // The cache: directory slots 0 to 8, the database, paths inside a slot's folder (empty when the
    // name does not stay inside it).
    virtual void SetCacheDir(int slot, const char* dir) = 0;
    virtual void OpenCacheDB() = 0;
    virtual void CloseCacheDB() = 0;
    virtual std::string MakeFPF(int slot, const char* name) const = 0;

    virtual void CreateWndResMsg() = 0;
    virtual void DeleteWndResMsg() = 0;
    virtual void SetBrowserWnd(HWND host) = 0;

    // The engine window: a child of parent, null when it cannot be made.
    virtual QWidget* CreateSpawnZVS(QWidget* parent) = 0;
    virtual void DestroyEngineWindow() = 0;
    virtual void ResetTFrameSize() = 0;

    // Frames of the engine window, opened synchronously with start page 1 and no title.
    virtual int CreateFrame(const char* file, int popup, int fid) = 0;
    virtual int DeleteFrame(int fid, int sync) = 0;
    virtual bool HasFrame(int fid) const = 0;
    // The window of an open frame, null when the frame is not open or has none.
    virtual QWidget* FrameWindow(int fid) const = 0;
    // ZMLOP_CloseFrame(null) on the frame when it is open.
    virtual void CloseFrame(int fid) = 0;
    virtual void UpdateFrame(int fid) = 0;
    virtual void DeactiveToolTip() = 0;
    // Puts text into the field object of that name on the frame's page, recomputes its area and
    // repaints it; false when the frame has no such field object.
    virtual bool SetFieldText(int fid, const char* name, const char* text) = 0;

    virtual int RegistOCLUnit(const char* file, const char* stamp) = 0;
    virtual COCLUnit* SearchOCLUnit(const char* name) = 0;

    // The host link.
    virtual int SendFileDataToClient(int mode, int part, const char* data, long size, int streamId) = 0;
    virtual int TransferFail(int streamId) = 0;
    virtual int PutZVSRecordData(const char* text, int length, int last) = 0;
    virtual int PutVBOperandData(const char* text, int length, int last) = 0;

    // Gives the default menu the frame object of frame 0 and makes its objects there.
    virtual void MakeDefaultMenu(CZVSDefaultMenu& menu) = 0;
};
