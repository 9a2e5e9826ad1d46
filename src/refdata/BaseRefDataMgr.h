#pragma once

#include "app/LocalAssetMgr.h"
#include "app/Singleton.h"
#include "engine/core/Log.h"
#include "engine/motion/Routine.h"
#include "refdata/D2TableMgr.h"

namespace refdata {

// Loads reference tables into their record maps. Asset loading is synchronous, so a load has finished when
// LoadGeneric returns; `pendings` counts the loads started and not yet finished.
template <class T>
class BaseRefDataMgr : public app::Singleton<T> {
public:
    static inline int pendings = 0;

    // Loads "refdata/" + the record type's table name into `cacheMap` (a missing table leaves it as it was).
    template <class Map>
    void LoadGeneric(Map& cacheMap)
    {
        ++pendings;
        const std::string name = TableName<typename Map::mapped_type>();
        engine::LogInfo("LoadTable:<" + name + "> start ...");
        app::LocalAssetMgr::Instance().Load_RefData(name, [&cacheMap](const app::TextAsset* asset) {
            const ParsedTable parsed = D2TableMgr::LoadTable(asset, 2, 3);
            if (D2TableMgr::LoadByTable(cacheMap, parsed))
                --pendings;
        });
    }

    // LoadGeneric as a timed routine that ends once no load is pending.
    template <class Map>
    engine::Routine Co_LoadGeneric(Map& cacheMap)
    {
        LoadGeneric(cacheMap);
        while (pendings > 0)
            co_await engine::NextFrame();
    }

protected:
    BaseRefDataMgr() = default;
};

}  // namespace refdata
