// `FQ --sync-settings --password-stdin` with the password typed at a
// terminal: a pseudo-terminal of the test's own is the program's standard
// input; what the terminal shows back must not hold the password, and the
// terminal echoes again once the program has ended.
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <QProcess>
#include <QTest>

#include <memory>
#include <stdexcept>
#include <string>

#include "GuiTestMain.h"
#include "SyncFixture.h"
#include "SyncState.h"
#include "uMain.h"

namespace fq::test {
namespace {

constexpr char kTyped[] = "typed at the terminal";

// Both ends of a pseudo-terminal; the test holds the terminal's end open
// too, so that what it showed can be read after the program has ended.
class Pseudoterminal {
public:
    Pseudoterminal() {
        controller_ = posix_openpt(O_RDWR | O_NOCTTY);
        if (controller_ < 0 || grantpt(controller_) != 0 || unlockpt(controller_) != 0)
            throw std::runtime_error("no pseudo-terminal");
        name_ = ptsname(controller_);
        terminal_ = open(name_.c_str(), O_RDWR | O_NOCTTY);
        if (terminal_ < 0) throw std::runtime_error("the pseudo-terminal " + name_ + " cannot be opened");
        fcntl(controller_, F_SETFL, fcntl(controller_, F_GETFL) | O_NONBLOCK);
    }
    ~Pseudoterminal() {
        close(terminal_);
        close(controller_);
    }
    Pseudoterminal(const Pseudoterminal&) = delete;
    Pseudoterminal& operator=(const Pseudoterminal&) = delete;

    const std::string& Name() const { return name_; }
    bool Type(const std::string& keys) const {
        return write(controller_, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
    }
    // What the terminal showed so far and was not read yet.
    std::string Shown() const {
        std::string shown;
        char block[256];
        for (ssize_t got; (got = read(controller_, block, sizeof block)) > 0;) shown.append(block, std::size_t(got));
        return shown;
    }
    bool Echoes() const {
        termios settings{};
        return tcgetattr(terminal_, &settings) == 0 && (settings.c_lflag & ECHO) != 0;
    }

private:
    int controller_ = -1;
    int terminal_ = -1;
    std::string name_;
};

}  // namespace

class SyncSettingsTerminalTest : public QObject {
    Q_OBJECT

    std::unique_ptr<SecretStoreScope> store_;

private slots:
    void initTestCase() { store_ = std::make_unique<SecretStoreScope>(); }

    void aPasswordTypedAtATerminalIsNotShown() {
        const Pseudoterminal terminal;
        QVERIFY(terminal.Echoes());
        const QString server = QStringLiteral("http://127.0.0.1:5232/");
        QProcess program;
        program.setStandardInputFile(QString::fromStdString(terminal.Name()));
        program.start(QStringLiteral(FQ_PROGRAM),
                      {QStringLiteral("--sync-settings"), QStringLiteral("--server"), server, QStringLiteral("--user"),
                       QStringLiteral("ana"), QStringLiteral("--password-stdin")});
        QString prompts;
        const bool prompted = QTest::qWaitFor(
            [&] {
                prompts += QString::fromUtf8(program.readAllStandardError());
                return prompts.contains(QStringLiteral("Password: ")) || program.state() == QProcess::NotRunning;
            },
            kStorePatience);
        QVERIFY2(prompted && prompts == QStringLiteral("Password: "), qPrintable(prompts));
        QVERIFY(terminal.Type(std::string(kTyped) + "\n"));
        QVERIFY(program.waitForFinished(kStorePatience));

        QVERIFY2(program.exitCode() == 0, program.readAllStandardError().constData());
        const std::string shown = terminal.Shown();
        QVERIFY2(shown.find(kTyped) == std::string::npos, shown.c_str());
        QVERIFY(terminal.Echoes());
        QCOMPARE(StoredPassword(QStringLiteral("ana@") + server), QString::fromLatin1(kTyped));
    }
};

}  // namespace fq::test

FQ_GUI_TEST_MAIN_WITH(fq::test::SyncSettingsTerminalTest, QCoreApplication)
#include "SyncSettingsTerminalTest_posix.moc"
