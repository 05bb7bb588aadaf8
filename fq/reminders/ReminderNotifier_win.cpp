#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QSystemTrayIcon>

#include "ReminderNotifier.h"

namespace fq {
namespace {

// The program's icon where the application has one, else the system's sign
// for information.
QIcon TrayIcon() {
    const QIcon own = QApplication::windowIcon();
    return own.isNull() ? QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation) : own;
}

// The icon in the notification area carries the messages: a click on one
// opens its task; the icon's menu answers the reminder shown last.
class TrayReminderNotifier : public ReminderNotifier {
public:
    explicit TrayReminderNotifier(Answered answered) : answered_(std::move(answered)) {
        tray_.setIcon(TrayIcon());
        tray_.setToolTip("Fennquill reminders");
        AddChoice("Open", ReminderAnswer::Open);
        AddChoice("Snooze an hour", ReminderAnswer::SnoozeHour);
        AddChoice("Snooze a day", ReminderAnswer::SnoozeDay);
        tray_.setContextMenu(&menu_);
        QObject::connect(&tray_, &QSystemTrayIcon::messageClicked, [this] { Answer(ReminderAnswer::Open); });
    }

    std::optional<std::string> Show(const DueReminder& reminder) override {
        if (!QSystemTrayIcon::isSystemTrayAvailable()) return std::string("the notification area is not available");
        tray_.show();
        lastTaskId_ = reminder.taskId;
        tray_.showMessage(QString::fromStdString(ReminderSummary(reminder)), QString::fromStdString(ReminderBody(reminder)),
                          QSystemTrayIcon::Information);
        return std::nullopt;
    }

private:
    void AddChoice(const QString& label, ReminderAnswer answer) {
        QObject::connect(menu_.addAction(label), &QAction::triggered, [this, answer] { Answer(answer); });
    }
    void Answer(ReminderAnswer answer) {
        if (!lastTaskId_.empty()) answered_(lastTaskId_, answer);
    }

    Answered answered_;
    QSystemTrayIcon tray_;
    QMenu menu_;
    std::string lastTaskId_;
};

}  // namespace

std::unique_ptr<ReminderNotifier> MakeDesktopReminderNotifier(ReminderNotifier::Answered answered) {
    return std::make_unique<TrayReminderNotifier>(std::move(answered));
}

}  // namespace fq
