// zvs_util.h: ZVSUtil, the engine's string, token, file-name and time-stamp helpers and the lookup of
// an object named by a script argument. Texts are CP949 bytes; a null text counts as the empty text.
// Results are returned by value (no shared buffer), for texts of any length.
#pragma once

#include <optional>
#include <string>

class CContainerObj;
class CFrameObj;
class CZVMLObj;
class Variant;

namespace ZVSUtil {

// dst becomes src, or empty for a null or empty src. Returns 1.
int CopyString(std::string& dst, const char* src);
int StringLength(const char* s);
// n >= 0: strncmp over n bytes; n < 0: the whole texts as unsigned bytes, giving -1, 0 or 1.
int CompareStringA(const char* a, const char* b, int n);
// Token n (from 0) of text split as strtok splits (runs of delimiters, no empty tokens); none when
// text is empty or has fewer tokens.
std::optional<std::string> GetToken(const char* text, const char* delimiters, int n);
// Token n where every single delimiter separates two tokens (empty tokens count); empty when there
// are fewer.
std::string GetToken(const char* text, char delimiter, int n);
int IsInteger(const char* s);
int IsReal(const char* s);
std::string ChangeWideCharToMultiByte(const std::u16string& wide);
std::u16string ChangeMultiByteToWideChar(const char* text);
// The part of a path after its last backslash; GetTitleName also drops everything from the first dot.
std::string GetFileName(const char* path);
std::string GetTitleName(const char* path);
// Negative when a is older than b, 0 when equal, positive when newer (12-digit stamps, a first
// digit 9 meaning the 1900s).
int CompareTimeStamp(const char* a, const char* b);
// A VT_I2 variant names an object by id, an automation text by name (of any length); other types
// name nothing. The frame form searches the frame's backs and pages, the container form its tree.
CZVMLObj* GetObjectA(CFrameObj* frame, const Variant& v);
CZVMLObj* GetObjectA(CContainerObj* container, const Variant& v);

} // namespace ZVSUtil
