/*
 * Finds a text by key and picks the column of the current language. GetValue looks the record up
 * in cacheMap, lets TextFor choose the field and expands line breaks; GetValueParam then fills in
 * the placeholders. A failed lookup returns the key, so callers get readable text even while the
 * map is empty.
 */
#include "refdata/RefLanguage.h"

#include "app/TextFormat.h"
#include "refdata/CurrentLanguage.h"

namespace refdata {

using engine::SystemLanguage;

std::string RefLanguage::GetValue(std::string_view _key, bool /*isFormat*/)
{
    if (_key.empty())
        return {};
    const auto it = cacheMap.find(_key);
    if (it == cacheMap.end())
        return std::string(_key);
    const std::string& raw = it->second.TextFor(CurrentLanguage());
    std::string text;
    text.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        // The length check lets a lone backslash at the end be copied as it is. Text of the four
        // characters a, backslash, n, b becomes three: a, line break, b.
        if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += raw[i];
        }
    }
    return text.empty() ? std::string(_key) : text;
}

std::string RefLanguage::GetValueParam(std::string_view _key, app::Payload _obj)
{
    // Values go in after the line breaks are expanded, so a backslash-n inside a value is not
    // converted by GetValue. A key without a record serves as the format itself.
    return app::FormatWithValues(GetValue(_key), _obj);
}

const std::string& RefLanguage::TextFor(SystemLanguage language) const
{
    switch (language) {
    case SystemLanguage::French: return FR;
    case SystemLanguage::German: return DE;
    case SystemLanguage::Indonesian: return ID;
    case SystemLanguage::Italian: return IT;
    case SystemLanguage::Japanese: return JA;
    case SystemLanguage::Korean: return KO;
    case SystemLanguage::Portuguese: return PT;
    case SystemLanguage::Russian: return RU;
    case SystemLanguage::Spanish: return ES;
    case SystemLanguage::Thai: return TH;
    case SystemLanguage::Turkish: return TR;
    case SystemLanguage::Vietnamese: return VI;
    case SystemLanguage::ChineseSimplified: return CN;
    case SystemLanguage::ChineseTraditional: return ZH_TW;
    // English and languages without a column use the key, which is the English text.
    default: return Key;
    }
}

void RefLanguage::LoadByLine(const Row& row, int lineNumber)
{
    // Must come first: it sets the row that GetString reads.
    RefBase::LoadByLine(row, lineNumber);
    Key = GetString("Key");
    CN = GetString("CN");
    DE = GetString("DE");
    ES = GetString("ES");
    FR = GetString("FR");
    ID = GetString("ID");
    IT = GetString("IT");
    JA = GetString("JA");
    KO = GetString("KO");
    PT = GetString("PT");
    RU = GetString("RU");
    TH = GetString("TH");
    TR = GetString("TR");
    VI = GetString("VI");
    ZH_TW = GetString("ZH_TW");
}

}  // namespace refdata
