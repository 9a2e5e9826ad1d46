// The money and time texts: any double (NaN, infinities and the largest amounts included) with any unit count
// and pattern gives a text without crashing. Input: 8 bytes of a double, then a selector byte.
#include "FuzzInput.h"
#include "app/ToolMgr.h"
#include "engine/core/Log.h"
#include "engine/io/Assets.h"
#include "refdata/D2TableMgr.h"
#include "refdata/RefUnits.h"

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Log::SetStderrEnabled(false);
    engine::Assets::SetRoot(YOLK_ASSETS_DIR);
    const auto text = engine::Assets::LoadText("refdata/units");
    if (!text)
        fuzz::Broken("the units table is missing from the assets");
    refdata::D2TableMgr::LoadByTable(refdata::RefUnits::cacheMap,
                                     refdata::D2TableMgr::LoadTableByText("units", *text, 2, 3));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(double) + 1)
        return 0;
    double value = 0.0;
    std::memcpy(&value, data, sizeof value);
    const std::uint8_t selector = data[sizeof value];
    const int unitCount = selector % 8;
    static constexpr std::string_view patterns[] = {"#0", "#0.0", "#0.00", "0", "0%"};
    const auto& tool = app::ToolMgr::Instance();
    if (tool.ACNum(value, (selector & 8) != 0, unitCount).empty())
        fuzz::Broken("a money text is empty");
    (void)tool.ACNumToRound(value, unitCount);
    (void)app::FormatNumber(value, patterns[(selector >> 4) % 5]);
    (void)tool.GetTimeDesc(static_cast<float>(value), (selector & 128) != 0);
    return 0;
}
