/*
 * Tests the single-instance channel inside one process, with threads in the place of later
 * launches. Typically a test starts a primary under a fresh name, then lets another instance or a
 * raw socket talk to it from a second thread. The primary answers from its event loop, so its
 * thread must keep processing events while the other side waits; a plain blocking wait would stall
 * both. The tests compare the returned roles, the activations the primary signals and the raw
 * replies.
 */
#include "Kv.App/Services/AppLaunch/SingleInstance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QUuid>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <cstring>
#include <thread>
#include <vector>

namespace single_instance_test {

namespace {

using Kestrova::Services::AppLaunch::CommandLineActivation;
using Kestrova::Services::AppLaunch::SingleInstance;
using Role = SingleInstance::Role;

// Gives each call its own channel, so tests running side by side, or a socket file left by an
// aborted run, cannot meet under one name.
QString UniqueName()
{
    return QStringLiteral("kv-single-instance-test-%1").arg(QUuid::createUuid().toString(QUuid::Id128));
}

CommandLineActivation FileActivation(const QStringList& files)
{
    CommandLineActivation activation;
    activation.ActivationKind = CommandLineActivation::Kind::File;
    activation.Files = files;
    return activation;
}

// A later process's side, on its own thread so that the primary's event loop
// can answer while it blocks.
std::future<Role> StartLater(const QString& name, const CommandLineActivation& activation)
{
    // The name and activation are captured by value because callers pass temporaries that are gone
    // before the thread finishes.
    return std::async(std::launch::async, [name, activation] {
        SingleInstance later(name);
        return later.Start(activation, 5000);
    });
}

// Polls with a zero timeout inside qWaitFor, which processes this thread's events between polls.
// Calling get() at once would block the primary that the later instance is waiting for. After a
// timeout the expectation fails, but get() still blocks until the thread ends.
Role WaitFor(std::future<Role>& role)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return role.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 10000));
    return role.get();
}

// Sends raw bytes as another client would and returns what came back.
QByteArray SendRaw(const QString& name, const QByteArray& bytes)
{
    // The marker "<no connection>" keeps a failed connection apart from an empty result, which
    // means the server was reached but sent nothing.
    std::future<QByteArray> answer = std::async(std::launch::async, [name, bytes] {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (!socket.waitForConnected(5000))
            return QByteArrayLiteral("<no connection>");
        socket.write(bytes);
        socket.waitForBytesWritten(5000);
        QByteArray received;
        // Reads until the server hangs up or stays silent for a second. Without a reply the thread
        // needs at most about 5 + 5 + 1 = 11 seconds, inside the 15 seconds allowed below.
        while (socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(1000))
            received += socket.readAll();
        return received;
    });
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 15000));
    return answer.get();
}

TEST(SingleInstanceTest, FirstStartListensAndLaterStartForwardsItsFiles)
{
    const QString name = UniqueName();
    SingleInstance first(name);
    ASSERT_EQ(first.Start({}), Role::Primary);
    EXPECT_TRUE(first.IsListening());
    // Attached after the primary's own start, so the single activation expected below is the
    // forwarded one.
    QSignalSpy received(&first, &SingleInstance::ActivationReceived);

    std::future<Role> later = StartLater(name, FileActivation({QStringLiteral("/tmp/a b.pdf"), QStringLiteral("/tmp/c.pdf")}));
    EXPECT_EQ(WaitFor(later), Role::Forwarded);
    ASSERT_EQ(received.size(), 1);
    // The first front() is the earliest emission, the second its first argument. The assertion on
    // the size keeps both calls off an empty list.
    const auto activation = received.front().front().value<CommandLineActivation>();
    EXPECT_EQ(activation.ActivationKind, CommandLineActivation::Kind::File);
    EXPECT_EQ(activation.Files, (QStringList{QStringLiteral("/tmp/a b.pdf"), QStringLiteral("/tmp/c.pdf")}));
}

TEST(SingleInstanceTest, TheChannelIsOwnerOnly)
{
    const QString name = UniqueName();
    SingleInstance first(name);
    ASSERT_EQ(first.Start({}), Role::Primary);
    const QString path = QDir::temp().filePath(name);
    ASSERT_TRUE(QFile::exists(path));
    // Masks out the owner and execute bits, which may have any value: mode 0700 passes, while 0770
    // leaves the group bits set and fails.
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
        QFileDevice::Permissions{});
}

