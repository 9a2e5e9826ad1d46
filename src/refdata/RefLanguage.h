#pragma once

#include "app/BroadcastCallBack.h"
#include "engine/core/SystemLanguage.h"
#include "refdata/RefBase.h"

#include <map>
#include <string>
#include <string_view>

namespace refdata {

// One text of table "language": the English text is the key, one column per other language. The factory
// game never loads this table, so every text passed through GetValue comes back unchanged.
class RefLanguage : public RefBase {
public:
    std::string Key;
    std::string CN, DE, ES, FR, ID, IT, JA, KO, PT, RU, TH, TR, VI, ZH_TW;

    static inline std::map<std::string, RefLanguage, std::less<>> cacheMap;

    // The text of `_key` in the current language (see CurrentLanguage.h), with each backslash-n turned into a
    // line break; `_key` itself when it has no record or the record's text is empty. `isFormat` changes nothing.
    static std::string GetValue(std::string_view _key, bool isFormat = false);
    // GetValue with "{0}", "{1}", ... replaced by `_obj`.
    static std::string GetValueParam(std::string_view _key, app::Payload _obj);

    std::string GetFirstKeyName() const override { return "Key"; }
    void LoadByLine(const Row& row, int lineNumber) override;

protected:
    std::string_view ClassName() const override { return "RefLanguage"; }

private:
    const std::string& TextFor(engine::SystemLanguage language) const;
};

}  // namespace refdata
