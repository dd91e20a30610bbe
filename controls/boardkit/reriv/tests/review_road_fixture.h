// review_road_fixture.h: the Go-record review opened in the real client from its menu node, with the
// test host's one board picked and its games listed.
#pragma once

#include "controls/boardkit/tests/hosted_road_fixture.h"

#include "controls/boardkit/reriv/rerivreviewctrl.h"
#include "listwnd/headercombobox.h"
#include "listwnd/sortlistctrl.h"
#include "veskutil/menuitem.h"

class ReviewRoadFixture : public HostedRoadTest {
protected:
    // The menu script asks for the boards; picking the one board lists its `games` games.
    void OpenReview(linktest::TestHost& host, int games, CRerivReviewCtrl** shown) {
        node_.m_strType = "L";
        node_.m_strPage = "TOP.REVIEW";
        node_.m_strScript = "BADUKREVIEW.LST";
        ASSERT_TRUE(StartService(node_, 1)) << host.Diagnostics();
        ASSERT_TRUE(PumpUntil([&] { return ShownControl<CRerivReviewCtrl>() != nullptr; }, 20000))
            << Finish(host);
        CRerivReviewCtrl* review = ShownControl<CRerivReviewCtrl>();
        ASSERT_TRUE(PumpUntil(
            [&] { return review->BoardSelector() && review->BoardSelector()->count() == 1; }, 20000))
            << Finish(host);
        review->BoardSelector()->hidePopup();
        review->BoardSelector()->setCurrentIndex(0);
        emit review->BoardSelector()->activated(0);
        ASSERT_TRUE(PumpUntil(
            [&] { return !review->IsBusy() && review->ReportList()->GetItemCount() == games; }, 20000))
            << Finish(host);
        *shown = review;
    }

    // The client keeps the started node as its current item for the whole service.
    CMenuItem node_;
};
