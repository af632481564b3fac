// Cell codes in JSON files: each one a string of one character.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "game/grid.h"

namespace bb {

inline void to_json(nlohmann::json& j, CellCode c) { j = std::string(cellCodeText(c)); }

// Anything but one of the codes' texts reads as Garbled.
inline void from_json(const nlohmann::json& j, CellCode& c) {
  c = j.is_string() ? cellCodeOf(j.get_ref<const std::string&>()) : CellCode::Garbled;
}

}  // namespace bb
