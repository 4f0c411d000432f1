#include "base/local_time.hpp"

namespace vezu {

std::tm localTime(std::time_t moment) {
    std::tm local{};
    ::localtime_r(&moment, &local);
    return local;
}

} // namespace vezu
