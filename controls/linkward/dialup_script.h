// dialup_script.h: the dial script that dial-up networking runs after the modem connects: it waits
// for the access network's menu prompt, answers with the menu number, and gives the member's name
// and password at the login and password prompts. Written once into the script folder and left as
// it is afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The script's text for that menu prompt and menu number. Quotes, carets and backslashes in them
// are escaped, so that a profile text cannot end the script's string or add control characters.
std::string DialupScriptText(std::string_view menuPrompt, std::string_view menuNumber);

// Creates the script file when there is none (a file of that name in any letter case counts);
// false when it cannot be written.
bool WriteDialupScript(const std::filesystem::path& file, std::string_view menuPrompt,
                       std::string_view menuNumber);
