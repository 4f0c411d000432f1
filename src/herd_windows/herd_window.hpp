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

#include "base/format_settings.hpp"
#include "base/text_table.hpp"
#include "commands/herd_manage.hpp"
#include "herd/gain_engine.hpp"
#include "herd/herd_store.hpp"
#include "herd_windows/herd_growth_chart.hpp"
#include "herd_windows/herd_period_tab.hpp"
#include "herd_windows/herd_retag_form.hpp"
#include "herd_windows/herd_wait.hpp"
#include "widgets/qt_user_interaction.hpp"

namespace vezu {

// The herd's window: its animals with their gains, one animal's history and
// growth chart, the weighing sessions (a session can be removed after a
// question) and the possible duplicates (a pair can be linked). It reads the
// herd in refresh(); every call on the herd runs off the event loop through
// `herd`, the window kept out of input meanwhile. A failure of the store is
// told, never thrown out, in a box of this window's own.
class HerdWindow : public QWidget {
public:
    HerdWindow(HerdWait& herd, UserInteraction& ui, FormatSettings fs, QWidget* parent = nullptr);
    // A call of its own still waiting is given up.
    ~HerdWindow() override;

    // Reads the herd again; `read` follows with whether it was read. While
    // another call waits, the window reads it once that one is over.
    void refresh(std::function<void(bool read)> read = nullptr);
    // A call of this window waits for the herd.
    bool waiting() const { return herd_.waitsFor(this); }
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

    // "Restaurar cópia…": what the button does; without it (a herd on the
    // server has no copies of its own) the button is not shown.
    void setRestoreCopy(std::function<void()> restoreCopy);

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
    QPushButton* restoreButton() const { return restore_; }
    QTableWidget* duplicates() const { return duplicates_; }
    QPushButton* linkButton() const { return link_; }
    HerdRetagForm* retagForm() const { return retag_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Closed while it waits: the call is cancelled.
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildAnimalsTab();
    QWidget* buildSessionsTab();
    QWidget* buildDuplicatesTab();
    void showRead(HerdContents contents);
    void showAnimals();
    void filterAnimals();
    void showAnimal(int row);
    void showSessions();
    void showDuplicates();
    void removeClicked();
    void linkClicked();
    void retag(const QString& oldId, const QString& newId);
    // Runs `call` on the herd, then `then` once it is done.
    void onHerd(HerdCalls::StoreCall call, std::function<void()> then);
    // Tells how a change ended, as the window tells it; true when done.
    bool tell(const HerdChange& change);
    void showFailure(const std::string& message);
    void installSaveDialog();
    void fileButton(QWidget* page, QHBoxLayout* row, const QString& text,
                    const std::function<void()>& clicked);
    void addPeriodFileButtons();
    void saveWith(const QString& name, const QString& filter,
                  const std::function<void(const QString&)>& write);
    QString separator() const;
    void putGmd(QTableWidget& grid, int row, int column,
                const std::optional<IntervalGmd>& gmd) const;

    HerdWait& herd_;
    WindowInteraction ui_;
    // A refresh asked for while another call waited.
    bool refreshAgain_ = false;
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
    QPushButton* restore_;
    std::function<void()> restoreCopy_;
    QTableWidget* duplicates_;
    QPushButton* link_;
    HerdRetagForm* retag_;
    bool placed_ = false;
};

} // namespace vezu
