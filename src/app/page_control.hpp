#pragma once

#include <QHash>
#include <QTabBar>
#include <QTabWidget>

namespace vezu {

// A tab bar that measures each caption once. Qt lays out every tab again
// whenever one is added or removed, measuring each caption in the font: with
// 2,000 lot pages that made opening and discarding a listing take seconds.
class MeasuredOnceTabBar : public QTabBar {
public:
    explicit MeasuredOnceTabBar(QWidget* parent = nullptr) : QTabBar(parent) {}

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;
    void changeEvent(QEvent* event) override;

private:
    // By caption: the tabs differ in nothing else.
    mutable QHash<QString, QSize> sizes_;
    mutable QHash<QString, QSize> minimumSizes_;
};

// The tabbed page area of the main window, with that tab bar.
class PageControl : public QTabWidget {
public:
    explicit PageControl(QWidget* parent);
};

} // namespace vezu
