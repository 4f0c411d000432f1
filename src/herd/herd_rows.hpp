#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vezu {

// One animal row of a listing as the herd keeps it. The KR-10 model has no
// gain, value or free fields.
struct HerdAnimal {
    std::string shownId; // the identification as the listing shows it
    std::string key;     // herdKey(shownId); empty when there is no identification
    std::int32_t weight = 0;
    std::optional<std::int32_t> gain;
    std::optional<std::int64_t> valueTenThousandths;
    std::string cc1, cc2, cc3;
};

// A row as a lot gives it back: its texts are views into the lot, valid
// while the lot is and is not added to.
struct HerdRow {
    std::string_view shownId;
    std::string_view key;
    std::int32_t weight = 0;
    std::optional<std::int32_t> gain;
    std::optional<std::int64_t> valueTenThousandths;
    std::string_view cc1, cc2, cc3;
};

// A lot's rows packed in one buffer, numbers and texts each in as few bytes
// as it takes, the key only where it is not the identification as shown. A
// listing of a million animals is then a fraction of a million HerdAnimal,
// which matters while it is added beside the window's own copy.
class HerdRows {
public:
    class const_iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = HerdRow;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = HerdRow;

        const_iterator() = default;
        const_iterator(const HerdRows* rows, std::size_t at) : rows_(rows), at_(at) {}
        HerdRow operator*() const { return (*rows_)[at_]; }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const const_iterator& other) const { return at_ == other.at_; }

    private:
        const HerdRows* rows_ = nullptr;
        std::size_t at_ = 0;
    };

    void reserve(std::size_t rows) { starts_.reserve(rows); }
    // Once the last row is in: gives back what the buffer grew ahead.
    void shrink_to_fit() { bytes_.shrink_to_fit(); }
    void push_back(const HerdRow& row);
    void push_back(const HerdAnimal& animal);
    std::size_t size() const { return starts_.size(); }
    bool empty() const { return starts_.empty(); }
    HerdRow operator[](std::size_t row) const;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, starts_.size()}; }

private:
    void addNumber(std::int64_t value);
    void addText(std::string_view text);

    // Where each row begins in bytes_.
    std::vector<std::uint32_t> starts_;
    // Each row: which values it has, weight, gain, value, identification,
    // key (when it differs), cc1, cc2, cc3.
    std::string bytes_;
};

} // namespace vezu
