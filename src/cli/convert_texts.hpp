#pragma once

namespace vezu {

// vezu-convert's own Portuguese texts, after "vezu-convert: FILE: ".

// The herd runs; the report's ones are followed by the two dates.
inline constexpr const char* kHerdAnimalUnknown = "Nenhuma pesagem deste animal no rebanho";
inline constexpr const char* kHerdPeriodEmpty = "Nenhuma pesagem no rebanho entre ";
// "%s" is the lot's name as given.
inline constexpr const char* kHerdLotEmpty = "Nenhuma pesagem do lote \"%s\" no rebanho entre ";
// After the dates, the lots that have weighings in the period.
inline constexpr const char* kHerdLotsOfThePeriod = "; lotes com pesagens no período: ";

// --herd-check: no animal of the listing was weighed before.
inline constexpr const char* kHerdCheckUnknown =
    "Nenhum animal desta listagem tem pesagem anterior no rebanho";

// A --herd-server string holding a password.
inline constexpr const char* kPasswordOnCommandLine =
    "aviso: a senha na linha de comando fica visível para todos os usuários do computador; "
    "guarde-a no arquivo .pgpass (ou no que PGPASSFILE indicar) e tire-a da linha";

} // namespace vezu
