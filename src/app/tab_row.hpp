#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include <QString>

namespace vezu {

// The captions of a row of tabs and where each tab lies, left to right from
// x = 0. A tab's width is measured once, and the positions are summed only
// when one is asked for, from the first tab added or removed since: adding or
// removing a tab costs the same with 10 tabs as with 10,000.
class TabRow {
public:
    // Gives the width of a tab with that caption.
    explicit TabRow(std::function<int(const QString&)> measure);

    int count() const { return static_cast<int>(captions_.size()); }
    const QString& caption(int index) const { return captions_[at(index)]; }

    void append(const QString& caption);
    void remove(int index);
    void clear();
    // Another font or style: every width is measured again when next asked.
    void measureAgain();

    int left(int index) const;
    int right(int index) const;
    int width() const;
    // The tab under x; -1 left of the first or right of the last.
    int indexAt(int x) const;

private:
    static std::size_t at(int index) { return static_cast<std::size_t>(index); }
    void layOut() const;

    std::function<int(const QString&)> measure_;
    std::vector<QString> captions_;
    // The widths of the first tabs measured, and the right edges of the
    // first tabs placed.
    mutable std::vector<int> widths_;
    mutable std::vector<int> rights_;
};

} // namespace vezu
