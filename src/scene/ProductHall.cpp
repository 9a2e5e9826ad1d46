/*
 * Answers whether a hall is open and picks its lines by turn or by product type.
 */
#include "scene/ProductHall.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "model/BaseMachineInfo.h"
#include "scene/ProductLineView.h"

#include <string>

namespace scene {

bool ProductHall::IsOpen() const { return door && door->ActiveSelf(); }

ProductLine* ProductHall::ChooseLine()
{
    // The at call throws for a missing key, so each number from firstLine to lastLine needs an
    // entry in lines before jars are handed out.
    ProductLine* chosen = lines.at(lineIndex);
    lineIndex += 1;
    if (lineIndex > lastLine)
        lineIndex = firstLine;
    if (chosen->MachineInfo() && chosen->MachineInfo()->IsUnlock())
        return chosen;
    lineIndex = firstLine;
    return lines.at(firstLine);
}

ProductLine* ProductHall::LineOrNull(int type) const
{
    // Unlike ChooseLine, a missing type is logged and returned as null, which callers must check.
    if (const auto it = lines.find(type); it != lines.end())
        return it->second;
    engine::LogError("FactoryView: no " + std::string(kind) + " product view " + std::to_string(type) +
                     " in the factory template");
    return nullptr;
}

}  // namespace scene
