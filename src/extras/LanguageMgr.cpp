/*
 * Holds the current language and the table of those on offer. Both the start-up choice and later
 * switches go through SetCurLanguage, which maps the request to a table entry, hands it to the
 * reference data, saves it and then announces the change.
 */
#include "extras/LanguageMgr.h"

#include "app/LocalSave.h"
#include "app/Send.h"
#include "refdata/CurrentLanguage.h"

namespace extras {

using engine::SystemLanguage;

// Each name is written in its own language. IsSupported searches this table, so an entry added
// here also becomes selectable.
LanguageMgr::LanguageMgr()
    : languages{{SystemLanguage::English, "English"},
                {SystemLanguage::ChineseSimplified, "简体中文"},
                {SystemLanguage::ChineseTraditional, "繁體中文"},
                {SystemLanguage::French, "Français"},
                {SystemLanguage::German, "Deutsch"},
                {SystemLanguage::Indonesian, "Bahasa Indonesia"},
                {SystemLanguage::Italian, "Italiano"},
                {SystemLanguage::Japanese, "日本語"},
                {SystemLanguage::Korean, "한국어"},
                {SystemLanguage::Portuguese, "Português"},
                {SystemLanguage::Russian, "Русский"},
                {SystemLanguage::Spanish, "Español"},
                {SystemLanguage::Thai, "ไทย"},
                {SystemLanguage::Turkish, "Türkçe"},
                {SystemLanguage::Vietnamese, "Tiếng Việt"}}
{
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
    // The general Chinese value has no table entry and would otherwise fall through to English.
    if (language == SystemLanguage::Chinese)
        return SystemLanguage::ChineseSimplified;
    return IsSupported(language) ? language : SystemLanguage::English;
}

void LanguageMgr::Init()
{
    const SystemLanguage stored = app::LocalSave::HasKey(CUR_LANGUAGE_KEY)
                                      ? static_cast<SystemLanguage>(app::LocalSave::GetInt(CUR_LANGUAGE_KEY, 10))
                                      : engine::DeviceLanguage();
    // Going through the setter also saves a language taken from the device, so the next start
    // finds the key and no longer asks the device.
    SetCurLanguage(stored);
}

void LanguageMgr::SetCurLanguage(SystemLanguage language)
{
    current = Supported(language);
    refdata::SetCurrentLanguage(current);   // before the announcement: labels re-read their texts on it
    // The mapped value is saved, not the argument: a request outside the table is stored as
    // English.
    app::LocalSave::SetInt(CUR_LANGUAGE_KEY, static_cast<int>(current));
    app::Send::SendMsg(app::SendType::LangChange);
}

}  // namespace extras
