// mci.cpp: the table of open devices and the commands carried out on it.
#include "platform/sound/mci.h"

#include "platform/sound/mci_command.h"
#include "platform/text/cp949.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace platform {

namespace {

struct Device {
    std::string alias;
    std::shared_ptr<const WaveSound> wave; // null for a sequencer
};

std::vector<Device>& Devices() {
    static std::vector<Device> devices;
    return devices;
}

std::vector<Device>::iterator FindDevice(const std::string& alias) {
    auto& devices = Devices();
    return std::find_if(devices.begin(), devices.end(),
                        [&](const Device& device) { return EqualsNoCase(device.alias, alias); });
}

MCIERROR Open(const MciCommand& command) {
    if (FindDevice(command.alias) != Devices().end()) {
        return MCIERR_DUPLICATE_ALIAS;
    }
    const auto file = FindSoundFile(command.device);
    if (!file) {
        return MCIERR_FILE_NOT_FOUND;
    }
    std::shared_ptr<const WaveSound> wave;
    if (command.type == MciDeviceType::WaveAudio) {
        auto read = ReadWaveFile(file->string());
        if (!read) {
            return MCIERR_INVALID_FILE;
        }
        wave = std::make_shared<const WaveSound>(std::move(*read));
    }
    Devices().push_back({command.alias, wave});
    CurrentSoundSink().OpenDevice(command.alias, command.type, file->string(), std::move(wave));
    return 0;
}

MCIERROR Close(const MciCommand& command) {
    auto& devices = Devices();
    if (EqualsNoCase(command.device, "all")) {
        for (const Device& device : devices) {
            CurrentSoundSink().CloseDevice(device.alias);
        }
        devices.clear();
        return 0;
    }
    const auto it = FindDevice(command.device);
    if (it == devices.end()) {
        return MCIERR_INVALID_DEVICE_NAME;
    }
    const std::string alias = it->alias;
    devices.erase(it);
    CurrentSoundSink().CloseDevice(alias);
    return 0;
}

} // namespace

MCIERROR mciSendString(std::string_view text) {
    auto parsed = ParseMciCommand(text);
    if (const auto* error = std::get_if<MCIERROR>(&parsed)) {
        return *error;
    }
    const MciCommand& command = std::get<MciCommand>(parsed);
    if (command.verb == MciVerb::Open) {
        return Open(command);
    }
    if (command.verb == MciVerb::Close) {
        return Close(command);
    }
    const auto it = FindDevice(command.device);
    if (it == Devices().end()) {
        return MCIERR_INVALID_DEVICE_NAME;
    }
    if (command.verb == MciVerb::Stop) {
        CurrentSoundSink().StopDevice(it->alias);
        return 0;
    }
    if (command.from && it->wave && *command.from > it->wave->DurationMs()) {
        return MCIERR_OUTOFRANGE;
    }
    CurrentSoundSink().PlayDevice(it->alias, command.from);
    return 0;
}

} // namespace platform
