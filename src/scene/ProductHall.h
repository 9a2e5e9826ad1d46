#pragma once

#include "scene/CarLoader.h"
#include "scene/EggProcessingView.h"

#include <map>

namespace engine {
class GameObject;
class Transform;
}

namespace scene {

class ProductLine;

// One product hall of the factory (egg white or egg yolk) as the factory view handles it: jars come from the
// processing machines' outputs of its kind through the tube to its door, the lines take them in turn, and
// its car carries the lines' product cartons away. Everything that differs between the two halls is data here,
// so the flows are written once.
struct ProductHall {
    const char* kind = "";        // "egg white" or "egg yolk", for the log
    const char* jarName = "";     // pooled items: the jar, the full bowl that becomes one, three jars into a line
    const char* bowlName = "";
    const char* batchName = "";
    // The processing machines' output of this hall's kind.
    EggProcessingView::JarOutput EggProcessingView::*output = nullptr;
    // The yolk hall's packs start beside the line's own node, the white hall's beside its machine point.
    bool packFromLineNode = false;

    engine::GameObject* door = nullptr;            // stands exactly while the hall's first line is bought
    engine::GameObject* firstLineFeed = nullptr;   // the first line's belt, shown until the second is bought
    engine::Transform* tubePoint = nullptr;
    engine::Transform* tubeEndPoint = nullptr;
    engine::Transform* midPoint = nullptr;
    CarLoader car;

    // The lines by product type, and the chooser that hands jars to the bought ones in turn.
    std::map<int, ProductLine*> lines;
    int firstLine = 1;
    int lastLine = 3;
    int lineIndex = 1;

    bool IsOpen() const;
    // The line whose turn it is; the first line when that one is not bought. A line whose node the template
    // lacks counts as not bought; when the first line's is missing, the first bought line takes its turns
    // (null when there is none).
    ProductLine* ChooseLine();
    // The line of product type `type`, or null (nothing logged: the binding miss was).
    ProductLine* BoundLine(int type) const;
    // The line of product type `type`; null, with an error naming the hall's jar, when the template has none.
    ProductLine* LineOrNull(int type) const;
};

}  // namespace scene
