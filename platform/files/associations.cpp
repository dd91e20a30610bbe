// associations.cpp: reading file associations from our registry's classes root.
#include "platform/files/associations.h"

#include "platform/registry/registry.h"

#include <cctype>
#include <optional>

namespace platform {
namespace {

// Looks up which program opens a kind of file by following two registry default values.
// AssociatedProgram reads the extension's key to get a type name, then that type's open command,
// and AssociationProgram cuts the program out of the command text. A missing key, a value of
// another type than REG_SZ or a command that cannot be cut ends the chain with an empty result.
std::optional<std::string> DefaultValue(const std::string& subKey) {
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CLASSES_ROOT, subKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    DWORD type = 0;
    DWORD size = 0;
    std::optional<std::string> value;
    if (RegQueryValueEx(key, nullptr, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ) {
        std::string text(size, '\0');
        if (RegQueryValueEx(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(text.data()), &size) ==
            ERROR_SUCCESS) {
            text.resize(size);
            value = text.substr(0, text.find('\0'));
        }
    }
    RegCloseKey(key);
    return value;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

// An unquoted "/opt/my-app/run -o %1" passes the '-' in "my-app", because 'y' comes before it,
// stops at the '-' after the blank, and yields "/opt/my-app/run".
std::string AssociationProgram(std::string_view command) {
    command = command.substr(0, command.find('\0'));
    std::size_t start = 0;
    while (start < command.size() && IsBlank(command[start])) {
        ++start;
    }
    if (start < command.size() && command[start] == '"') {
        const std::size_t close = command.find('"', start + 1);
        if (close == std::string_view::npos) {
            return {};
        }
        return std::string(command.substr(start + 1, close - start - 1));
    }
    std::size_t end = start;
    for (; end < command.size(); ++end) {
        const char c = command[end];
        if (c == '%' || c == '"' || (c == '-' && end > start && IsBlank(command[end - 1]))) {
            break;
        }
    }
    if (end == command.size()) {
        return {};
    }
    while (end > start && IsBlank(command[end - 1])) {
        --end;
    }
    return std::string(command.substr(start, end - start));
}

std::string AssociatedProgram(std::string_view extension) {
    // A backslash would make the extension address a nested key, so it is refused here, and so is
    // a lone ".".
    if (extension.size() < 2 || extension.front() != '.' || extension.find('\\') != std::string_view::npos) {
        return {};
    }
    const auto type = DefaultValue(std::string(extension));
    // The type name becomes part of a key path below, so it has to be a single key name as well.
    if (!type || type->empty() || type->find('\\') != std::string::npos) {
        return {};
    }
    const auto command = DefaultValue(*type + "\\shell\\open\\command");
    return command ? AssociationProgram(*command) : std::string();
}

} // namespace platform
