// memo_ids.h: the control ids of the messenger window (dialog 130) and of the memo control's other
// dialogs, the icon resources they show, and the smiley commands. The windows keep the ids as
// object names, so tests and the layout find their controls by them.
#pragma once

namespace memoid {

// Messenger window.
inline constexpr int kTree = 1000;
inline constexpr int kAddId = 1002;
inline constexpr int kAddGroup = 1006;
inline constexpr int kDeleteItem = 1003;
inline constexpr int kTalk = 1022;
inline constexpr int kOneToOne = 1004;
inline constexpr int kToggleLayout = 1017;
inline constexpr int kRefuse = 1024;
inline constexpr int kEndTab = 214;
inline constexpr int kSend = 1008;
inline constexpr int kSpecial = 1009;
inline constexpr int kSmiley = 1010;
inline constexpr int kAway = 1020;
inline constexpr int kOptions = 1011;
inline constexpr int kClose = 1016;
inline constexpr int kMemoText = 1007;
inline constexpr int kRecipient = 218;
inline constexpr int kTabs = 1012;
inline constexpr int kSplitter = 1019;
inline constexpr int kList = 1018;
inline constexpr int kTicker = 1015;
inline constexpr int kTickerIcon = 1023;
inline constexpr int kLabelMemoText = 219;
inline constexpr int kLabelIdList = 1013;
inline constexpr int kLabelRecipient = 1021;
inline constexpr int kLabelReceived = 1014;
// A partner tab's list has 103 + its tab index.
inline constexpr int kFirstTabList = 103;

// The seven small buttons in their row order, and the six bottom buttons.
inline constexpr int kSmallButtons[7] = {kAddId,    kAddGroup,     kDeleteItem, kTalk,
                                         kOneToOne, kToggleLayout, kRefuse};
inline constexpr int kBottomButtons[6] = {kSend, kSpecial, kSmiley, kAway, kOptions, kClose};

// Icons.
inline constexpr int kIconFirstSlot = 253; // 253 + slot (0-11)
inline constexpr int kIconOwn = 265;
inline constexpr int kIconOther = 266;
inline constexpr int kIconNoticeA = 270;
inline constexpr int kIconNoteKind2 = 273;
inline constexpr int kIconNoteKind1 = 276;
inline constexpr int kIconNote = 277;
inline constexpr int kIconTickerOff = 278;
inline constexpr int kIconWait = 284;
inline constexpr int kIconToIdList = 307;
inline constexpr int kIconToMemo = 308;
inline constexpr int kIconRefused = 309;
inline constexpr int kIconAllowed = 310;
// The splitter's cursor.
inline constexpr int kSplitterCursor = 268;

// Smileys: commands 32772-32794.
inline constexpr int kFirstSmiley = 32772;
inline constexpr int kLastSmiley = 32794;

} // namespace memoid
