// chat_resources.h: the chat module's pictures and cursors, which the resource generator draws into
// res/CHAT beside the module (bitmap-<id>.png, cursor-<id>.png): the title bars' picture 1002, the
// room-state icons 1003, the participant icons 1004 and 1010-1018, the waiting-user icon 1008, and
// the hand cursor 1701. A missing picture loads empty and is not drawn.
#pragma once

#include <QColor>
#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <string>
#include <vector>

// Where the pictures are looked for when the module's own folder has none: the install root's
// BIN folder (the host's "Path"/"ExeDir").
void SetChatResourceFallback(const std::string& exeDir);

QPixmap ChatBitmap(int id);
// The bitmap cut into 16-pixel-wide icons, with the mask colour transparent.
std::vector<QIcon> ChatIconStrip(int id, QColor mask);
// The cursor, or the platform's cursor of that shape when the picture is missing.
QCursor ChatCursor(int id, Qt::CursorShape fallback);

// The participant icons of a chat sub-kind: bitmap 1008 + n for sub-kinds 2 to 10, else 1004.
int ParticipantIconBitmap(int subKind);
