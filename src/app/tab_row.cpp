/*
 * Keeps tab captions with lazily built widths and running right edges. widths_ and rights_ cover
 * only a leading run of tabs; layOut extends them on demand, and removal cuts rights_ back to the
 * removed tab. indexAt binary-searches the right edges.
 */
#include "app/tab_row.hpp"

#include <algorithm>
#include <utility>

namespace vezu {

TabRow::TabRow(std::function<int(const QString&)> measure) : measure_(std::move(measure)) {}

void TabRow::append(const QString& caption) {
    captions_.push_back(caption);
}

void TabRow::remove(int index) {
    const std::size_t i = at(index);
    captions_.erase(captions_.begin() + index);
    if (i < widths_.size()) {
        widths_.erase(widths_.begin() + index);
    }
    // Right edges from the removed tab onwards shift, so they are dropped and summed again when
    // asked: removing tab 2 of 5 keeps those of tabs 0 and 1.
    rights_.resize(std::min(rights_.size(), i));
}

void TabRow::clear() {
    captions_.clear();
    widths_.clear();
    rights_.clear();
}

void TabRow::measureAgain() {
    widths_.clear();
    rights_.clear();
}

void TabRow::layOut() const {
    for (std::size_t i = widths_.size(); i < captions_.size(); ++i) {
        widths_.push_back(measure_(captions_[i]));
    }
    for (std::size_t i = rights_.size(); i < captions_.size(); ++i) {
        rights_.push_back((i == 0 ? 0 : rights_[i - 1]) + widths_[i]);
    }
}

int TabRow::left(int index) const {
    return index == 0 ? 0 : right(index - 1);
}

int TabRow::right(int index) const {
    layOut();
    return rights_[at(index)];
}

int TabRow::width() const {
    return captions_.empty() ? 0 : right(count() - 1);
}

int TabRow::indexAt(int x) const {
    if (x < 0) {
        return -1;
    }
    layOut();
    // The first right edge greater than x: with rights 50 and 110, x = 50 falls in tab 1.
    const auto found = std::upper_bound(rights_.begin(), rights_.end(), x);
    return found == rights_.end() ? -1 : static_cast<int>(found - rights_.begin());
}

} // namespace vezu
