/*
 * Turns locale text such as "de_AT.UTF-8" into a language and picks the one to report for the
 * device. A query returns the shared override when one is set; otherwise it passes environment
 * variables one by one through the locale lookup and takes the first that is recognised. Nothing
 * is cached, so a query reflects the override and environment of that moment.
 */
#include "engine/core/SystemLanguage.h"

#include <cstdlib>
#include <string>

namespace engine {

SystemLanguage LanguageFromLocale(std::string_view locale)
{
    struct Entry { const char* code; SystemLanguage language; };
    static constexpr Entry table[] = {
        {"af", SystemLanguage::Afrikaans}, {"ar", SystemLanguage::Arabic}, {"eu", SystemLanguage::Basque},
        {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian}, {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech}, {"da", SystemLanguage::Danish}, {"nl", SystemLanguage::Dutch},
        {"en", SystemLanguage::English}, {"et", SystemLanguage::Estonian}, {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish}, {"fr", SystemLanguage::French}, {"de", SystemLanguage::German},
        {"el", SystemLanguage::Greek}, {"he", SystemLanguage::Hebrew}, {"hu", SystemLanguage::Hungarian},
        {"is", SystemLanguage::Icelandic}, {"id", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean}, {"lv", SystemLanguage::Latvian},
        {"lt", SystemLanguage::Lithuanian}, {"nb", SystemLanguage::Norwegian}, {"no", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish}, {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
        {"ru", SystemLanguage::Russian}, {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
        {"sl", SystemLanguage::Slovenian}, {"es", SystemLanguage::Spanish}, {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai}, {"tr", SystemLanguage::Turkish}, {"uk", SystemLanguage::Ukrainian},
        {"vi", SystemLanguage::Vietnamese},
    };
    if (locale.size() < 2)
        return SystemLanguage::Unknown;
    // Two characters decide and case matters: "pt_BR" and "pt" both give Portuguese, "PT" gives
    // Unknown.
    const std::string code(locale.substr(0, 2));
    // Chinese stays out of the table because two letters cannot settle it: "zh_TW" or "zh-Hant"
    // gives ChineseTraditional, "zh" or "zh_CN" Chinese.
    if (code == "zh") {
        const bool traditional = locale.find("TW") != std::string_view::npos || locale.find("HK") != std::string_view::npos ||
                                 locale.find("Hant") != std::string_view::npos;
        return traditional ? SystemLanguage::ChineseTraditional : SystemLanguage::Chinese;
    }
    for (const Entry& e : table)
        if (code == e.code)
            return e.language;
    return SystemLanguage::Unknown;
}

namespace {
std::optional<SystemLanguage> overridden;
}

// An empty optional brings the environment lookup back; a held Unknown is still returned as it is.
void OverrideDeviceLanguage(std::optional<SystemLanguage> language) { overridden = language; }

SystemLanguage DeviceLanguage()
{
    if (overridden)
        return *overridden;
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (!value || !*value)
            continue;
        const SystemLanguage l = LanguageFromLocale(value);
        // An unrecognised value does not end the search: with LC_ALL "C", too short to match, and
        // LANG "fr_FR", the result is French.
        if (l != SystemLanguage::Unknown)
            return l;
    }
    return SystemLanguage::Unknown;
}

}  // namespace engine
