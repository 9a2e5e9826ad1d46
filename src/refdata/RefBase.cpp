/*
 * Reads the text cells of one table row as typed values and logs cells it cannot use. LoadByLine
 * keeps a static pointer to the row, shared by all records, and the getters look their columns up
 * through it until ClearData drops it. The ParseValue helpers work on text passed in instead, so
 * they need no current row.
 */
#include "refdata/RefBase.h"

#include "app/Util.h"
#include "engine/core/Log.h"

#include <charconv>
#include <cmath>

namespace refdata {

namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Trims, drops one leading plus and accepts the rest only if all of it is a number in Int's range:
// " +12 " gives 12, "+-5" gives nothing.
template <class Int>
std::optional<Int> ParseWholeNumber(std::string_view text)
{
    while (!text.empty() && IsWhite(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back()))
        text.remove_suffix(1);
    // from_chars takes a minus sign but no plus sign.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    Int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars succeeds on a valid prefix, so comparing `end` is what rejects "12a".
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> ParseDecimalInt(std::string_view text) { return ParseWholeNumber<int>(text); }

void RefBase::LoadByLine(const Row& row, int lineNumber)
{
    // Just the address is kept, so the row must stay alive until ClearData.
    lineValue = &row;
    line = lineNumber;
}

const std::string* RefBase::Cell(std::string_view key) const
{
    // Having no current row and lacking the column end in the same logged error.
    if (lineValue)
        if (const auto it = lineValue->find(key); it != lineValue->end())
            return &it->second;
    LogCellError(key, "");
    return nullptr;
}

void RefBase::LogCellError(std::string_view key, std::string_view cell) const
{
    engine::LogError("表\"" + std::string(ClassName()) + "\"：第" + std::to_string(line) + "行第" + std::string(key) +
                     "列数据填写错误: " + std::string(cell));
}

// Absent, empty, malformed and out-of-range cells give 0; of these, just the absent one is logged,
// by Cell.
int RefBase::GetInt(std::string_view key) const
{
    const std::string* cell = Cell(key);
    if (!cell || cell->empty())
        return 0;
    return ParseDecimalInt(*cell).value_or(0);
}

float RefBase::GetFloat(std::string_view key) const
{
    const std::string* cell = Cell(key);
    if (!cell || cell->empty())
        return 0.0f;
    const auto value = app::Util::ParseNumber(*cell);
    if (!value)
        return 0.0f;
    // Narrowing to float can leave an infinity, which reads as 0.
    const auto single = static_cast<float>(*value);
    return std::isfinite(single) ? single : 0.0f;
}

bool RefBase::GetBool(std::string_view key) const
{
    const std::string* cell = Cell(key);
    if (!cell || cell->empty())
        return false;
    if (EqualsIgnoringCase(*cell, "true"))
        return true;
    // Other text, such as "yes", is logged and then counts as false.
    if (!EqualsIgnoringCase(*cell, "false"))
        LogCellError(key, *cell);
    return false;
}

std::string RefBase::GetString(std::string_view key) const
{
    const std::string* cell = Cell(key);
    return cell ? *cell : std::string();
}

void RefBase::LogParseValueError(std::string_view type, std::string_view text, std::string_view reason)
{
    engine::LogError("ParseValue type:" + std::string(type) + ", value:" + std::string(text) + ", failed: " +
                     std::string(reason));
}

std::string_view RefBase::Trim(std::string_view text)
{
    while (!text.empty() && IsWhite(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back()))
        text.remove_suffix(1);
    return text;
}

// `trimmed` is what gets parsed; `text` is for the log, which shows the value as it was written.
std::optional<float> RefBase::ParseFloatValue(std::string_view text, std::string_view trimmed)
{
    std::string reason;
    const auto value = app::Util::ParseNumber(trimmed, &reason);
    if (value && std::isfinite(static_cast<float>(*value)))
        return static_cast<float>(*value);
    // A number that parsed but is not finite as a float gets the range message; otherwise the
    // parser's own reason is logged.
    LogParseValueError(engine::BareTypeName<float>(), text, value ? "Value was either too large or too small for a Single." : reason);
    return std::nullopt;
}

std::optional<long long> RefBase::ParseInt64Value(std::string_view text, std::string_view trimmed)
{
    if (const auto value = ParseWholeNumber<long long>(trimmed))
        return *value;
    LogParseValueError(engine::BareTypeName<long long>(), text, "Input string was not in a correct format.");
    return std::nullopt;
}

}  // namespace refdata
