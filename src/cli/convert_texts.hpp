#pragma once

namespace vezu {

// vezu-convert's own Portuguese texts, after "vezu-convert: FILE: ".

// Followed by the model the earlier listing was read as ("KR-10", "KR-20").
inline constexpr const char* kEarlierWithoutWeighing =
    "A listagem anterior não tem nenhuma pesagem lida como ";

// The herd runs; the report's one is followed by the two dates.
inline constexpr const char* kHerdAnimalUnknown = "Nenhuma pesagem deste animal no rebanho";
inline constexpr const char* kHerdPeriodEmpty = "Nenhuma pesagem no rebanho entre ";

} // namespace vezu
