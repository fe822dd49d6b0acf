/*
 * Sets up a cloud cache on real files in a temporary folder and gives tests the means to drive and
 * observe it. The repository reads its user from a state object that the test controls, so a
 * sign-in, sign-out or switch can happen with or without a notification. Results are seen in two
 * ways: recorders collect what the streams push, and file helpers read or plant bytes directly in
 * a user's folder. Asynchronous calls go through Wait, which turns a task into its result.
 */
#pragma once

#include "Kv.Cloud/Services/DataRepository.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"

#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "KvTesting/Cloud/CloudStateStub.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <vector>

namespace Kestrova::Cloud::Services::Testing {

// A cloud state whose user the test sets; a change raises "IsUserAvailable".
class TestCloudState final : public Kestrova::Testing::CloudStateStub
{
public:
    void SetUser(const QString& userId)
    {
        // The id is set before the notification, so a handler that reads the state sees the new
        // user and not the old one.
        SetUserQuietly(userId);
        PropertyChanged.Raise(QStringLiteral("IsUserAvailable"));
    }
    // The user changes before the notification arrives.
    void SetUserQuietly(const QString& userId) { SetUserId(userId); }
};

// Collects what a stream pushes, on whichever thread.
template <typename T>
class Recorder
{
public:
    // Subscribing can deliver kept values at once, while the recorder is still being constructed,
    // so a count may be above 0 before the test does anything.
    explicit Recorder(const CacheStream<T>& stream)
        : _subscription(stream->Subscribe([this](const T& value) {
            std::lock_guard guard(_mutex);
            _values.push_back(value);
        }))
    {
    }
    // Returns a copy made under the lock, so the caller can walk through it while further values
    // arrive.
    std::vector<T> Values() const
    {
        std::lock_guard guard(_mutex);
        return _values;
    }
    std::size_t Count() const { return Values().size(); }
    // Needs at least one recorded value, since back on an empty vector is undefined. Tests
    // therefore assert the count first.
    T Last() const { return Values().back(); }
    // Forgets what was recorded but stays subscribed, so the next push is counted from zero.
    void Clear()
    {
        std::lock_guard guard(_mutex);
        _values.clear();
    }

private:
    mutable std::mutex _mutex;
    std::vector<T> _values;
    // Declared last on purpose to the callback's needs: the mutex and the vector exist before the
    // first push, and the subscription is released before they are destroyed.
    Shared::Types::Reactive::Subscription _subscription;
};

// A repository over a temporary "Cache" folder, signed in as "user-a".
class CloudCacheFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(_folder.isValid());
        QDir(_folder.path()).mkpath(QStringLiteral("Cache"));
        Settings = std::make_shared<AppData::Settings::AppSettings>(_folder.filePath(QStringLiteral("local.json")),
                                                                    _folder.filePath(QStringLiteral("roaming.json")));
        Root = std::make_shared<Shared::Services::Storage::DirectoryWrapper>(
            CachePath(), Shared::Services::Storage::StorageType::LocalState);
        // The user is set before the repository is created, so the repository starts with someone
        // signed in.
        State->SetUser(QStringLiteral("user-a"));
        Repository = std::make_shared<DataRepository>(Root, State, Settings);
    }

    QString CachePath() const { return _folder.filePath(QStringLiteral("Cache")); }

    // A repository of its own over a fresh folder, for one row of a table.
    std::shared_ptr<DataRepository> FreshRepository()
    {
        // The counter gives row-1, row-2 and so on, next to the "Cache" folder. The file helpers
        // below look only in "Cache", so they do not see a row's files. State and settings are
        // shared with the main repository.
        const QString path = _folder.filePath(QStringLiteral("row-%1").arg(++_rows));
        QDir().mkpath(path);
        return std::make_shared<DataRepository>(
            std::make_shared<Shared::Services::Storage::DirectoryWrapper>(path,
                                                                          Shared::Services::Storage::StorageType::LocalState),
            State, Settings);
    }
    QString FilePath(const QString& key, const QString& user = QStringLiteral("user-a")) const
    {
        return CachePath() + QLatin1Char('/') + user + QLatin1Char('/') + key;
    }
    QByteArray FileBytes(const QString& key, const QString& user = QStringLiteral("user-a")) const
    {
        QFile file(FilePath(key, user));
        // The marker text keeps a file that cannot be opened apart from one that is empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    bool FileExists(const QString& key, const QString& user = QStringLiteral("user-a")) const
    {
        return QFile::exists(FilePath(key, user));
    }
    void PutFile(const QString& key, const QByteArray& bytes, const QString& user = QStringLiteral("user-a")) const
    {
        // The user's folder may not exist yet, because a test can plant a file before the
        // repository has written anything.
        QDir(CachePath()).mkpath(user);
        QFile file(FilePath(key, user));
        // A failed assertion here ends only this helper; the calling test is marked as failed but
        // runs on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    template <typename T>
    static T Wait(Shared::Types::Async::SharedTask<T> task)
    {
        return Kestrova::Testing::WaitFor(std::move(task));
    }

    // Runs the event loop until done holds; false when it never does.
    static bool WaitUntil(const std::function<bool()>& done)
    {
        // The limit is 20 seconds. The condition is tested before the deadline, so one that
        // already holds returns true without running any events.
        QDeadlineTimer deadline(20000);
        while (!done()) {
            if (deadline.hasExpired())
                return false;
            // Processing events here lets work queued on this thread run, which a plain sleep
            // would block.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        return true;
    }

    static Data::DocumentMetaDataDto Entry(const QString& id, const QString& title)
    {
        Data::DocumentMetaDataDto entry;
        entry.Id = id;
        entry.Title = title;
        return entry;
    }

    // An absent list and an empty one both give no ids. A test that has to tell them apart must
    // look at the optional itself.
    static QStringList Ids(const std::optional<QList<Data::DocumentMetaDataDto>>& list)
    {
        QStringList ids;
        if (list) {
            for (const auto& entry : *list)
                ids.append(entry.Id);
        }
        return ids;
    }

    std::shared_ptr<TestCloudState> State = std::make_shared<TestCloudState>();
    std::shared_ptr<AppData::Settings::AppSettings> Settings;
    std::shared_ptr<Shared::Services::Storage::DirectoryWrapper> Root;
    std::shared_ptr<DataRepository> Repository;

private:
    QTemporaryDir _folder;
    int _rows = 0;
};

} // namespace Kestrova::Cloud::Services::Testing
