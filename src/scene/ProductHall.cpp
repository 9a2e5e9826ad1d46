/*
 * Hands a hall's jars to its lines in turn and looks lines up by product type, quietly in
 * BoundLine and with a logged error in LineOrNull.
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
    ProductLine* chosen = BoundLine(lineIndex);
    lineIndex += 1;
    if (lineIndex > lastLine)
        lineIndex = firstLine;
    if (chosen && chosen->IsBought())
        return chosen;
    lineIndex = firstLine;
    ProductLine* first = BoundLine(firstLine);
    return first ? first : FirstBought(lines);
}

ProductLine* ProductHall::BoundLine(int type) const { return ViewOrNull(lines, type); }

ProductLine* ProductHall::LineOrNull(int type) const
{
    if (ProductLine* line = BoundLine(type))
        return line;
    engine::LogError("FactoryView: no " + std::string(kind) + " product view " + std::to_string(type) +
                     " in the factory template");
    return nullptr;
}

}  // namespace scene
