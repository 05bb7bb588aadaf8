#pragma once
// The task dialog's "Repeat" group: how a task repeats (none, daily, weekly
// on chosen days, monthly on a day of the month, yearly), every how many,
// until when (never, a date, a number of times), and whether missed
// occurrences are caught up. A rule these controls cannot show is kept as
// written, and one that is not understood says so.
#include <QGroupBox>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "RepeatRule.h"
#include "uProject.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QSpinBox;

namespace fq {

class RepeatGroup : public QGroupBox {
    Q_OBJECT
public:
    // The items of cbRepeat, in order; AsWritten only while a rule these
    // controls cannot show is loaded.
    enum Choice { None, Daily, Weekly, Monthly, Yearly, AsWritten };
    // The items of cbEnds, in order.
    enum End { Never, OnDate, AfterCount };

    explicit RepeatGroup(QWidget* parent);

    // Shows the task's rule; the date to end on starts at the task's start.
    void Show(const TSFTask& task);
    // The rule as shown into the task: the very text loaded while nothing
    // of it was changed, empty for none.
    void StoreInto(TSFTask& task) const;

    // The controls in the order Tab walks them.
    std::vector<QWidget*> TabOrder() const;

    QComboBox* cbRepeat = nullptr;
    QSpinBox* seInterval = nullptr;
    QLabel* lblIntervalUnit = nullptr;
    std::array<QCheckBox*, 7> chkDays{};  // Monday first
    QSpinBox* seMonthDay = nullptr;       // 0 shows "as the start"
    QComboBox* cbEnds = nullptr;
    QDateEdit* dtUntil = nullptr;
    QSpinBox* seCount = nullptr;
    QCheckBox* chkCatchUp = nullptr;
    QLabel* lblRule = nullptr;  // what became of a rule these controls cannot show

private:
    void CreateControls();
    void ShowRule(const recurrence::RepeatRule& rule);
    void ShowKeptRule(const std::string& text);
    recurrence::RepeatRule ShownRule() const;
    // Enables what the choices shown make a part of the rule.
    void UpdateEnabled();
    void UpdateIntervalUnit();

    std::string loadedText_;
    std::optional<recurrence::RepeatRule> loadedRule_;
};

}  // namespace fq
