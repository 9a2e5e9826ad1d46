#pragma once

#include "refdata/RefBase.h"

#include <map>
#include <string>

namespace refdata {

// One money suffix of table "units": UnitsID 0 is the suffix for thousands, 1 for millions, and so on.
class RefUnits : public RefBase {
public:
    int UnitsID = 0;
    std::string Part;

    static inline std::map<int, RefUnits> cacheMap;
    // The record with that key, or null after logging "error RefUnits key:" and the key.
    static const RefUnits* GetRef(int key);

    std::string GetFirstKeyName() const override { return "UnitsID"; }
    void LoadByLine(const Row& row, int lineNumber) override;

protected:
    std::string_view ClassName() const override { return "RefUnits"; }
};

}  // namespace refdata
