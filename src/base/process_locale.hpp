#pragma once

namespace vezu {

// Takes the system's locale for the C library, as a Qt program on Linux does
// at start: a Brazilian system then has a decimal comma. The programs and
// the tests start this way, so a figure that followed the C library's
// locale would show.
void takeSystemLocale();

// While it lives, the C library of this thread writes and reads numbers with
// a decimal point whatever locale the process took at start. Only for
// libraries that format numbers with printf themselves (the workbook
// writer); our own code never formats through the C locale.
class ClassicNumbersScope {
public:
    ClassicNumbersScope();
    ~ClassicNumbersScope();
    ClassicNumbersScope(const ClassicNumbersScope&) = delete;
    ClassicNumbersScope& operator=(const ClassicNumbersScope&) = delete;

private:
    void* previous_ = nullptr;
    void* classic_ = nullptr;
};

} // namespace vezu
