#include "app/headless_start.hpp"

namespace vezu {

// The windows platform plugin serves a start without a window as well.
void prepareHeadlessStart() {}

} // namespace vezu
