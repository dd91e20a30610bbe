// contract_test.cpp: the host's event sinks hold, for each control id, exactly the event ids the
// service-control contract accepts from it.
#include "client/session/event_sinks.h"
#include "libs/panehost/service_contract.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(ServiceContract, TheSinksHoldExactlyTheAcceptedEvents) {
    // No event takes twenty arguments: a held id answers with the count error and runs nothing.
    std::vector<Variant> tooMany(20);
    for (UINT controlId : {kServiceControlId, kNavigatorControlId, kMemoControlId, kAdvertControlId,
                           kViewerControlId, kDriverControlId, 32915u}) {
        for (DISPID id = -600; id <= 1100; ++id) {
            const bool held = DispatchViewEvent(controlId, id, tooMany) != DISP_E_MEMBERNOTFOUND ||
                              DispatchBarEvent(controlId, id, tooMany) != DISP_E_MEMBERNOTFOUND;
            EXPECT_EQ(held, SinkAccepts(controlId, id)) << controlId << " / " << id;
        }
    }
}

} // namespace
