#pragma once

#include "engine/core/TypeName.h"
#include "refdata/RefEnums.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace refdata {

// One parsed table row: column name to cell text.
using Row = std::map<std::string, std::string, std::less<>>;

// A whole decimal integer with optional sign and surrounding whitespace, or nothing (also when out of range).
std::optional<int> ParseDecimalInt(std::string_view text);

// Base of every reference record. The loader hands a record its row through LoadByLine; the record reads its
// columns with the getters, which log a data error naming the table, row and column and give a default.
class RefBase {
public:
    virtual ~RefBase() = default;

    // The key column's name.
    virtual std::string GetFirstKeyName() const { return "refbase"; }
    // Every record calls the base first, then reads its columns.
    virtual void LoadByLine(const Row& row, int lineNumber);
    // Forgets the row being converted; the loader calls it after each row.
    static void ClearData() { lineValue = nullptr; }

    // One value of a list cell: empty text gives T's default; otherwise the trimmed text as T, or nothing after
    // logging "ParseValue type:..., value:..., failed: ...". T is int, long long, float, bool, std::string or a
    // column enumeration.
    template <class T>
    static std::optional<T> ParseValue(std::string_view text);

    int line = 0;

protected:
    // The record class name the data errors show.
    virtual std::string_view ClassName() const { return "RefBase"; }

    int GetInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    bool GetBool(std::string_view key) const;
    std::string GetString(std::string_view key) const;
    template <ColumnEnum E>
    E GetEnum(std::string_view key) const
    {
        const std::string* cell = Cell(key);
        if (!cell || cell->empty())
            return E{};
        if (const auto value = ParseEnum<E>(*cell))
            return *value;
        LogCellError(key, *cell);
        return E{};
    }

    // The cell of column `key` as a list: items separated by `separator`, each read by ParseValue<T> (so
    // "1|2|3" gives 1, 2, 3 and an empty item T's default). An absent column logs the data error and an empty
    // cell is an empty list; an item that does not read is left out, logged by ParseValue and by the data
    // error naming the cell.
    template <class T>
    std::vector<T> GetList(std::string_view key, char separator = '|') const
    {
        std::vector<T> list;
        const std::string* cell = Cell(key);
        if (!cell || cell->empty())
            return list;
        bool failed = false;
        std::string_view rest = *cell;
        while (true) {
            const size_t end = rest.find(separator);
            if (const auto value = ParseValue<T>(rest.substr(0, end)))
                list.push_back(*value);
            else
                failed = true;
            if (end == std::string_view::npos)
                break;
            rest.remove_prefix(end + 1);
        }
        if (failed)
            LogCellError(key, *cell);
        return list;
    }

    // The row being converted; set by LoadByLine, cleared by ClearData.
    static inline const Row* lineValue = nullptr;

private:
    // The cell of column `key`; logs the data error and gives null when the column is absent.
    const std::string* Cell(std::string_view key) const;
    void LogCellError(std::string_view key, std::string_view cell) const;
    static void LogParseValueError(std::string_view type, std::string_view text, std::string_view reason);
    static std::string_view Trim(std::string_view text);
    static std::optional<float> ParseFloatValue(std::string_view text, std::string_view trimmed);
    static std::optional<long long> ParseInt64Value(std::string_view text, std::string_view trimmed);
};

template <class T>
std::optional<T> RefBase::ParseValue(std::string_view text)
{
    if (text.empty())
        return T{};
    const std::string_view trimmed = Trim(text);
    constexpr std::string_view type = engine::BareTypeName<T>();
    constexpr const char* BAD_FORMAT = "Input string was not in a correct format.";
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(trimmed);
    } else if constexpr (ColumnEnum<T>) {
        if (const auto value = ParseEnum<T>(trimmed))
            return *value;
        LogParseValueError(type, text, "Requested value '" + std::string(trimmed) + "' was not found.");
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (EqualsIgnoringCase(trimmed, "true"))
            return true;
        if (EqualsIgnoringCase(trimmed, "false"))
            return false;
        LogParseValueError(type, text, "String was not recognized as a valid Boolean.");
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, float>) {
        if (trimmed.empty() || trimmed == "0")
            return 0.0f;
        return ParseFloatValue(text, trimmed);
    } else if constexpr (std::is_same_v<T, int>) {
        if (const auto value = ParseDecimalInt(trimmed))
            return *value;
        LogParseValueError(type, text, BAD_FORMAT);
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, long long>) {
        return ParseInt64Value(text, trimmed);
    } else {
        static_assert(sizeof(T) == 0, "ParseValue reads int, long long, float, bool, text and column enumerations");
    }
}

}  // namespace refdata
