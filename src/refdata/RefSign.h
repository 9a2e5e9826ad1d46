#pragma once

#include "refdata/RefBase.h"

#include <map>

namespace refdata {

// One day of table "sign", the starter daily sign-in (never loaded by the factory game).
class RefSign : public RefBase {
public:
    int Day = 0;
    ::refdata::RewardType RewardType = ::refdata::RewardType::Coin;
    int RewardNum = 0;

    static inline std::map<int, RefSign> cacheMap;
    // The record with that key, or null after logging "error RefSign key:" and the key.
    static const RefSign* GetRef(int key);

    std::string GetFirstKeyName() const override { return "Day"; }
    void LoadByLine(const Row& row, int lineNumber) override;

protected:
    std::string_view ClassName() const override { return "RefSign"; }
};

}  // namespace refdata
