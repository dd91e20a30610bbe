// go_name.h: how the frame's Go command and the web window tell a typed internet address from a
// Go name of the service.
#pragma once

#include <string>

constexpr int kGoNameEmpty = -1;
constexpr int kGoName = 8212;
constexpr int kGoInternetAddress = 8213;

// kGoNameEmpty for an empty text, kGoInternetAddress when it looks like an internet address (a
// colon; two or more dots with no digit after the last; one dot before a top-level domain such as
// COM or NET in any case), kGoName otherwise.
int ClassifyGoName(const std::string& text);
