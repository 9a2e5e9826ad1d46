/*
 * Works out how many pixels a UI unit takes and where the reference column stands, from the screen
 * size and the safe-area insets. LayoutCanvas depends on its arguments alone; CurrentCanvasLayout
 * passes it the platform's settings afresh on each call.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {

CanvasLayout LayoutCanvas(int screenWidth, int screenHeight, const Insets& safeArea)
{
    // At least one pixel each way keeps the scale above zero for the divisions below.
    const float width = static_cast<float>(std::max(1, screenWidth));
    const float height = static_cast<float>(std::max(1, screenHeight));
    // Insets that leave (almost) nothing are ignored rather than scaling the UI to a sliver.
    const bool leavesRoom =
        width - safeArea.left - safeArea.right >= 1.0f && height - safeArea.top - safeArea.bottom >= 1.0f;
    const Insets insets = leavesRoom ? safeArea : Insets{};
    const float safeWidth = width - insets.left - insets.right;
    const float safeHeight = height - insets.top - insets.bottom;
    CanvasLayout layout;
    // The tighter direction wins: 2320 x 1160 without insets gives min(3.09, 1) = 1, leaving 1570
    // spare units, so the column starts at 785.
    layout.scale = std::min(safeWidth / referenceWidth, safeHeight / minimumLayoutHeight);
    layout.screen = {width / layout.scale, height / layout.scale};
    const float columnHeight = safeHeight / layout.scale;
    const float spare = safeWidth / layout.scale - referenceWidth;   // 0 when the width sets the scale
    layout.column = {insets.left / layout.scale + spare * 0.5f, insets.bottom / layout.scale, referenceWidth,
                     columnHeight};
    return layout;
}

CanvasLayout CurrentCanvasLayout()
{
    const PlatformSettings& p = Platform();
    return LayoutCanvas(p.screenWidth, p.screenHeight, p.safeArea);
}

}  // namespace engine
