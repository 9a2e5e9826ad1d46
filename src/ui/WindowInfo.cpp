/*
 * Reads a window's settings from the JSON fields of its template and converts the window enums to
 * names. LoadFields passes each member's present value as the fallback, so a missing key changes
 * nothing. The name tables serve both directions: ReadEnum goes from name to value, ToString from
 * value to name.
 */
#include "ui/WindowInfo.h"

#include "app/EnumNames.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace ui {

namespace {

constexpr app::EnumName<WindowType> WINDOW_TYPE_NAMES[] = {
    {WindowType::Normal, "Normal"},
    {WindowType::Modal, "Modal"},
    {WindowType::Tips, "Tips"},
    {WindowType::System, "System"},
};

constexpr app::EnumName<OpenAnimType> OPEN_ANIM_TYPE_NAMES[] = {
    {OpenAnimType::None, "None"},
    {OpenAnimType::Position, "Position"},
    {OpenAnimType::Scale, "Scale"},
    {OpenAnimType::Alpha, "Alpha"},
    {OpenAnimType::ScaleAndAlpha, "ScaleAndAlpha"},
    {OpenAnimType::Custom, "Custom"},
};

// A template may give the number or the name.
template <class E, std::size_t N>
E ReadEnum(const nlohmann::json& fields, const char* key, E fallback, const app::EnumName<E> (&names)[N])
{
    const auto it = fields.find(key);
    if (it == fields.end())
        return fallback;
    // A number is taken without a look in the table: 2 means Tips for windowType but Scale for
    // openAnimType.
    if (it->is_number_integer())
        return static_cast<E>(it->get<int>());
    // A name the table lacks ends at the fallback, and so does a fractional number such as 2.0.
    if (it->is_string())
        if (const std::optional<E> named = app::ValueNamed(names, it->get<std::string>()))
            return *named;
    return fallback;
}

engine::Vec3 ReadVec3(const nlohmann::json& fields, const char* key, engine::Vec3 fallback)
{
    const auto it = fields.find(key);
    // A short array is refused whole, not filled up; elements past the third are ignored.
    if (it == fields.end() || !it->is_array() || it->size() < 3)
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

}  // namespace

std::string_view ToString(WindowType type) { return app::NameOf(WINDOW_TYPE_NAMES, type, ""); }

std::string_view ToString(OpenAnimType type) { return app::NameOf(OPEN_ANIM_TYPE_NAMES, type, ""); }

void WindowInfo::LoadFields(const nlohmann::json& fields)
{
    windowType = ReadEnum(fields, "windowType", windowType, WINDOW_TYPE_NAMES);
    openAnimType = ReadEnum(fields, "openAnimType", openAnimType, OPEN_ANIM_TYPE_NAMES);
    closeAnimType = ReadEnum(fields, "closeAnimType", closeAnimType, OPEN_ANIM_TYPE_NAMES);
    // value() falls back only when the key is missing; a key holding an unconvertible type, null
    // included, throws.
    animTime = fields.value("animTime", animTime);
    closeOnEmpty = fields.value("closeOnEmpty", closeOnEmpty);
    mask = fields.value("mask", mask);
    defaultPos = ReadVec3(fields, "defaultPos", defaultPos);
    openPos = ReadVec3(fields, "openPos", openPos);
    group = fields.value("group", group);
}

}  // namespace ui
