/*
 * Turns a label's template fields into its state, and that state into the runs to draw. The fields
 * shared by all graphics are loaded first, then the label's own, and absent ones keep their
 * current values.
 */
#include "engine/ui/Text.h"

#include "engine/core/Log.h"
#include "engine/ui/UiFields.h"

#include <nlohmann/json.hpp>

#include <array>
#include <utility>

namespace engine {

namespace {

// Writes anchor only on a match, so an unknown name leaves the label's alignment as it was. Names
// are compared exactly, case included: "center" is known, "Center" is not.
bool ParseAlignment(std::string_view name, TextAnchor& anchor)
{
    static constexpr std::array<std::pair<std::string_view, TextAnchor>, 14> names{{
        {"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}, {"left", TextAnchor::MiddleLeft},
        {"center", TextAnchor::MiddleCenter}, {"right", TextAnchor::MiddleRight},
        {"top", TextAnchor::UpperCenter}, {"bottom", TextAnchor::LowerCenter},
    }};
    for (const auto& [key, value] : names)
        if (key == name) {
            anchor = value;
            return true;
        }
    return false;
}

}  // namespace

std::vector<TextRun> Text::Runs() const
{
    // An empty label gives no runs in either mode, as the parser drops empty pieces too. With rich
    // text off, tags stay in the run as typed.
    if (!richText)
        return text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text, fontSize}};
    return ParseRichText(text, fontSize);
}

void Text::LoadFields(const nlohmann::json& fields)
{
    LoadGraphicFields(fields);
    // The type is checked first because get would throw on a value that is not a string, such as a
    // bare number.
    if (const auto it = fields.find("text"); it != fields.end() && it->is_string())
        text = it->get<std::string>();
    ReadFloat(fields, "fontSize", fontSize);
    ReadBool(fields, "richText", richText);
    ReadColor(fields, "outlineColor", outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a);
    ReadFloat(fields, "outlineWidth", outlineWidth);
    ReadFloat(fields, "minFontSize", minFontSize);
    if (const auto it = fields.find("alignment"); it != fields.end() && it->is_string()) {
        const std::string name = it->get<std::string>();
        if (!ParseAlignment(name, alignment))
            LogWarning("Text: unknown alignment \"" + name + "\"; use UpperLeft ... LowerRight, left, center, "
                       "right, top or bottom");
    }
}

}  // namespace engine
