/*
 * Tries the window frame on a private X display with real pointer input: Xvfb serves the display,
 * openbox manages windows where a test wants it, xdotool moves and clicks, and xprop reads back
 * what the window and the window manager say. A test calls Start, then StartProbe or StartApp, and
 * only then the pointer and property calls, which depend on the display name and window id stored
 * by those steps. Since other processes react in their own time, most results are polled for and
 * not read once.
 */
#include "KvTesting/FirstStart.h"
#include "KvTesting/QuickWindow.h"

#include <QDir>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace window_frame_under_window_manager_test {

namespace {

using Kestrova::Testing::QuickWindow;

// The upper limit for one polled condition; a condition that holds earlier ends its wait at once.
constexpr int WaitMilliseconds = 30000;

// One missing tool is enough for false, and the tests then skip themselves and do not fail.
bool HasTools()
{
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    }
    return true;
}

// One X display of the test's own, optionally with a window manager, and the
// probe window on it.
class Display
{
public:
    // Stops the processes even when an ASSERT leaves the test early.
    ~Display() { Stop(); }

    // A display or window manager that did not come up (seen on a loaded
    // machine) is started again from nothing; each failed try is kept for
    // the test's message.
    bool Start(bool withWindowManager)
    {
        for (int attempt = 0; attempt < StartAttempts; ++attempt) {
            if (TryStart(withWindowManager))
                return true;
            _failure += QStringLiteral("attempt %1: %2\n").arg(attempt + 1).arg(_step);
            // The error output has to be read before Stop, which destroys the process objects. The
            // window manager is null if the try ended before it was reached, or if none was
            // wanted.
            for (auto* process : {_windowManager.get(), _server.get()}) {
                if (process)
                    _failure += QString::fromUtf8(process->readAllStandardError()).trimmed() + u'\n';
            }
            Stop();
        }
        return false;
    }

    std::string Failure() const { return _failure.toStdString(); }

private:
    static constexpr int StartAttempts = 3;
    // The limit for each polled step of a try, not for the try as a whole.
    static constexpr int StartStepMilliseconds = 15000;

    // Brings up the server and then the window manager, each proved ready before the next step.
    // _step is set ahead of each step, so when one returns false Start can report which it was.
    bool TryStart(bool withWindowManager)
    {
        const auto until = [](const std::function<bool()>& done) {
            return QuickWindow::WaitUntil(done, StartStepMilliseconds);
        };
        _step = QStringLiteral("the X server did not start");
        // The server picks a free display itself and writes its number to
        // its output: tests running at once never race for one. Without
        // -noreset it resets when its last client leaves (the readiness
        // check below) and drops a client that connects meanwhile.
        _server = std::make_unique<QProcess>();
        _server->start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                        QStringLiteral("-noreset")});
        if (!_server->waitForStarted())
            return false;
        _step = QStringLiteral("the X server announced no display");
        QByteArray announced;
        // The number may arrive in pieces, so the output is gathered until the line end shows it
        // is complete. A server that has exited ends the wait too, instead of using up the full
        // time, and is caught by the state check that follows.
        if (!until([&] {
                announced += _server->readAllStandardOutput();
                return announced.contains('\n') || _server->state() == QProcess::NotRunning;
            }))
            return false;
        bool isNumber = false;
        const int number = announced.trimmed().toInt(&isNumber);
        if (!isNumber || _server->state() == QProcess::NotRunning)
            return false;
        // A server that announces 99 gives the name :99, which Environment passes to the programs
        // started from here on.
        _name = QStringLiteral(":%1").arg(number);
        _step = QStringLiteral("display %1 took no connection").arg(_name);
        // An announced number does not yet prove that clients can connect; an xprop call that
        // succeeds does.
        if (!until([&] { return Run(QStringLiteral("xprop"), {QStringLiteral("-root")}).has_value(); }))
            return false;
        if (withWindowManager) {
            _step = QStringLiteral("the window manager did not start on %1").arg(_name);
            _windowManager = std::make_unique<QProcess>();
            // Has to come after _name is set, or the window manager would look for another
            // display.
            _windowManager->setProcessEnvironment(Environment());
            _windowManager->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
            if (!_windowManager->waitForStarted())
                return false;
            _step = QStringLiteral("the window manager on %1 announced no moves").arg(_name);
            // The wait below also ends when the window manager has exited, so its result alone
            // does not mean success; this flag tells the two apart.
            bool announcedMoves = false;
            if (!until([&] {
                    if (_windowManager->state() == QProcess::NotRunning)
                        return true;
                    // A running process may not manage windows yet. Listing _NET_WM_MOVERESIZE on
                    // the root window shows that it is ready to take over the moves a client asks
                    // for, which the drag tests need.
                    auto root = Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTED")});
                    announcedMoves = root && root->contains(QStringLiteral("_NET_WM_MOVERESIZE"));
                    return announcedMoves;
                }) || !announcedMoves)
                return false;
        }
        return true;
    }

    // Clients are stopped before the server they are connected to, so they can end in order and
    // not by a lost connection. Each gets 3 seconds to end by itself before it is killed. The
    // pointers are reset, so it can be called again and a new try starts with none of the old
    // processes.
    void Stop()
    {
        for (auto* process : {_probe.get(), _windowManager.get(), _server.get()}) {
            if (process && process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(3000))
                    process->kill();
                process->waitForFinished(3000);
            }
        }
        _probe.reset();
        _windowManager.reset();
        _server.reset();
    }

