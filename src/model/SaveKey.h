#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace model {

// A save key from its pattern: "{0}", "{1}", ... are replaced by the texts in order, as
// FormatSaveKey("Factory_{0}_{1}_{2}", {"1", "CollectArm", "3"}) gives Factory_1_CollectArm_3.
// A placeholder without a text is kept as it is.
std::string FormatSaveKey(std::string_view pattern, std::initializer_list<std::string_view> texts);

}  // namespace model
