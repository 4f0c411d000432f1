#pragma once

namespace vezu {

// vezu-convert's own Portuguese texts, after "vezu-convert: FILE: ".

// The herd runs; the report's one is followed by the two dates.
inline constexpr const char* kHerdAnimalUnknown = "Nenhuma pesagem deste animal no rebanho";
inline constexpr const char* kHerdPeriodEmpty = "Nenhuma pesagem no rebanho entre ";

} // namespace vezu