public:

    // Both words are needed in the check, as "frameless" does not contain "framed". Either one
    // will do here, so a wrong frame is reported by the test and not as a failed start.
    bool StartProbe()
    {
        return StartWindow(QStringLiteral(KV_WINDOW_FRAME_PROBE), QStringLiteral("^Kestrova frame probe$"), {},
                           [this] { return Output().contains(u"frameless") || Output().contains(u"framed"); });
    }

    // The application itself, with a home of its own.
    bool StartApp(const QString& home)
    {
        // Holds just the additions; StartWindow lays them over the system's environment. HOME and
        // the XDG directories all point into the test's own home, so the user's settings are
        // neither read nor changed.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
        // The window frame is the workspace's, which follows the first start.
        if (!::Kestrova::Testing::PassFirstStartOfProcess(home + QStringLiteral("/config")))
            return false;
        environment.insert(QStringLiteral("QT_QUICK_CONTROLS_STYLE"), QStringLiteral("Basic"));
        // Built from the display number, so on :99 the name ends in 99 and tests running at once
        // on other displays get other names.
        environment.insert(QStringLiteral("KESTROVA_INSTANCE_NAME"), QStringLiteral("kv-window-frame-test-%1").arg(_name.mid(1)));
        return StartWindow(QStringLiteral(KV_APP_PATH), QStringLiteral("^Kestrova$"), environment,
                           [this] { return Property("_NET_FRAME_EXTENTS").contains(u"="); });
    }

    bool Finished(int milliseconds) { return _probe && _probe->waitForFinished(milliseconds); }

    // Starts the program on this display and waits until a visible window has the title and ready
    // agrees. On failure it adds the state of both the program and the X server to _failure, as
    // either may be the cause.
    bool StartWindow(const QString& program, const QString& title, const QProcessEnvironment& extra,
                     const std::function<bool()>& ready)
    {
        _probe = std::make_unique<QProcess>();
        auto environment = Environment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // Inserted last, so a key in extra wins over the system's value.
        for (const QString& key : extra.keys())
            environment.insert(key, extra.value(key));
        _probe->setProcessEnvironment(environment);
        _probe->start(program, {});
        if (!_probe->waitForStarted())
            return false;
        const bool shown = Until([&] {
            auto found = Run(QStringLiteral("xdotool"),
                             {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title});
            // xdotool reports no match as a failure, so an empty optional here usually means that
            // the window is not up yet, and the poll goes on.
            if (!found || found->trimmed().isEmpty())
                return false;
            // Several matches come one per line and the last is taken: "12\n34" gives "34". It is
            // stored before ready is called because a ready check may read a property of this very
            // window.
            _window = found->trimmed().split(u'\n').last();
            return ready();
        });
        if (!shown) {
            // All values go into one arg call, which fills the places in a single pass, so a
            // percent sign in the program's output is not taken for a place marker.
            _failure += QStringLiteral("%1 on %2: window '%3', %4, said '%5', stderr: %6\n")
                            .arg(QFileInfo(program).fileName(), _name, _window,
                                 _probe->state() == QProcess::NotRunning
                                     ? QStringLiteral("exited with %1").arg(_probe->exitCode())
                                     : QStringLiteral("running"),
                                 Output(), QString::fromUtf8(_probe->readAllStandardError()).trimmed());
            _failure += QStringLiteral("X server: %1, stderr: %2\n")
                            .arg(_server && _server->state() != QProcess::NotRunning ? QStringLiteral("running")
                                                                                      : QStringLiteral("stopped"),
                                 _server ? QString::fromUtf8(_server->readAllStandardError()).trimmed() : QString());
        }
        return shown;
    }

    // Runs an X tool on this display; its output, or none when it failed.
    std::optional<QString> Run(const QString& program, const QStringList& arguments) const
    {
        QProcess process;
        process.setProcessEnvironment(Environment());
        process.start(program, arguments);
        // A tool that hangs for 5 seconds, crashes or returns a non-zero code gives no value. One
        // still running is killed when process goes out of scope.
        if (!process.waitForFinished(5000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return std::nullopt;
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    std::optional<QString> Tool(const QString& program, QStringList arguments) const { return Run(program, arguments); }

    // A failed call gives an empty string, which contains no expected text, so a poll waiting for
    // some text simply tries again.
    QString Property(const char* name) const
    {
        return Run(QStringLiteral("xprop"), {QStringLiteral("-id"), _window, QString::fromLatin1(name)}).value_or(QString());
    }

    // Reads "Position: 120,90" as (120, 90). The minus signs are allowed because a window can lie
    // partly off the screen. With no match it returns (-1, -1), which a real window could have
    // too.
    QPoint Position() const
    {
        const QString geometry = Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), _window}).value_or(QString());
        const auto match = QRegularExpression(QStringLiteral("Position: (-?\\d+),(-?\\d+)")).match(geometry);
        return match.hasMatch() ? QPoint(match.captured(1).toInt(), match.captured(2).toInt()) : QPoint(-1, -1);
    }

    // Reads "Geometry: 640x420" as 640 by 420; with no match the size is invalid, with both sides
    // -1.
    QSize Size() const
    {
        const QString geometry = Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), _window}).value_or(QString());
        const auto match = QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)")).match(geometry);
        return match.hasMatch() ? QSize(match.captured(1).toInt(), match.captured(2).toInt()) : QSize();
    }

    // Pointer actions in the window's coordinates.
    bool Pointer(QStringList actions) const
    {
        return Run(QStringLiteral("xdotool"), actions).has_value();
    }
    // The --window option makes the point relative to the window, so tests need not know where the
    // window has been placed.
    bool MoveTo(QPoint at) const
    {
        return Pointer({QStringLiteral("mousemove"), QStringLiteral("--window"), _window, QString::number(at.x()),
                        QString::number(at.y())});
    }
    // The pointer is moved first, as the click lands wherever it is. A repeat of 2 with 80 ms
    // between the clicks makes a double click.
    bool Click(QPoint at, int repeat = 1) const
    {
        return MoveTo(at) && Pointer({QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(repeat),
                                      QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")});
    }

    // Reading drains the pipe, so the text is collected in _output. Without that, a line consumed
    // by one check, such as the ready check in StartProbe, would be gone for the next.
    QString Output()
    {
        if (_probe)
            _output += QString::fromUtf8(_probe->readAllStandardOutput());
        return _output;
    }

    static bool Until(const std::function<bool()>& done) { return QuickWindow::WaitUntil(done, WaitMilliseconds); }

    const QString& Window() const { return _window; }

private:
    // Starts from the system's environment so that programs and libraries are still found.
    // WAYLAND_DISPLAY is removed so that no client can turn to the desktop session the tests were
    // started from.
    QProcessEnvironment Environment() const
    {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), _name);
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return environment;
    }

    QString _name;
    QString _step;
    // Grows over all tries and is not cleared by Stop, so the message tells of the earlier ones
    // too.
    QString _failure;
    // The X window id as xdotool printed it, passed on unchanged to both tools.
    QString _window;
    QString _output;
    std::unique_ptr<QProcess> _server;
    std::unique_ptr<QProcess> _windowManager;
    std::unique_ptr<QProcess> _probe;
};

