#pragma once

#include "refdata/RefBase.h"

#include <map>
#include <string>

namespace refdata {

// One item of table "shop", read by the starter shop.
class RefShop : public RefBase {
public:
    int ItemId = 0;
    ::refdata::UnLockType UnLockType = ::refdata::UnLockType::None;
    int Param = 0;
    std::string Desc;

    static inline std::map<int, RefShop> cacheMap;
    // The record with that key, or null after logging "error RefShop key:" and the key.
    static const RefShop* GetRef(int key);

    std::string GetFirstKeyName() const override { return "ItemId"; }
    void LoadByLine(const Row& row, int lineNumber) override;

protected:
    std::string_view ClassName() const override { return "RefShop"; }
};

}  // namespace refdata
