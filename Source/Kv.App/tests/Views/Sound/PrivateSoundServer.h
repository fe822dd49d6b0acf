#pragma once

// A sound server of the test's own (pulseaudio with the modules given), in a
// private runtime folder; the process's sound-server address points at it
// once it answers. Stopped when it goes; started again after Stop, it comes
// back at the same address, as a user's server does when it restarts.

#include "KvTesting/QuickWindow.h"

#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

namespace Kestrova::Sound::Testing {

using Kestrova::Testing::QuickWindow;

class SoundServer
{
public:
    bool Start(const QStringList& modules)
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (program.isEmpty() || !_runtime.isValid())
            return false;
        _socket = _runtime.filePath(QStringLiteral("native"));
        // A server that was killed leaves its socket's file behind.
        QFile::remove(_socket);
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), _runtime.path());
        environment.insert(QStringLiteral("HOME"), _runtime.path());
        _server.setProcessEnvironment(environment);
        _server.setProcessChannelMode(QProcess::MergedChannels);
        QStringList arguments{QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--system=no"),
                              QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                              QStringLiteral("--disable-shm=yes")};
        for (const QString& module : modules)
            arguments << QStringLiteral("-L") << module;
        arguments << QStringLiteral("-L")
                  << QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + _socket;
        _server.start(program, arguments);
        if (!_server.waitForStarted(10000))
            return false;
        // The socket's file comes before the server takes connections on
        // it; a loaded machine showed the gap.
        const bool ready = QuickWindow::WaitUntil([&] {
            if (_server.state() != QProcess::Running || !QFile::exists(_socket))
                return false;
            QLocalSocket probe;
            probe.connectToServer(_socket);
            return probe.waitForConnected(1000);
        }, 20000);
        qputenv("XDG_RUNTIME_DIR", _runtime.path().toUtf8());
        qputenv("PULSE_SERVER", (QStringLiteral("unix:") + _socket).toUtf8());
        return ready;
    }
    ~SoundServer() { Stop(); }
    // Gone at once, as a server that crashes: its clients lose their streams.
    void Stop()
    {
        if (_server.state() == QProcess::NotRunning)
            return;
        _server.kill();
        _server.waitForFinished(5000);
    }
    QString Output() { return QString::fromLocal8Bit(_server.readAll()); }

private:
    QTemporaryDir _runtime;
    QString _socket;
    QProcess _server;
};

} // namespace Kestrova::Sound::Testing
