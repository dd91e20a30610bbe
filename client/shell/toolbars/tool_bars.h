// tool_bars.h: the main, web and service-shortcut tool bars of the band bar, each a CToolBarBase
// with its own button table and bitmap strip.
#pragma once

#include "client/shell/toolbars/toolbar_base.h"

class CToolBarMain : public CToolBarBase {
public:
    CToolBarMain();
};

class CToolBarWWW : public CToolBarBase {
public:
    CToolBarWWW();
};

class CToolBarFavorite : public CToolBarBase {
public:
    CToolBarFavorite();
};
