#include "ads/startup/orveclocal.h"

#include "ads/sdk/orvex_ads.h"

Orveclocal::~Orveclocal() {
    if (Orveclocal_ins == this) Orveclocal_ins = nullptr;
}

void Orveclocal::NetworkCallFailure(std::string /*errorMsg*/) {
    ZebAdSdk::OrvexAds::init(std::nullopt);
}

void Orveclocal::NetworkCallSuccess(std::string data) {
    ZebAdSdk::OrvexAds::init(data);
}
