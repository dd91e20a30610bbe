// associations.h: which program the system associates with a kind of file. Our registry keeps the
// associations as the system's file-type keys: the default value of HKEY_CLASSES_ROOT\<.ext> names
// the file type, and the default value of HKEY_CLASSES_ROOT\<type>\shell\open\command is the command.
// A command is read as a path: '/' belongs to the program's path, and a switch starts only where a
// word begins with '-'.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The program of a command: a quoted path, or the text up to the first '%', '"' or word-starting
// '-', trailing blanks dropped. Empty when the command has no such end (or nothing before it), as
// the system's readers of these commands have always treated a command without its file argument.
std::string AssociationProgram(std::string_view command);

// The program our registry associates with the extension (with its dot, any case); empty when none.
std::string AssociatedProgram(std::string_view extension);

} // namespace platform
