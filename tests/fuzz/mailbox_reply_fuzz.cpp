// mailbox_reply_fuzz.cpp: the mail control's mailbox conversation fed host replies: headers, rows
// and packed rows, 'K' and 'P' records, AD records and banner notices, in random pieces with random
// sub-codes, through the dispatcher over a fake host; and the packed-row and banner-notice readers
// on their own.
#include "controls/postly/mailbox_protocol.h"
#include "controls/postly/tests/fake_mail_host.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr char kLetters[] = {'6', '7', 'K', 'L', 'P', 'b', 'M', 'O', 'Z'};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    postly::test::FakeMailHost host;
    postly::CMailboxProtocol protocol(host, host);
    protocol.SetMode(data && size > 0 && (data[0] & 1) ? 6 : 5);
    std::size_t at = size > 0 ? 1 : 0;
    while (at + 2 <= size) {
        const std::uint8_t control = data[at];
        const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
        const std::string_view piece(reinterpret_cast<const char*>(data + at + 2), length);
        at += 2 + length;
        host.ring.append(piece);
        host.subCode = (control & 0x80) ? 'E' : 'G';
        host.answer = (control & 0x40) ? 6 : 7;
        switch ((control >> 4) & 3) {
        case 0:
            protocol.OnSvcData(static_cast<WPARAM>(kLetters[control % sizeof kLetters]), 0);
            break;
        case 1:
            protocol.RequestListHeader(1, postly::kKindHeader);
            protocol.OnSvcData('L', 0);
            break;
        case 2:
            protocol.Marks().Toggle(control & 7);
            protocol.SelectTab(control % 3);
            break;
        default: {
            std::vector<int> widths;
            for (std::size_t i = 0; i < (control & 7u); ++i) {
                widths.push_back(
                    static_cast<int>(i < piece.size() ? static_cast<unsigned char>(piece[i]) : 0) - 8);
            }
            (void)postly::RebuildRow(postly::SplitFields(piece), widths);
            (void)postly::ParseBannerNotice(piece, "/fuzz/IMAGEON");
            protocol.CloseMailbox();
            break;
        }
        }
        // The host's ring stays bounded when the protocol leaves bytes behind.
        if (host.ring.size() > 65536) {
            host.ring.clear();
        }
    }
    return 0;
}
