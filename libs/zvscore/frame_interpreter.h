// frame_interpreter.h: CFrameInterpreter, the statements of a frame-definition text run against one
// frame: "TS" total size, "MF" open another frame, "FR" place and attributes, "VR" version, "WT" title,
// "WS" window style, "BK"/"PG" backs and pages, "IM"/"LB"/"FL"/"SR"/"AV" resources, "CL" a resource
// fetched and kept without belonging to the frame. Lines end with LF; blanks, tabs, CR, "=" and ","
// separate tokens.
#pragma once

#include "zvscore/interpreter.h"

class CFrameObj;

class CFrameInterpreter : public CInterpreter {
public:
    CFrameInterpreter();
    void SetTarget(CFrameObj* frame) { m_pFrame = frame; }

protected:
    int OnCommand(int command) override;

private:
    int OpenOtherFrame();
    int Declare(int command);

    CFrameObj* m_pFrame = nullptr;
};
