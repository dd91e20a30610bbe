// mci.cpp: the table of open devices and the commands carried out on it.
#include "platform/sound/mci.h"

#include "platform/sound/mci_command.h"
#include "platform/sound/midi_out.h"
#include "platform/text/cp949.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace platform {

namespace {

// Carries out parsed command strings on a table of open devices and passes the sound work to the
// current sink, which knows each device by its alias. mciSendString parses first, hands open and
// close to their own functions, and looks up the device itself for stop and play. A play with
// notify stores the callback window in the device; a timer then polls the sink until no device has
// a window waiting. Table, id counter and timer are shared without locks, so calls must stay on
// the user-interface thread.
struct Device {
    std::string alias;
    std::shared_ptr<const WaveSound> wave; // null for a sequencer
    MCIDEVICEID id = 0;
    HWND notify; // the window waiting for the end of the current play, if any
};

// Raised before use, so the first device gets 1 and 0 stays free to mean "no device". Closing does
// not lower it.
MCIDEVICEID g_LastDeviceID = 0;

// Posts the notice of the device's play (when one is awaited) and awaits no more.
void Notify(Device& device, WPARAM flags) {
    // Clearing the window after the post limits each awaited play to one notice, and lets callers
    // call this without asking whether one is due.
    if (device.notify != HWND()) {
        PostMessage(device.notify, MM_MCINOTIFY, flags, static_cast<LPARAM>(device.id));
        device.notify = HWND();
    }
}

std::vector<Device>& Devices() {
    static std::vector<Device> devices;
    return devices;
}

// Polls the plays awaited for their end while there are any.
void WatchPlays();

// The iterator is good only until the table changes: an open may move the devices, and a close
// erases them.
std::vector<Device>::iterator FindDevice(const std::string& alias) {
    auto& devices = Devices();
    return std::find_if(devices.begin(), devices.end(),
                        [&](const Device& device) { return EqualsNoCase(device.alias, alias); });
}

MCIERROR Open(const MciCommand& command) {
    // All checks come before the table or the sink is touched, so a failed open leaves nothing
    // behind.
    if (FindDevice(command.alias) != Devices().end()) {
        return MCIERR_DUPLICATE_ALIAS;
    }
    const auto file = FindSoundFile(command.device);
    if (!file) {
        return MCIERR_FILE_NOT_FOUND;
    }
    // Without an output a sequencer's play would end at once, and a caller that repeats the music
    // on each end would replay it silently for ever.
    if (command.type == MciDeviceType::Sequencer && midiOutGetNumDevs() == 0) {
        return MCIERR_SEQ_NOMIDIPRESENT;
    }
    std::shared_ptr<const WaveSound> wave;
    if (command.type == MciDeviceType::WaveAudio) {
        auto read = ReadWaveFile(file->string());
        if (!read) {
            return MCIERR_INVALID_FILE;
        }
        wave = std::make_shared<const WaveSound>(std::move(*read));
    }
    // The table keeps a share of the decoded sound, used later to check "from" against its length;
    // the sink gets the other.
    Devices().push_back({command.alias, wave, ++g_LastDeviceID, HWND()});
    CurrentSoundSink().OpenDevice(command.alias, command.type, file->string(), std::move(wave));
    return 0;
}

MCIERROR Close(const MciCommand& command) {
    auto& devices = Devices();
    // Tested before the lookup, so "all" is never taken as an alias here. With no device open it
    // still succeeds.
    if (EqualsNoCase(command.device, "all")) {
        for (Device& device : devices) {
            Notify(device, MCI_NOTIFY_ABORTED);
            CurrentSoundSink().CloseDevice(device.alias);
        }
        devices.clear();
        return 0;
    }
    const auto it = FindDevice(command.device);
    if (it == devices.end()) {
        return MCIERR_INVALID_DEVICE_NAME;
    }
    Notify(*it, MCI_NOTIFY_ABORTED);
    // erase destroys the device, so its name is copied for the sink call that follows.
    const std::string alias = it->alias;
    devices.erase(it);
    CurrentSoundSink().CloseDevice(alias);
    return 0;
}

void WatchPlays() {
    static QTimer* timer = nullptr;
    if (timer == nullptr) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setInterval(50);
        QObject::connect(timer, &QTimer::timeout, [] {
            bool awaited = false;
            for (Device& device : Devices()) {
                if (device.notify != HWND() && !CurrentSoundSink().IsDevicePlaying(device.alias)) {
                    Notify(device, MCI_NOTIFY_SUCCESSFUL);
                }
                // Read after Notify may have cleared the window, so a play that just ended no
                // longer keeps the timer going.
                awaited = awaited || device.notify != HWND();
            }
            if (!awaited) {
                timer->stop();
            }
        });
        // The application owns the timer and deletes it; forgetting the pointer makes a later
        // application get a new one.
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] { timer = nullptr; });
    }
    timer->start();
}

} // namespace

MCIDEVICEID mciGetDeviceID(std::string_view name) {
    const auto it = FindDevice(std::string(name));
    return it != Devices().end() ? it->id : 0;
}

MCIERROR mciSendString(std::string_view text, HWND callback) {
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
        Notify(*it, MCI_NOTIFY_ABORTED);
        CurrentSoundSink().StopDevice(it->alias);
        return 0;
    }
    // Checked before any notice or sink call, so a refused play leaves the current one running. In
    // a sound of 3000 ms, 3000 passes and 3001 is refused. A sequencer has no wave and skips the
    // test.
    if (command.from && it->wave && *command.from > it->wave->DurationMs()) {
        return MCIERR_OUTOFRANGE;
    }
    // A play without notify leaves an earlier awaited notice in place.
    if (command.notify) {
        Notify(*it, MCI_NOTIFY_SUPERSEDED);
    }
    CurrentSoundSink().PlayDevice(it->alias, command.from);
    // The polling timer needs an application; without one the sound plays but no notice is
    // awaited.
    if (command.notify && callback != HWND() && QCoreApplication::instance() != nullptr) {
        it->notify = callback;
        WatchPlays();
    }
    return 0;
}

} // namespace platform
