#pragma once

#include "app/Singleton.h"
#include "engine/core/SystemLanguage.h"

#include <string>
#include <utility>
#include <vector>

namespace extras {

// The starter language switch: one of 15 languages, stored under "CurLanguage" as the platform's identifier.
class LanguageMgr : public app::Singleton<LanguageMgr> {
public:
    LanguageMgr();
    // The stored language, else the device's (Chinese reads as simplified Chinese; a language outside the
    // table as English); stores it and sends LangChange.
    void Init();
    void Clear() {}
    engine::SystemLanguage CurLanguage() const { return current; }
    void SetCurLanguage(engine::SystemLanguage language);
    const std::vector<std::pair<engine::SystemLanguage, std::string>>& Languages() const { return languages; }
    bool IsSupported(engine::SystemLanguage language) const;

    static constexpr const char* CUR_LANGUAGE_KEY = "CurLanguage";

private:
    engine::SystemLanguage Supported(engine::SystemLanguage language) const;

    std::vector<std::pair<engine::SystemLanguage, std::string>> languages;
    engine::SystemLanguage current = engine::SystemLanguage::English;
};

}  // namespace extras
