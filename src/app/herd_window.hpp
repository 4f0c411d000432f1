#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QWidget>

#include "app/herd_growth_chart.hpp"
#include "app/herd_period_tab.hpp"
#include "app/herd_retag_form.hpp"
#include "app/qt_user_interaction.hpp"
#include "base/format_settings.hpp"
#include "base/text_table.hpp"
#include "commands/herd_manage.hpp"
#include "herd/gain_engine.hpp"
#include "herd/herd_store.hpp"

namespace vezu {

// The herd's window: its animals with their gains, one animal's history and
// growth chart, the weighing sessions (a session can be removed after a
// question) and the possible duplicates (a pair can be linked). It reads the
// store in refresh(); a failure of the store is told, never thrown out, in a
// box of this window's own.
class HerdWindow : public QWidget {
public:
    HerdWindow(HerdStore& herd, UserInteraction& ui, FormatSettings fs, QWidget* parent = nullptr);

    void refresh();
    void setSaveFolder(const QString& folder) { saveFolder_ = folder; }
    // Days on the farm are counted to this day (days since 1970-01-01).
    void setToday(std::int64_t day);
    // The days a GMD needs (the setting); shorter intervals are marked.
    void setMinimumInterval(std::int64_t days);

    // The animals list as shown, for the CSV file.
    TextTable animalsTable() const;
    void saveAnimalsCsv(const QString& path) const;
    // The growth chart of the animal chosen, as the window draws it.
    void saveChartPng(const QString& path) const;
    void saveChartPdf(const QString& path) const;
    void printChart(QPrinter& printer) const;

    // The save dialog, replaceable for tests.
    std::function<std::optional<QString>(const QString& name, const QString& filter)>
        chooseSaveFile;

    QTabWidget* tabs() const { return tabs_; }
    QLineEdit* search() const { return search_; }
    QTableWidget* animals() const { return animals_; }
    QTableWidget* history() const { return history_; }
    GrowthChartView* chart() const { return chart_; }
    QDoubleSpinBox* targetGmd() const { return target_; }
    HerdPeriodTab* period() const { return period_; }
    QTableWidget* sessions() const { return sessions_; }
    QPushButton* removeButton() const { return remove_; }
    QTableWidget* duplicates() const { return duplicates_; }
    QPushButton* linkButton() const { return link_; }
    HerdRetagForm* retagForm() const { return retag_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildAnimalsTab();
    QWidget* buildSessionsTab();
    QWidget* buildDuplicatesTab();
    void showAnimals();
    void filterAnimals();
    void showAnimal(int row);
    void showSessions();
    void showDuplicates();
    void removeClicked();
    void linkClicked();
    bool retag(const QString& oldId, const QString& newId);
    // Tells how a change ended, as the window tells it; true when done.
    bool tell(const HerdChange& change);
    void showFailure(const std::string& message);
    void installSaveDialog();
    void fileButton(QWidget* page, QHBoxLayout* row, const QString& text,
                    const std::function<void()>& clicked);
    void addPeriodFileButtons();
    void saveWith(const QString& name, const QString& filter,
                  const std::function<void(const QString&)>& write);
    // Runs a read or change of the store; a failure is shown, false then.
    bool guarded(const std::function<void()>& run);
    QString separator() const;
    void putGmd(QTableWidget& grid, int row, int column,
                const std::optional<IntervalGmd>& gmd) const;

    HerdStore& herd_;
    WindowInteraction ui_;
    FormatSettings fs_;
    QString saveFolder_;
    std::int64_t today_;
    std::int64_t minimumInterval_ = kDefaultMinimumInterval;
    std::vector<AnimalRecord> records_;
    std::vector<HerdSessionInfo> sessionInfos_;
    std::vector<DuplicatePair> pairs_;
    QTabWidget* tabs_;
    QLineEdit* search_;
    QTableWidget* animals_;
    QTableWidget* history_;
    GrowthChartView* chart_;
    QDoubleSpinBox* target_;
    HerdPeriodTab* period_;
    QTableWidget* sessions_;
    QPushButton* remove_;
    QTableWidget* duplicates_;
    QPushButton* link_;
    HerdRetagForm* retag_;
    bool placed_ = false;
};

} // namespace vezu
