/*
 * Sets the process locale from the environment. A scope switches only the numeric part of the
 * calling thread's locale to C and restores it afterwards.
 */
#include "base/process_locale.hpp"

#include <clocale>
#include <locale.h>

namespace vezu {

void takeSystemLocale() {
    std::setlocale(LC_ALL, "");
}

// uselocale changes this thread only, so other threads keep theirs.
ClassicNumbersScope::ClassicNumbersScope() {
    // A null argument queries the thread's current locale without changing it.
    const locale_t current = uselocale(static_cast<locale_t>(nullptr));
    // newlocale builds on its base and may free it, so it gets a copy and not the locale in use.
    const locale_t copy = duplocale(current);
    if (copy == static_cast<locale_t>(nullptr)) {
        // On failure the scope changes nothing, and the destructor sees classic_ still null.
        return;
    }
    const locale_t classic = newlocale(LC_NUMERIC_MASK, "C", copy);
    if (classic == static_cast<locale_t>(nullptr)) {
        freelocale(copy);
        return;
    }
    classic_ = classic;
    previous_ = uselocale(classic);
}

ClassicNumbersScope::~ClassicNumbersScope() {
    if (classic_ != nullptr) {
        uselocale(static_cast<locale_t>(previous_));
        freelocale(static_cast<locale_t>(classic_));
    }
}

} // namespace vezu
