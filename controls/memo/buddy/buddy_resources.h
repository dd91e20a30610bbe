// buddy_resources.h: the ID tree's and the balloon banner's pictures, which the resource generator
// draws into the module's folder (res/MEMO beside MEMO.OCX): the tree's eight icons by picture
// index, the drag and balloon cursors and the banner buttons' icons.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <string>

// The folder that holds res/MEMO when the code does not run from the module (tests).
void SetBuddyResourceFolder(const std::string& folder);
// icon-<id>.png or cursor-<id>.png; a null picture when it is missing.
QPixmap BuddyPicture(const char* kind, int id);
// The tree's icon of a picture index (0 to 7).
QIcon TreeIcon(int image);
QCursor BuddyCursor(int id, Qt::CursorShape fallback);
