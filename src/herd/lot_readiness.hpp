#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "herd/weighing_check.hpp"

namespace vezu {

// When the animals of today's lot reach a target weight ("Peso de saída").

// The horizons the lot's counts look ahead, in days from today.
inline constexpr std::array<std::int64_t, 3> kReadinessHorizons{30, 60, 90};

// Why an animal below the target has no expected date: its weight is not
// projected from a guess.
enum class NoProjectionReason {
    FirstSeen,     // today's is its only weighing
    NoRecentGmd,   // none of an earlier day within kRecentGmdDays
    ShortInterval, // its recent weighings span fewer days than the minimum
    NotGaining,    // its recent GMD is 0 or negative
};

// "uma pesagem", "sem pesagem recente", "intervalo curto" or "sem ganho".
std::string_view noProjectionReasonText(NoProjectionReason reason);

struct ExpectedExit {
    std::size_t animal = 0; // index into WeighingCheck::animals
    std::int64_t days = 0;  // from today; 0 when at the target already
    std::int64_t day = 0;   // the expected date, days since 1970-01-01
};

struct WithoutProjection {
    std::size_t animal = 0;
    NoProjectionReason reason = NoProjectionReason::NoRecentGmd;
};

struct LotReadiness {
    double targetKg = 0;
    std::size_t readyNow = 0;
    // Ready within each of kReadinessHorizons, those ready now included.
    std::array<std::size_t, kReadinessHorizons.size()> readyWithin{};
    // Every animal with an expected date, soonest first; "Prontos para
    // saída" are those with 0 days.
    std::vector<ExpectedExit> expected;
    std::vector<WithoutProjection> withoutProjection;
};

// An animal at or above the target is ready now, whatever its GMD. Below it,
// the expected date is today plus the days its recent GMD (positive, over
// the minimum interval at least) takes from today's weight to the target,
// rounded up to whole days: a fitted slope is what the animal does lately,
// and today's weight is where it stands.
LotReadiness lotReadiness(const WeighingCheck& check, double targetKg);

} // namespace vezu