// Takes the text of _NET_WM_STATE. Both directions are needed: a window stretched only in height
// or only in width is not maximised.
bool Maximised(const QString& state)
{
    return state.contains(u"_NET_WM_STATE_MAXIMIZED_VERT") && state.contains(u"_NET_WM_STATE_MAXIMIZED_HORZ");
}

TEST(WindowFrameUnderWindowManagerTest, OurFrameMovesMaximisesMinimisesAndClosesThroughTheWindowManager)
{
    if (!HasTools())
        GTEST_SKIP() << "needs Xvfb, openbox, xdotool and xprop (tools/packages.txt)";
    Display display;
    ASSERT_TRUE(display.Start(true)) << display.Failure();
    ASSERT_TRUE(display.StartProbe()) << display.Failure();
    EXPECT_TRUE(display.Output().contains(u"frameless"));

    // No system frame: the window manager draws nothing around it.
    EXPECT_TRUE(Display::Until([&] { return display.Property("_NET_FRAME_EXTENTS").contains(u"= 0, 0, 0, 0"); }))
        << display.Property("_NET_FRAME_EXTENTS").toStdString();

    // A drag on the strip moves the window.
    const QPoint before = display.Position();
    // y 20 is the middle of the probe's strip, which is 40 high.
    ASSERT_TRUE(display.MoveTo(QPoint(300, 20)));
    ASSERT_TRUE(display.Pointer({QStringLiteral("mousedown"), QStringLiteral("1")}));
    for (int step = 1; step <= 10; ++step) {
        // The pauses spread the movement over about 200 ms, so it reaches the window as a drag in
        // steps and not as one jump.
        QThread::msleep(20);
        display.Pointer({QStringLiteral("mousemove_relative"), QStringLiteral("--"), QStringLiteral("12"),
                         QStringLiteral("8")});
    }
    ASSERT_TRUE(display.Pointer({QStringLiteral("mouseup"), QStringLiteral("1")}));
    EXPECT_TRUE(Display::Until([&] {
        const QPoint after = display.Position();
        // Ten steps of (12, 8) add up to (120, 80). Up to 12 pixels off is accepted, one step's
        // width, as part of the movement can be spent before the window manager takes the drag
        // over.
        return std::abs(after.x() - before.x() - 120) <= 12 && std::abs(after.y() - before.y() - 80) <= 12;
    })) << before.x() << "," << before.y() << " to " << display.Position().x() << "," << display.Position().y();

    // A double click on the strip maximises it.
    ASSERT_TRUE(display.Click(QPoint(300, 20), 2));
    EXPECT_TRUE(Display::Until([&] { return Maximised(display.Property("_NET_WM_STATE")); }))
        << display.Property("_NET_WM_STATE").toStdString();

    // The caption buttons: restore, close (the save prompt keeps it open), minimise.
    auto button = [&](int fromRight) {
        // The size is read anew at each click because maximising changes it. Buttons are 46 wide,
        // counted from the right edge, and 23 leads to the middle: at width 640, close is hit at x
        // 617, maximise at 571 and minimise at 525.
        const QSize size = display.Size();
        return QPoint(size.width() - 46 * fromRight + 23, 16);
    };
    ASSERT_TRUE(display.Click(button(2)));
    EXPECT_TRUE(Display::Until([&] { return !Maximised(display.Property("_NET_WM_STATE")); }));
    // Maximised once more, so close and minimise are tried on the maximised window.
    ASSERT_TRUE(display.Click(button(2)));
    EXPECT_TRUE(Display::Until([&] { return Maximised(display.Property("_NET_WM_STATE")); }));
    ASSERT_TRUE(display.Click(button(1)));
    EXPECT_TRUE(Display::Until([&] { return display.Output().contains(u"save prompt"); })) << display.Output().toStdString();
    // A window that had really closed would be withdrawn; this one must still be managed after the
    // refusal.
    EXPECT_FALSE(display.Property("WM_STATE").contains(u"Withdrawn"));
    ASSERT_TRUE(display.Click(button(3)));
    EXPECT_TRUE(Display::Until([&] { return display.Property("WM_STATE").contains(u"Iconic"); }))
        << display.Property("WM_STATE").toStdString();
}

