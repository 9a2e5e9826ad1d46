#pragma once

#include "ads/AdType.h"
#include "ads/IAdService.h"

namespace ads {

// The game's facade over the advertisement service. With no rewarded advertisement ready the player sees
// "No Ad Ready!", and the request still goes to the service, which then grants nothing.
class MyAdManager {
public:
    static void ShowRewardAD(AdType _adType, IAdService::Action doneCallBack, IAdService::Action failedCallBack);
    static bool IsRewardADReady();
    static void ShowInterstitialAD();
    static void ShowBannerAD();
    static void HideBannerAD();

    // The service behind the facade (the built-in local one unless another is installed).
    static IAdService& Service();
    static void SetService(IAdService* service);
};

}  // namespace ads
