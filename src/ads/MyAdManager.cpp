#include "ads/MyAdManager.h"

#include "ads/LocalAdService.h"
#include "app/EnumNames.h"
#include "app/SoundCues.h"
#include "ui/TolvMsgTipWindow.h"

namespace ads {

namespace {
// Borrowed: nothing here deletes it, so a service must stay alive while installed. Setting null
// brings the local one back.
IAdService* installed = nullptr;
}

constexpr app::EnumName<AdType> AD_TYPE_NAMES[] = {
    {AdType::None, "None"},
    {AdType::Upgrade, "Upgrade"},
    {AdType::Coin, "Coin"},
    {AdType::Income, "Income"},
    {AdType::Boost, "Boost"},
};

std::string_view ToString(AdType type) { return app::NameOf(AD_TYPE_NAMES, type, ""); }

IAdService& MyAdManager::Service() { return installed ? *installed : LocalAdService::Instance(); }

void MyAdManager::SetService(IAdService* service) { installed = service; }

void MyAdManager::ShowRewardAD(AdType _adType, IAdService::Action doneCallBack, IAdService::Action failedCallBack)
{
    if (!Service().IsRewardReady())
        ui::TolvMsgTipWindow::ShowNoAdTip();
    // Passed on in every case: with nothing ready the service only notes it and grants nothing.
    // The reward's sound comes with the reward, whatever the caller does with it.
    auto rewarded = [done = std::move(doneCallBack)] {
        app::PlayCue(app::Cue::AdReward);
        if (done)
            done();
    };
    Service().ShowReward(ToString(_adType), std::move(rewarded), std::move(failedCallBack));
}

bool MyAdManager::IsRewardADReady() { return Service().IsRewardReady(); }
void MyAdManager::ShowInterstitialAD() { Service().ShowInterstitial(); }
void MyAdManager::ShowBannerAD() { Service().ShowBanner(); }
void MyAdManager::HideBannerAD() { Service().HideBanner(); }

}  // namespace ads
