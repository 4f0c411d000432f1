#pragma once

#include <cstdlib>
#include <string>

namespace vezu::test {

// Sets an environment variable for one test and takes it away afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::string name, const std::string& value) : name_(std::move(name)) {
        set(value.c_str());
    }
    ~ScopedEnvironment() { set(nullptr); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    void set(const char* value) {
#ifdef _WIN32
        ::_putenv_s(name_.c_str(), value == nullptr ? "" : value);
#else
        if (value == nullptr) {
            ::unsetenv(name_.c_str());
        } else {
            ::setenv(name_.c_str(), value, 1);
        }
#endif
    }

    std::string name_;
};

} // namespace vezu::test
