/*
 * Builds the "Repeat" group at fixed positions and converts between a task's recurrence text and
 * its controls. Show parses the text and keeps both the text and the parsed rule. A parsed rule
 * fills the controls, while one that cannot be parsed gets a temporary "As written" item and has
 * its text shown in a label. StoreInto, which relies on that state from Show, writes back the
 * loaded text when the choice is As written or when the controls still give the loaded rule, and
 * otherwise writes text built from the controls. Every combo change reruns UpdateEnabled, so only
 * the parts the current choice uses can be edited.
 */
#include "RepeatGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QSpinBox>

#include "DateTime.h"
#include "DateTimePickerPair.h"
#include "OverdueLook.h"
#include "Occurrences.h"

namespace fq {
namespace {

using recurrence::Ending;
using recurrence::Frequency;
using recurrence::RepeatRule;

constexpr int kMostInterval = 999;
constexpr int kMostCount = 9999;
// Indexed like chkDays, Monday first.
const char* const kDayNames[] = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
// Indexed by the choice minus Daily: Daily gives days, Weekly weeks, Monthly months, Yearly years.
const char* const kUnits[] = {"days", "weeks", "months", "years"};

QLabel* MakeLabel(QWidget* parent, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

QSpinBox* MakeSpinBox(QWidget* parent, int minimum, int maximum, const QRect& place) {
    auto* spinBox = new QSpinBox(parent);
    spinBox->setRange(minimum, maximum);
    spinBox->setGeometry(place);
    return spinBox;
}

// Every index other than Daily, Monthly or Yearly maps to Weekly, None and AsWritten included;
// StoreInto builds a rule only when the choice is neither of those two.
Frequency FrequencyOf(int choice) {
    switch (choice) {
        case RepeatGroup::Daily: return Frequency::Daily;
        case RepeatGroup::Monthly: return Frequency::Monthly;
        case RepeatGroup::Yearly: return Frequency::Yearly;
        default: return Frequency::Weekly;
    }
}

// Weekly and any value outside the enumerators fall through to Weekly.
int ChoiceOf(Frequency frequency) {
    switch (frequency) {
        case Frequency::Daily: return RepeatGroup::Daily;
        case Frequency::Monthly: return RepeatGroup::Monthly;
        case Frequency::Yearly: return RepeatGroup::Yearly;
        case Frequency::Weekly: break;
    }
    return RepeatGroup::Weekly;
}

// When the decode gives no date, today's date is used instead.
QDate DateOf(TDateTime value) {
    const auto civil = DecodeDateTime(value);
    return civil ? QDate(civil->year, civil->month, civil->day) : QDate::currentDate();
}

}  // namespace

RepeatGroup::RepeatGroup(QWidget* parent) : QGroupBox("Repeat", parent) {
    CreateControls();
    // A new repeat choice relabels the interval unit and updates the enabled states; a new ending
    // only updates the enabled states.
    connect(cbRepeat, &QComboBox::currentIndexChanged, this, [this] {
        UpdateIntervalUnit();
        UpdateEnabled();
    });
    connect(cbEnds, &QComboBox::currentIndexChanged, this, &RepeatGroup::UpdateEnabled);
    // Matches the unit label and enabled states to the initial None choice before any Show.
    UpdateIntervalUnit();
    UpdateEnabled();
}

void RepeatGroup::CreateControls() {
    cbRepeat = new QComboBox(this);
    cbRepeat->setGeometry(8, 20, 217, 21);
    cbRepeat->addItems({"None", "Daily", "Weekly", "Monthly", "Yearly"});

    MakeLabel(this, "Every", 8, 52);
    seInterval = MakeSpinBox(this, 1, kMostInterval, QRect(72, 48, 57, 21));
    // adjustSize sizes the label once, for "months"; later setText calls keep that size.
    lblIntervalUnit = MakeLabel(this, "months", 136, 52);

    // Days 0 to 3 (Mo to Th) go in the first row and 4 to 6 in the second; for example day 5 (Sa)
    // gets row 1, column 1, so x is 62 and y is 96.
    for (std::size_t day = 0; day < chkDays.size(); ++day) {
        chkDays[day] = new QCheckBox(kDayNames[day], this);
        const int row = day < 4 ? 0 : 1;
        const int column = static_cast<int>(day) - row * 4;
        chkDays[day]->setGeometry(8 + column * 54, 76 + row * 20, 50, 19);
    }

    MakeLabel(this, "On day", 8, 124);
    // The range starts at 0 so that the minimum shows the special text instead of a number.
    seMonthDay = MakeSpinBox(this, 0, 31, QRect(72, 120, 97, 21));
    seMonthDay->setSpecialValueText("as the start");

    MakeLabel(this, "Ends", 8, 152);
    cbEnds = new QComboBox(this);
    cbEnds->setGeometry(72, 148, 153, 21);
    cbEnds->addItems({"Never", "On date", "After"});
    dtUntil = DateTimePickerPair::MakeDatePicker(this);
    dtUntil->setGeometry(72, 176, 153, 21);
    seCount = MakeSpinBox(this, 1, kMostCount, QRect(72, 204, 57, 21));
    MakeLabel(this, "times", 136, 208);

    chkCatchUp = new QCheckBox("Catch up missed ones", this);
    chkCatchUp->setGeometry(8, 232, 217, 19);
    chkCatchUp->setToolTip("When done, move on past every occurrence that has already ended");

    lblRule = new QLabel(this);
    lblRule->setGeometry(8, 254, 217, 36);
    lblRule->setWordWrap(true);
    lblRule->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// Follows the on-screen order; the two labels are left out because labels take no focus by
// default.
std::vector<QWidget*> RepeatGroup::TabOrder() const {
    std::vector<QWidget*> order = {cbRepeat, seInterval};
    order.insert(order.end(), chkDays.begin(), chkDays.end());
    order.insert(order.end(), {seMonthDay, cbEnds, dtUntil, seCount, chkCatchUp});
    return order;
}

void RepeatGroup::Show(const TSFTask& task) {
    loadedText_ = task.Recurrence;
    loadedRule_ = recurrence::RepeatRuleOf(task.Recurrence);
    // Drops an "As written" item left by an earlier Show, so the item exists only while an
    // unparsed rule is loaded.
    if (cbRepeat->count() > AsWritten) cbRepeat->removeItem(AsWritten);
    lblRule->clear();
    // Resets the end date to the task's start; a rule that ends on a date overwrites it in
    // ShowRule.
    dtUntil->setDate(DateOf(task.StartDate));
    chkCatchUp->setChecked(task.RecurrenceCatchUp);
    // Empty text means no repetition, parsed text fills the controls, and any other text is kept
    // verbatim.
    if (task.Recurrence.empty()) {
        cbRepeat->setCurrentIndex(None);
    } else if (loadedRule_) {
        ShowRule(*loadedRule_);
    } else {
        ShowKeptRule(task.Recurrence);
    }
    // Run explicitly because setting an index equal to the current one emits no change signal.
    UpdateEnabled();
}

// Weekdays and the month day are set for every frequency; UpdateEnabled greys the ones the choice
// does not use.
void RepeatGroup::ShowRule(const RepeatRule& rule) {
    cbRepeat->setCurrentIndex(ChoiceOf(rule.frequency));
    seInterval->setValue(rule.interval);
    for (std::size_t day = 0; day < chkDays.size(); ++day) chkDays[day]->setChecked(rule.weekdays[day]);
    seMonthDay->setValue(rule.monthDay);
    switch (rule.ending) {
        case Ending::Never: cbEnds->setCurrentIndex(Never); break;
        case Ending::OnDate:
            cbEnds->setCurrentIndex(OnDate);
            dtUntil->setDate(QDate(rule.until.year, rule.until.month, rule.until.day));
            break;
        case Ending::AfterCount:
            cbEnds->setCurrentIndex(AfterCount);
            seCount->setValue(rule.count);
            break;
    }
}

void RepeatGroup::ShowKeptRule(const std::string& text) {
    // Show removed any earlier item, so the appended item lands at index AsWritten (5).
    cbRepeat->addItem("As written");
    cbRepeat->setCurrentIndex(AsWritten);
    const QString rule = QString::fromStdString(text);
    // A readable rule gets the group's normal colours, clearing any red left from a previous task;
    // an unreadable one is shown in the overdue red.
    if (recurrence::IsReadableRule(text)) {
        lblRule->setText("Kept as written: " + rule);
        lblRule->setPalette(palette());
    } else {
        lblRule->setText("Not understood, kept as written: " + rule);
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, OverdueColour());
        lblRule->setPalette(colours);
    }
}

// Starts from a default RepeatRule and reads weekdays only for Weekly and the month day only for
// Monthly, so greyed controls never reach the rule; with Never chosen, the ending keeps its
// default.
RepeatRule RepeatGroup::ShownRule() const {
    RepeatRule rule;
    rule.frequency = FrequencyOf(cbRepeat->currentIndex());
    rule.interval = seInterval->value();
    if (rule.frequency == Frequency::Weekly)
        for (std::size_t day = 0; day < chkDays.size(); ++day) rule.weekdays[day] = chkDays[day]->isChecked();
    if (rule.frequency == Frequency::Monthly) rule.monthDay = seMonthDay->value();
    if (cbEnds->currentIndex() == OnDate) {
        rule.ending = Ending::OnDate;
        const QDate until = dtUntil->date();
        rule.until = {until.year(), until.month(), until.day()};
    } else if (cbEnds->currentIndex() == AfterCount) {
        rule.ending = Ending::AfterCount;
        rule.count = seCount->value();
    }
    return rule;
}

void RepeatGroup::StoreInto(TSFTask& task) const {
    const int choice = cbRepeat->currentIndex();
    // None clears both the text and catch-up, whatever the check box shows.
    if (choice == None) {
        task.Recurrence.clear();
        task.RecurrenceCatchUp = false;
        return;
    }
    if (choice == AsWritten) {
        task.Recurrence = loadedText_;
    } else {
        const RepeatRule shown = ShownRule();
        // When the controls give back exactly the loaded rule, the loaded text is kept instead of
        // regenerated, so an unchanged rule is stored exactly as it was read.
        task.Recurrence = loadedRule_ && *loadedRule_ == shown ? loadedText_ : recurrence::RuleText(shown);
    }
    task.RecurrenceCatchUp = chkCatchUp->isChecked();
}

void RepeatGroup::UpdateEnabled() {
    const int choice = cbRepeat->currentIndex();
    const bool repeats = choice != None;
    // The interval and ending belong only to a rule built in these controls, not to a kept text.
    const bool madeHere = repeats && choice != AsWritten;
    seInterval->setEnabled(madeHere);
    for (QCheckBox* day : chkDays) day->setEnabled(choice == Weekly);
    seMonthDay->setEnabled(choice == Monthly);
    cbEnds->setEnabled(madeHere);
    dtUntil->setEnabled(madeHere && cbEnds->currentIndex() == OnDate);
    seCount->setEnabled(madeHere && cbEnds->currentIndex() == AfterCount);
    // Catch-up stays enabled for As written too, because StoreInto stores it for every choice
    // except None.
    chkCatchUp->setEnabled(repeats);
}

void RepeatGroup::UpdateIntervalUnit() {
    const int choice = cbRepeat->currentIndex();
    const bool madeHere = choice >= Daily && choice <= Yearly;
    // None and As written leave the label empty; Monthly (3) gives kUnits[2], "months".
    lblIntervalUnit->setText(madeHere ? kUnits[choice - Daily] : "");
}

}  // namespace fq
