/*
 * Parses tab-separated text into rows that map column names to trimmed cells. LoadTable unpacks
 * the asset and hands its text to LoadTableByText, which takes the names from one line and the
 * records from a later line onward. A bad record is logged and skipped, while a missing header
 * ends the parse with an empty table.
 */
#include "refdata/D2TableMgr.h"

#include <algorithm>
#include <unordered_set>

namespace refdata {

namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsWhite(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsWhite(s.back()))
        s.remove_suffix(1);
    return s;
}

// Empty parts are kept so that cells stay under their columns: "a", two tabs and "b" give three
// parts, and an empty text gives one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return parts;
        start = at + 1;
    }
}

}  // namespace

const Row* ParsedTable::Find(std::string_view firstCell) const
{
    // Searches from the top and compares with the first cell as written, without trimming.
    for (const auto& [cell, row] : rows)
        if (cell == firstCell)
            return &row;
    return nullptr;
}

ParsedTable D2TableMgr::LoadTable(const app::TextAsset* asset, int fieldLine, int contentLine)
{
    if (!asset)
        return {};
    return LoadTableByText(asset->name, asset->text, fieldLine, contentLine);
}

ParsedTable D2TableMgr::LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                        int contentLine)
{
    // Editors that save UTF-8 with a byte-order mark put it in front of the first line.
    if (tableText.starts_with("\xEF\xBB\xBF"))
        tableText.remove_prefix(3);
    const std::string name(tableName);

    ParsedTable table;
    // These views point into tableText, so they are valid only during this call.
    std::unordered_set<std::string_view> firstCells;
    std::vector<std::string> fields;
    bool haveFields = false;
    int lineNumber = 0;
    for (const std::string_view line : Split(tableText, '\n')) {
        if (line.empty())
            continue;
        // Empty lines are skipped before counting, so fieldLine and contentLine count only the
        // others. A blank line ending in a carriage return is not empty here and does count.
        ++lineNumber;
        if (lineNumber == fieldLine) {
            if (Trim(line).empty()) {
                engine::LogError("ParseTable fieldCnt <= 0, name:" + name);
                return table;
            }
            for (const std::string_view cell : Split(line, '\t')) {
                std::string field(Trim(cell));
                if (std::find(fields.begin(), fields.end(), field) != fields.end())
                    engine::LogError("ParseTable repeated field \"" + field + "\", name:" + name);
                // A repeated name is still added, because the position in this list decides which
                // cell belongs to which column.
                fields.push_back(std::move(field));
            }
            haveFields = true;
            continue;
        }
        if (lineNumber < contentLine)
            continue;
        // Reached only when contentLine comes before fieldLine.
        if (!haveFields) {
            engine::LogError("ParseTable fieldCnt null(fieldLine: " + std::to_string(fieldLine) + "), name: " + name);
            return table;
        }
        if (Trim(line).empty())
            continue;
        const std::vector<std::string_view> cells = Split(line, '\t');
        if (cells.size() == 1 && fields.size() > 1) {
            engine::LogError("这是一个空行,表:" + name + " , 行:" + std::to_string(lineNumber));
            continue;
        }
        // The first record with a key wins. Keys are compared untrimmed, so "7" and "7 " are two
        // records.
        if (!firstCells.insert(cells[0]).second) {
            engine::LogError("An item with the same key has already been added. table:" + name + " key:" +
                             std::string(cells[0]) + " line:" + std::to_string(lineNumber));
            continue;
        }
        Row row;
        // Short records get empty text for the missing columns, and cells beyond the last column
        // are dropped.
        for (size_t i = 0; i < fields.size(); ++i)
            // A repeated column name keeps its first column.
            row.emplace(fields[i], i < cells.size() ? std::string(Trim(cells[i])) : std::string());
        table.rows.emplace_back(std::string(cells[0]), std::move(row));
    }
    return table;
}

}  // namespace refdata
