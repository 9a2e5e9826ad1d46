#pragma once

#include <string_view>

namespace ui {

// The layer panel a window lives on; later panels draw above earlier ones.
enum class WindowType : int { Normal = 0, Modal = 1, Tips = 2, System = 3 };

// How a window appears and disappears.
enum class OpenAnimType : int { None = 0, Position = 1, Scale = 2, Alpha = 3, ScaleAndAlpha = 4, Custom = 5 };

enum class UIMaskState : int { None = 0, Use = 1 };

std::string_view ToString(WindowType type);
std::string_view ToString(OpenAnimType type);

}  // namespace ui