TEST(SingleInstanceTest, AStaleSocketIsReplaced)
{
    const QString name = UniqueName();
    const QByteArray path = QDir::temp().filePath(name).toLocal8Bit();
    // A socket file bound by a process that died: nobody accepts on it.
    const int descriptor = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(descriptor, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, so that at least one byte of the zeroed array remains as the terminator after
    // the copy.
    ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    ASSERT_EQ(bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Closing a bound Unix socket does not remove its file. The path stays occupied, and a plain
    // bind to it would fail, so Start has to clear it to become primary.
    close(descriptor);
    ASSERT_TRUE(QFile::exists(QString::fromLocal8Bit(path)));

    SingleInstance first(name);
    EXPECT_EQ(first.Start({}), Role::Primary);
    EXPECT_TRUE(first.IsListening());
}

TEST(SingleInstanceTest, RacingFirstStartsEndWithOneServer)
{
    const QString name = UniqueName();
    constexpr int starts = 6;
    std::vector<std::future<Role>> roles;
    std::atomic<int> ready{0};
    // Each racer keeps its instance alive until all have started, so a
    // primary stays listening while the others forward.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::vector<std::unique_ptr<QThread>> threads;
    std::vector<std::promise<Role>> promises(starts);
    // All futures are taken before any thread runs, so the vector of promises is only used by
    // index afterwards.
    for (int i = 0; i < starts; ++i)
        roles.push_back(promises[static_cast<std::size_t>(i)].get_future());
    for (int i = 0; i < starts; ++i) {
        // The loop counter is copied because it changes while the threads run. Everything else is
        // shared by reference and must outlive the threads, which the waits at the end ensure.
        threads.emplace_back(QThread::create([&, i] {
            SingleInstance instance(name);
            ++ready;
            // Holds each racer until all six instances exist, so that their Start calls overlap
            // instead of running one after another.
            while (ready.load() < starts)
                std::this_thread::yield();
            const Role role = instance.Start({}, 2000);
            // Published before the event loop below begins, since the test thread releases the
            // racers only after it has all the roles.
            promises[static_cast<std::size_t>(i)].set_value(role);
            // The primary answers the others from its own thread.
            while (released.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }));
        threads.back()->start();
    }
    int primaries = 0;
    int forwarded = 0;
    for (auto& role : roles) {
        const Role value = role.get();
        primaries += value == Role::Primary ? 1 : 0;
        forwarded += value == Role::Forwarded ? 1 : 0;
    }
    // Has to come before the waits, because each thread loops until it is released.
    release.set_value();
    for (auto& thread : threads)
        thread->wait();
    // A role that is neither primary nor forwarded is counted in neither sum, so 1 and 5 together
    // account for all six starts.
    EXPECT_EQ(primaries, 1);
    EXPECT_EQ(forwarded, starts - 1);
}

TEST(SingleInstanceTest, AReleasedChannelCanBeTakenOver)
{
    const QString name = UniqueName();
    SingleInstance first(name);
    ASSERT_EQ(first.Start({}), Role::Primary);
    first.Release();
    EXPECT_FALSE(first.IsListening());
    // The first instance is still alive here, so it is Release and not its destructor that frees
    // the name.
    SingleInstance next(name);
    EXPECT_EQ(next.Start({}), Role::Primary);
}

TEST(SingleInstanceTest, MalformedAndOversizedMessagesAreIgnored)
{
    const QString name = UniqueName();
    SingleInstance first(name);
    ASSERT_EQ(first.Start({}), Role::Primary);
    QSignalSpy received(&first, &SingleInstance::ActivationReceived);

    // Covers text that is not JSON, a root that is not an object, a relative path, an empty file
    // list, a foreign address scheme, a wrongly typed argument, an unknown kind and a message 100
    // bytes over the limit. The last one has no line end either.
    const std::vector<QByteArray> messages{
        QByteArrayLiteral("not json\n"),
        QByteArrayLiteral("[1,2]\n"),
        QByteArrayLiteral("{\"kind\":\"file\",\"files\":[\"relative.pdf\"]}\n"),
        QByteArrayLiteral("{\"kind\":\"file\",\"files\":[]}\n"),
        QByteArrayLiteral("{\"kind\":\"protocol\",\"address\":\"https://example.org\"}\n"),
        QByteArrayLiteral("{\"kind\":\"launch\",\"arguments\":7}\n"),
        QByteArrayLiteral("{\"kind\":\"other\"}\n"),
        QByteArray(SingleInstance::MaximumMessageSize + 100, 'x'),
    };
    for (const QByteArray& message : messages) {
        SCOPED_TRACE(message.left(60).toStdString());
        // An empty reply, and not the connection marker, shows that the server took the connection
        // and withheld its acknowledgement.
        EXPECT_EQ(SendRaw(name, message), QByteArray());
    }
    EXPECT_EQ(received.size(), 0);

    // The channel still serves a well-formed activation afterwards.
    CommandLineActivation launch;
    launch.LaunchString = QStringLiteral("ShowView=DocBuilder");
    EXPECT_EQ(SendRaw(name, SingleInstance::Encode(launch)), QByteArrayLiteral("ok\n"));
    // The count is still 1 after eight refused messages, so none of them was delivered late.
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.front().front().value<CommandLineActivation>().LaunchString, QStringLiteral("ShowView=DocBuilder"));
}

TEST(SingleInstanceTest, EncodingRoundTripsEveryKind)
{
    CommandLineActivation protocol;
    protocol.ActivationKind = CommandLineActivation::Kind::Protocol;
    protocol.ProtocolAddress = QUrl(QStringLiteral("kestrovapdf:documents/links/abc/consume"));
    const auto decoded = SingleInstance::Decode(SingleInstance::Encode(protocol));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->ActivationKind, CommandLineActivation::Kind::Protocol);
    EXPECT_EQ(decoded->ProtocolAddress, protocol.ProtocolAddress);

    // The letter outside ASCII shows that paths survive the conversion to bytes and back.
    const auto files = SingleInstance::Decode(SingleInstance::Encode(FileActivation({QStringLiteral("/x/ü.pdf")})));
    ASSERT_TRUE(files.has_value());
    EXPECT_EQ(files->Files, QStringList{QStringLiteral("/x/ü.pdf")});
}

} // namespace

} // namespace single_instance_test
