// service_choice_fuzz.cpp: the service-window library's choice of a service and its version rules,
// fed arbitrary request types, pages, scripts and version texts (node texts come from the host).
#include "libs/panehost/service_choice.h"
#include "libs/panehost/service_table.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const int type = data[0] % 10;
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto split = rest.find('\n');
    const std::string page = split == std::string::npos ? std::string() : rest.substr(0, split);
    const std::string script = split == std::string::npos ? rest : rest.substr(split + 1);
    const panehost::ServiceChoice choice = panehost::ChooseService(type, page, script);
    (void)choice;
    (void)panehost::VersionPasses(page, script);
    bool warn = false;
    (void)panehost::BrowserBuild(script, &warn);
    (void)panehost::ThirdVersionNumber(script);
    return 0;
}
