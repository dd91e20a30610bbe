// system_info.h: CSystemInfo, the engine-wide switches the host control sets. This holds the engine
// mode: 0 is normal operation; any other mode lets thin shapes (arcs) be hit by the mouse.
#pragma once

class CSystemInfo {
public:
    void SetZMLMode(int mode) { m_nZMLMode = mode; }
    int GetZMLMode() const { return m_nZMLMode; }

private:
    int m_nZMLMode = 0;
};
