#pragma once
#include <cstdint>
#include <vector>

namespace Engine {

// Raw file and cipher content.
using Bytes = std::vector<std::uint8_t>;

}  // namespace Engine
