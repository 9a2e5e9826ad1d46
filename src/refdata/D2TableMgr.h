#pragma once

#include "app/LocalAssetMgr.h"
#include "app/Singleton.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "refdata/RefBase.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace refdata {

// A parsed table: rows keyed by their first cell, in line order.
struct ParsedTable {
    std::vector<std::pair<std::string, Row>> rows;

    size_t Count() const { return rows.size(); }
    const Row* Find(std::string_view firstCell) const;
};

// The table name of record type R: its class name without "Ref", in lower case ("RefUnits" -> "units").
template <class R>
std::string TableName()
{
    std::string name(engine::BareTypeName<R>().substr(3));
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return name;
}

// Empties a record type's static map when the singletons are reset, so every test starts with no tables.
template <class R>
struct CacheReset {
    static void Ensure()
    {
        if (registered)
            return;
        registered = true;
        app::SingletonRegistry::Add([] {
            R::cacheMap.clear();
            registered = false;
        });
    }
    static inline bool registered = false;
};

// Parses tab-separated table texts and converts their rows into records.
//
// Lines are split at line feeds and empty ones dropped before numbering (from 1). Line `fieldLine` names the
// columns; lines from `contentLine` on are rows, except lines that are blank after trimming. A row's cells
// are trimmed; missing cells read as empty text and extra cells are ignored. A one-cell line in a table of
// several columns, and a row whose first cell repeats an earlier one, are logged and skipped.
class D2TableMgr {
public:
    // An empty table when `asset` is null.
    static ParsedTable LoadTable(const app::TextAsset* asset, int fieldLine, int contentLine);
    static ParsedTable LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                       int contentLine);

    // Converts every row into a record of the map's type, numbering them from 3, and logs the end line.
    template <class Map>
    static bool LoadByTable(Map& cacheMap, const ParsedTable& table)
    {
        int n = 3;
        for (const auto& entry : table.rows)
            LoadGenericLineBySelf(cacheMap, entry.second, n++);
        engine::LogInfo("LoadTable:<" + TableName<typename Map::mapped_type>() + "> end !!! cnt:" +
                        std::to_string(cacheMap.size()));
        return true;
    }

    // One row into one record, stored under its key; a later record with the same key replaces the earlier.
    template <class Map>
    static void LoadGenericLineBySelf(Map& cacheMap, const Row& row, int line)
    {
        using R = typename Map::mapped_type;
        R record;
        const auto cell = row.find(record.GetFirstKeyName());
        auto key = KeyOf<typename Map::key_type>(cell == row.end() ? nullptr : &cell->second);
        record.LoadByLine(row, line);
        RefBase::ClearData();
        if (&cacheMap == &R::cacheMap)
            CacheReset<R>::Ensure();
        cacheMap.insert_or_assign(std::move(key), std::move(record));
    }

private:
    template <class K>
    static K KeyOf(const std::string* text)
    {
        if constexpr (std::is_same_v<K, std::string>) {
            return text ? *text : std::string();
        } else if constexpr (ColumnEnum<K>) {
            return text ? ParseEnum<K>(*text).value_or(K{}) : K{};
        } else {
            static_assert(std::is_same_v<K, int>, "table keys are int, text or a column enumeration");
            return text ? ParseDecimalInt(*text).value_or(0) : 0;
        }
    }
};

}  // namespace refdata
