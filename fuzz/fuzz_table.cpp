// The tab-separated table parser and the record conversion, with the money suffix table as the record type.
#include "FuzzInput.h"
#include "engine/core/Log.h"
#include "refdata/D2TableMgr.h"
#include "refdata/RefUnits.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto table = refdata::D2TableMgr::LoadTableByText("fuzz", fuzz::Text(data, size), 2, 3);
    refdata::D2TableMgr::LoadByTable(refdata::RefUnits::cacheMap, table);
    refdata::RefUnits::cacheMap.clear();
    return 0;
}
