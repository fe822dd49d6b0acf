/*
 * Gives a storage test its own temporary directory tree and points the XDG variables into it
 * before the test body runs, with helpers to build paths, write files and read them back. The tree
 * goes away with the fixture.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Kestrova::Shared::Services::Storage::Testing {

// A temporary folder with the desktop's data, cache and config homes inside
// it, so the trash and the application folders stay in the test.
class StorageTestFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a folder, SetUp ends here and the process's variables stay as they were.
        ASSERT_TRUE(_root.isValid());
        for (const char* folder : {"work", "data", "cache", "config"})
            QDir(_root.path()).mkpath(folder);
        qputenv("XDG_DATA_HOME", _root.filePath("data").toUtf8());
        qputenv("XDG_CACHE_HOME", _root.filePath("cache").toUtf8());
        qputenv("XDG_CONFIG_HOME", _root.filePath("config").toUtf8());
    }

    QString Work() const { return _root.filePath("work"); }
    QString WorkPath(const QString& name) const { return Work() + '/' + name; }
    // The trash lies in the redirected data home, so a.txt is looked for at
    // data/Trash/files/a.txt.
    QString TrashPath(const QString& name) const { return _root.filePath("data/Trash/files/" + name); }

    static void Put(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    static QByteArray Content(const QString& path)
    {
        QFile file(path);
        // The marker tells a file that cannot be opened from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

private:
    QTemporaryDir _root;
};

} // namespace Kestrova::Shared::Services::Storage::Testing