// With nobody on the display to carry out the move, the drag cannot work in the window's own
// frame. The test follows the change twice: in what the probe says and in the hint the window
// sets.
TEST(WindowFrameUnderWindowManagerTest, WithoutAWindowManagerTheFirstDragGivesTheSystemFrameBack)
{
    if (!HasTools())
        GTEST_SKIP() << "needs Xvfb, openbox, xdotool and xprop (tools/packages.txt)";
    Display display;
    ASSERT_TRUE(display.Start(false)) << display.Failure();
    ASSERT_TRUE(display.StartProbe()) << display.Failure();
    // Frameless: the decorations hint asks for none.
    const auto decorations = [&] {
        const QString hints = display.Property("_MOTIF_WM_HINTS");
        // From a value such as "= 0x2, 0x0, 0x0, 0x0, 0x0" the third field is the decorations,
        // here 0x0 for none. A missing or short hint gives an empty string, which the first check
        // rejects.
        const auto values = hints.section(u'=', 1).split(u',');
        return values.size() >= 3 ? values[2].trimmed() : QString();
    };
    EXPECT_EQ(decorations(), QStringLiteral("0x0")) << display.Property("_MOTIF_WM_HINTS").toStdString();

    ASSERT_TRUE(display.MoveTo(QPoint(300, 20)));
    ASSERT_TRUE(display.Pointer({QStringLiteral("mousedown"), QStringLiteral("1")}));
    // One jump of (40, 30) goes well past the small distance at which a press turns into a drag.
    display.Pointer({QStringLiteral("mousemove_relative"), QStringLiteral("--"), QStringLiteral("40"), QStringLiteral("30")});
    ASSERT_TRUE(display.Pointer({QStringLiteral("mouseup"), QStringLiteral("1")}));
    EXPECT_TRUE(Display::Until([&] { return display.Output().contains(u"system frame"); })) << display.Output().toStdString();
    EXPECT_TRUE(Display::Until([&] { return decorations() != QStringLiteral("0x0"); }))
        << display.Property("_MOTIF_WM_HINTS").toStdString();
}

