// buddy_notifier.h: CBuddyNotifier, the messenger window's greeting of a buddy who connects: the
// balloon banner for his display name (buttons "메모" and "1:1 대화" when the window is hidden or
// shows its ID list), kept in one of 20 notifier slots while it runs so that he gets no second
// banner meanwhile and his leave report closes it; the answer brings the window up with his tab or
// his ID as recipient, or asks him for a talk. A name the banner cannot spell gets the plain connect
// note. The window owns it; its end cancels every banner that runs.
#pragma once

#include <array>
#include <string>

class CBalloonBanner;
class CMessengerDlg;

class CBuddyNotifier {
public:
    static constexpr int kSlots = 20;

    explicit CBuddyNotifier(CMessengerDlg& window);
    ~CBuddyNotifier();
    CBuddyNotifier(const CBuddyNotifier&) = delete;
    CBuddyNotifier& operator=(const CBuddyNotifier&) = delete;

    // The connect report: runs the banner until it is answered (or the window goes).
    void OnOnline(const std::string& name);
    // The leave report: his banners close as confirmed.
    void CloseBannersOf(const std::string& name);
    // The banner that runs for the name, or null.
    CBalloonBanner* BannerOf(const std::string& name) const;

private:
    struct Slot {
        bool used = false;
        std::string id;
        CBalloonBanner* banner = nullptr;
    };

    void Answer(int result, const std::string& name);

    CMessengerDlg& m_window;
    std::array<Slot, kSlots> m_slots;
};
