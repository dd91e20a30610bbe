// favorites_ids.h: the resource numbers of the favourites: the favourites window's menu, tree and
// commands, its two dialogs with their edit boxes, the picture strip shared with the frame's
// favourites menu, and the command ids that menu gives its favourites.
#pragma once

#include "platform/core/wintypes.h"

// Menu of the favourites window and the tree that fills it.
constexpr UINT IDR_FAVORITE = 131;
constexpr UINT IDC_FAVORITE_TREE = 999;
// Pictures of groups and favourites, 16 pixels wide, white transparent: 0 closed group, 2 open
// group, 4 favourite.
constexpr UINT IDB_FAVORITE = 132;
constexpr int kImageGroup = 0;
constexpr int kImageGroupOpen = 2;
constexpr int kImageFavorite = 4;

// Commands of the favourites window.
constexpr UINT ID_FAVORITE_NEWGROUP = 32878;
constexpr UINT ID_FAVORITE_WND_ADD = 33006;
constexpr UINT ID_FAVORITE_DELETE = 32877;
constexpr UINT ID_FAVORITE_RENAME = 33011;
constexpr UINT ID_FAVORITE_EXIT = 32881;

// Favourites of the frame's favourites menu, numbered in menu order.
constexpr UINT ID_FAVORITE_MENU_FIRST = 50000;
constexpr UINT ID_FAVORITE_MENU_LAST = 54095;

// Dialogs.
constexpr UINT IDD_NEW_GROUP = 133;
constexpr UINT IDC_NEW_GROUP_NAME = 1055;
constexpr UINT IDD_ADD_FAVORITE = 157;
constexpr UINT IDC_ADD_FAVORITE_NAME = 1051;
