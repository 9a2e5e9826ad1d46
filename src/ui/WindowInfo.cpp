#include "ui/WindowInfo.h"

#include <nlohmann/json.hpp>

namespace ui {

namespace {

template <class E>
E ReadEnum(const nlohmann::json& fields, const char* key, E fallback, std::initializer_list<E> values)
{
    const auto it = fields.find(key);
    if (it == fields.end())
        return fallback;
    if (it->is_number_integer())
        return static_cast<E>(it->get<int>());
    if (it->is_string())
        for (const E v : values)
            if (it->get<std::string>() == ToString(v))
                return v;
    return fallback;
}

engine::Vec3 ReadVec3(const nlohmann::json& fields, const char* key, engine::Vec3 fallback)
{
    const auto it = fields.find(key);
    if (it == fields.end() || !it->is_array() || it->size() < 3)
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

constexpr std::initializer_list<OpenAnimType> ALL_ANIMS = {OpenAnimType::None, OpenAnimType::Position,
    OpenAnimType::Scale, OpenAnimType::Alpha, OpenAnimType::ScaleAndAlpha, OpenAnimType::Custom};

}  // namespace

std::string_view ToString(WindowType type)
{
    switch (type) {
    case WindowType::Normal: return "Normal";
    case WindowType::Modal: return "Modal";
    case WindowType::Tips: return "Tips";
    case WindowType::System: return "System";
    }
    return "";
}

std::string_view ToString(OpenAnimType type)
{
    switch (type) {
    case OpenAnimType::None: return "None";
    case OpenAnimType::Position: return "Position";
    case OpenAnimType::Scale: return "Scale";
    case OpenAnimType::Alpha: return "Alpha";
    case OpenAnimType::ScaleAndAlpha: return "ScaleAndAlpha";
    case OpenAnimType::Custom: return "Custom";
    }
    return "";
}

void WindowInfo::LoadFields(const nlohmann::json& fields)
{
    windowType = ReadEnum(fields, "windowType", windowType,
                          {WindowType::Normal, WindowType::Modal, WindowType::Tips, WindowType::System});
    openAnimType = ReadEnum(fields, "openAnimType", openAnimType, ALL_ANIMS);
    closeAnimType = ReadEnum(fields, "closeAnimType", closeAnimType, ALL_ANIMS);
    animTime = fields.value("animTime", animTime);
    closeOnEmpty = fields.value("closeOnEmpty", closeOnEmpty);
    mask = fields.value("mask", mask);
    defaultPos = ReadVec3(fields, "defaultPos", defaultPos);
    openPos = ReadVec3(fields, "openPos", openPos);
    group = fields.value("group", group);
}

}  // namespace ui
