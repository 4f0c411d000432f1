#include "base/process_locale.hpp"

#include <clocale>
#include <cstdlib>
#include <cstring>

#include <locale.h>

namespace vezu {
namespace {

struct Saved {
    int perThread = 0;
    char* numeric = nullptr;
};

} // namespace

void takeSystemLocale() {
    std::setlocale(LC_ALL, "");
}

// A locale of this thread's own, so the change does not reach other threads.
ClassicNumbersScope::ClassicNumbersScope() {
    auto* saved = new Saved;
    saved->perThread = _configthreadlocale(_ENABLE_PER_THREAD_LOCALE);
    if (const char* numeric = std::setlocale(LC_NUMERIC, nullptr)) {
        saved->numeric = _strdup(numeric);
    }
    std::setlocale(LC_NUMERIC, "C");
    previous_ = saved;
}

ClassicNumbersScope::~ClassicNumbersScope() {
    auto* saved = static_cast<Saved*>(previous_);
    if (saved->numeric != nullptr) {
        std::setlocale(LC_NUMERIC, saved->numeric);
        std::free(saved->numeric);
    }
    // -1: this C run-time has no per-thread locale, nothing to put back.
    if (saved->perThread != -1) {
        _configthreadlocale(saved->perThread);
    }
    delete saved;
}

} // namespace vezu
