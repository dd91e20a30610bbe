// viewer_interface.h: the viewer control VIEWER as its host sees it: class id, ProgID, the dispatch
// ids of _DViewer, the events of _DViewerEvents, and the messages it exchanges with the main client.
#pragma once

#include "platform/com/dispatch_map.h"

constexpr CLSID CLSID_ViewerCtrl = platform::GuidLiteral("{E06715A7-284D-11D1-933B-006097CF053D}");
constexpr char kViewerProgId[] = "VIEWER.ViewerCtrl.1";
constexpr char kViewerName[] = "Viewer Control";

// _DViewer.
enum : DISPID {
    dispidViewerFileName = 1, // string property
    dispidViewerOpen = 2,     // BOOL (string file name, short force picture window)
    dispidViewerAboutBox = -552,
};

// The picture window tells the control it was closed.
constexpr UINT WM_PICTUREWNDCLOSED = 1106;
// The control tells the main client that its own file-open dialog closed.
constexpr LONG WM_FILEDLGCLOSED = 1112;
// The frame's idle command update, passed on to the picture window's tool bar.
constexpr UINT WM_IDLEUPDATECMDUI = 0x0363;

namespace ViewerEvents {
using EventSendMsg = platform::Event<1, short, LONG, WPARAM, LPARAM, short>;
using EventGetFixedPalette = platform::Event<2, LPARAM>;
// (section, key, default, std::string* receiving the value)
using EventGetProfileString = platform::Event<3, LPARAM, LPARAM, LPARAM, LPARAM>;
} // namespace ViewerEvents
