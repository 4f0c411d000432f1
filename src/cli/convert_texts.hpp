#pragma once

namespace vezu {

// vezu-convert's own Portuguese texts, after "vezu-convert: FILE: ".

// Followed by the model the earlier listing was read as ("KR-10", "KR-20").
inline constexpr const char* kEarlierWithoutWeighing =
    "A listagem anterior não tem nenhuma pesagem lida como ";

} // namespace vezu