TEST(WindowFrameUnderWindowManagerTest, TheApplicationsWindowIsInOurFrame)
{
    if (!HasTools())
        GTEST_SKIP() << "needs Xvfb, openbox, xdotool and xprop (tools/packages.txt)";
    // Declared before display and so destroyed after it: the application has been stopped by the
    // time its home directory is removed.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    Display display;
    ASSERT_TRUE(display.Start(true)) << display.Failure();
    ASSERT_TRUE(display.StartApp(home.path())) << display.Failure();
    EXPECT_TRUE(Display::Until([&] { return display.Property("_NET_FRAME_EXTENTS").contains(u"= 0, 0, 0, 0"); }))
        << display.Property("_NET_FRAME_EXTENTS").toStdString();

    // The workspace's strip across the top drags the window and maximises it.
    // The app's workspace may still be loading when its frame shows: a drag
    // that found no strip yet is made again.
    const QPoint before = display.Position();
    bool moved = false;
    // At most five drags, with up to 3 seconds each for the window to move. The loop stops at the
    // first that works.
    for (int attempt = 0; attempt < 5 && !moved; ++attempt) {
        ASSERT_TRUE(display.MoveTo(QPoint(600, 14)));
        ASSERT_TRUE(display.Pointer({QStringLiteral("mousedown"), QStringLiteral("1")}));
        for (int step = 1; step <= 10; ++step) {
            QThread::msleep(20);
            // Ten steps of (-6, 5) ask for a move of (-60, 50). The check below accepts any change
            // of position, as the exact distance is tested with the probe.
            display.Pointer({QStringLiteral("mousemove_relative"), QStringLiteral("--"), QStringLiteral("-6"),
                             QStringLiteral("5")});
        }
        ASSERT_TRUE(display.Pointer({QStringLiteral("mouseup"), QStringLiteral("1")}));
        moved = QuickWindow::WaitUntil([&] { return display.Position() != before; }, 3000);
    }
    EXPECT_TRUE(moved);
    // The window manager ends its move when it has read the release, and
    // lets the pointer go only after that: on a loaded machine a double
    // click sent right away may still reach the window manager's grab, so
    // one that maximised nothing is made again.
    bool maximised = false;
    // The loop must stop once the window is maximised, since another double click would restore
    // it.
    for (int attempt = 0; attempt < 3 && !maximised; ++attempt) {
        ASSERT_TRUE(display.Click(QPoint(600, 14), 2));
        maximised = QuickWindow::WaitUntil([&] { return Maximised(display.Property("_NET_WM_STATE")); }, 10000);
    }
    EXPECT_TRUE(maximised) << display.Property("_NET_WM_STATE").toStdString();

    // With nothing unsaved, the close button's close handler lets the application go.
    ASSERT_TRUE(display.Click(QPoint(display.Size().width() - 23, 16)));
    // The process itself has to end, not just its window. The click was at 23 from the right edge,
    // the middle of the close button, which is x 1257 when the window fills the 1280 wide screen.
    EXPECT_TRUE(display.Finished(WaitMilliseconds));
}

} // namespace

} // namespace window_frame_under_window_manager_test
