// The soak helper catches an adapter that trusts doubled and late callbacks,
// and passes one that does not.
#include "tests/support/ad_soak.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/event_log.h"

namespace {

using namespace platform::ads;
using host::ads::Network;

// An AdMob interstitial adapter in a few lines: one ad object at a time, the
// next one requested as soon as one is shown. The careful one keeps at most
// one load going, hears only the object it holds now, and drops its ready
// flag with the object; the careless one does none of that.
class TinyAdapter {
  public:
    TinyAdapter(AdmobClient& client, bool careful) : client_(client), careful_(careful) {}

    void request() {
        if (careful_ && ad_) return;  // loading or loaded already
        if (careful_) ready_ = false;
        ad_ = client_.create_interstitial("soak");
        const int mine = ++serial_;
        AdListener l;
        l.loaded = [this, mine] {
            if (!careful_ || mine == serial_) ready_ = true;
        };
        l.failed = [this, mine](const std::string&) {
            if (mine == serial_) ad_.reset();
        };
        ad_->set_listener(l);
        ad_->load({});
    }
    bool ready() const { return ready_; }
    void show() {
        ad_->show({});
        ready_ = false;
        ad_.reset();  // the shown object goes at once, and the next is asked for
        request();
    }

  private:
    AdmobClient& client_;
    bool careful_;
    std::unique_ptr<AdmobInterstitial> ad_;
    int serial_ = 0;
    bool ready_ = false;
};

testkit::SoakSubject subject_of(TinyAdapter& adapter) {
    testkit::SoakSubject subject;
    subject.request = [&] { adapter.request(); };
    subject.ready = [&] { return adapter.ready(); };
    subject.show = [&] { adapter.show(); };
    return subject;
}

TEST(AdSoak, TenThousandShowsWithEveryCallbackDoubledShowEachAdOnce) {
    engine::EventLog log;
    host::ads::SimulatedAdNetworks ads(&log, host::ads::AdProfile::empty(), 5);
    TinyAdapter adapter(*ads.clients().admob, true);
    auto report =
        testkit::run_ad_soak(ads, Network::Admob, AdFormat::Interstitial, subject_of(adapter));
    EXPECT_TRUE(report.passed()) << report.fault;
    EXPECT_EQ(report.shows, 10000);
    EXPECT_EQ(report.refused_shows, 0);
}

TEST(AdSoak, AnAdapterWhoseReadyFlagOutlivesItsAdIsCaught) {
    engine::EventLog log;
    host::ads::SimulatedAdNetworks ads(&log, host::ads::AdProfile::empty(), 5);
    TinyAdapter adapter(*ads.clients().admob, false);
    auto report = testkit::run_ad_soak(ads, Network::Admob, AdFormat::Interstitial,
                                       subject_of(adapter), {100, 30});
    EXPECT_FALSE(report.passed());
    EXPECT_NE(report.fault.find("not loaded"), std::string::npos) << report.fault;
}

TEST(AdSoak, ARewardPaidForEveryDoubledRewardCallbackIsCaught) {
    engine::EventLog log;
    host::ads::SimulatedAdNetworks ads(&log, host::ads::AdProfile::empty(), 5);
    AdmobRewardedVideo& video = ads.clients().admob->rewarded_video();
    long paid = 0;
    AdListener l;
    l.rewarded = [&] { ++paid; };
    video.set_listener(l);
    testkit::SoakSubject subject;
    subject.request = [&] { video.load({}, "soak-video"); };
    subject.ready = [&] { return video.is_loaded(); };
    subject.show = [&] { video.show({}); };
    subject.rewards_paid = [&] { return paid; };
    auto report = testkit::run_ad_soak(ads, Network::Admob, AdFormat::Rewarded, subject, {100, 30});
    EXPECT_FALSE(report.passed());
    EXPECT_NE(report.fault.find("1 rewards given, 2 paid"), std::string::npos) << report.fault;
}

}  // namespace
