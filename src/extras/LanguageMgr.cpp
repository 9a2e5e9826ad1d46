/*
 * Keeps the current language within a fixed table built by the constructor. A language that is
 * stored, read from the device or set by a caller takes the same path: it is mapped to a table
 * entry, made current for the game's texts, saved and then announced.
 */
#include "extras/LanguageMgr.h"

#include "app/LocalSave.h"
#include "app/Send.h"
#include "app/ToolMgr.h"
#include "refdata/CurrentLanguage.h"

namespace extras {

using engine::SystemLanguage;

LanguageMgr::LanguageMgr()
{
    // The switch's order; each is shown by its own name.
    for (const SystemLanguage language :
         {SystemLanguage::English, SystemLanguage::ChineseSimplified, SystemLanguage::ChineseTraditional,
          SystemLanguage::French, SystemLanguage::German, SystemLanguage::Indonesian, SystemLanguage::Italian,
          SystemLanguage::Japanese, SystemLanguage::Korean, SystemLanguage::Portuguese, SystemLanguage::Russian,
          SystemLanguage::Spanish, SystemLanguage::Thai, SystemLanguage::Turkish, SystemLanguage::Vietnamese})
        languages.emplace_back(language, app::ToolMgr::GetLangDesc(language));
}

bool LanguageMgr::IsSupported(SystemLanguage language) const
{
    for (const auto& entry : languages)
        if (entry.first == language)
            return true;
    return false;
}

SystemLanguage LanguageMgr::Supported(SystemLanguage language) const
{
    // Plain Chinese is not in the table, so without this case it would fall through to English.
    if (language == SystemLanguage::Chinese)
        return SystemLanguage::ChineseSimplified;
    return IsSupported(language) ? language : SystemLanguage::English;
}

void LanguageMgr::Init()
{
    // The device is asked only while nothing is stored. SetCurLanguage saves its result, so later
    // starts keep that language even if the device's changes. A stored number that matches no
    // table entry ends up as English.
    const SystemLanguage stored = app::LocalSave::HasKey(CUR_LANGUAGE_KEY)
                                      ? static_cast<SystemLanguage>(app::LocalSave::GetInt(CUR_LANGUAGE_KEY, 10))
                                      : engine::DeviceLanguage();
    SetCurLanguage(stored);
}

void LanguageMgr::SetCurLanguage(SystemLanguage language)
{
    current = Supported(language);
    refdata::SetCurrentLanguage(current);   // before the announcement: labels re-read their texts on it
    app::LocalSave::SetInt(CUR_LANGUAGE_KEY, static_cast<int>(current));
    app::Send::SendMsg(app::SendType::LangChange);
}

}  // namespace extras
