#pragma once

#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/AsyncCapacitor.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Collections/AsyncCollection.h"

#include "Kv.Shared.Diagnostics/FormatException.h"

#include <nlohmann/json.hpp>

#include <QList>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace Kestrova {

// An asynchronous collection kept in one JSON file of a folder: a compact
// array of the items in order, each in T's nlohmann form (to_json/from_json
// found for T). Changes do not save; the owner calls Save, and a burst of
// saves writes once, a second after the first, with the items of that moment.
//
//   DataCollection<UserDirectory> directories(folder, "Directories.json");
//   co_await directories.Load();
//   co_await directories.Add(directory);
//   co_await directories.Save();
//
// The collection must outlive its Load and Save operations.
template <typename T>
class DataCollection : public Shared::Types::Collections::AsyncCollection<T>
{
    using Base = Shared::Types::Collections::AsyncCollection<T>;

public:
    // Decides for each stored item whether it is taken in.
    using CreatedCallback = std::function<Shared::Types::Async::SharedTask<bool>(T)>;

    DataCollection(std::shared_ptr<Shared::Services::Storage::IDirectory> directory, QString key)
        : _key(std::move(key))
        , _directory(std::move(directory))
    {
    }

    // Writes the items; a request while another waits out its second
    // finishes at once without writing.
    Shared::Types::Async::SharedTask<void> Save()
    {
        auto request = _capacitor.RequestExecute();
        if (!co_await std::move(request))
            co_return;

        QString text;
        {
            auto hold = co_await this->InternalLocker.LockRead();
            auto serialising = Serialise(this->ToList());
            text = co_await std::move(serialising);
        }

        auto file = File();
        if (!file) {
            auto creating = _directory->CreateFile(_key, Shared::Services::Storage::CollisionOption::OpenIfExists);
            file = co_await std::move(creating);
            SetFile(file);
        }
        auto writing = file->WriteText(std::move(text));
        co_await std::move(writing);
    }

    // Replaces the items with the stored ones and answers their number. A
    // missing or empty file, malformed JSON or a JSON null answer 0 and change
    // nothing; well-formed JSON that is not a list of T fails with
    // FormatException, also changing nothing. The new list is complete,
    // onCreated asked for every item, before it replaces the old one, so a
    // failure never leaves a partial list behind. onCreated runs under the
    // collection's write lock and must not wait for its locked operations.
    Shared::Types::Async::SharedTask<std::int32_t> Load(CreatedCallback onCreated = {})
    {
        auto file = File();
        if (!file) {
            auto finding = _directory->GetFile(_key);
            file = co_await std::move(finding);
            if (!file)
                co_return 0;
            SetFile(file);
        }

        auto reading = file->ReadText();
        const QString text = co_await std::move(reading);
        if (text.isEmpty())
            co_return 0;
        auto parsing = Parse(text);
        auto parsed = co_await std::move(parsing);
        if (!parsed)
            co_return 0;

        auto hold = co_await this->InternalLocker.LockWrite();
        QList<T> accepted;
        if (onCreated) {
            for (T& item : *parsed) {
                auto asking = onCreated(item);
                if (co_await std::move(asking))
                    accepted.append(std::move(item));
            }
        } else {
            accepted = std::move(*parsed);
        }
        auto clearing = this->ClearUnlocked();
        co_await std::move(clearing);
        auto adding = this->AddUnlocked(std::move(accepted));
        co_await std::move(adding);
        co_return this->Count();
    }

private:
    static Shared::Types::Async::SharedTask<QString> Serialise(QList<T> items)
    {
        co_await Shared::Types::Async::ResumeOnThreadPool();
        nlohmann::json array = nlohmann::json::array();
        for (const T& item : items)
            array.push_back(item);
        co_return QString::fromStdString(array.dump());
    }

    // None for malformed text and for null.
    static Shared::Types::Async::SharedTask<std::optional<QList<T>>> Parse(QString text)
    {
        co_await Shared::Types::Async::ResumeOnThreadPool();
        auto token = nlohmann::json::parse(text.toStdString(), nullptr, false);
        if (token.is_discarded() || token.is_null())
            co_return std::nullopt;
        if (!token.is_array())
            throw Shared::Diagnostics::FormatException(QStringLiteral("The stored items are not a list"));
        QList<T> items;
        items.reserve(static_cast<qsizetype>(token.size()));
        try {
            for (const auto& element : token)
                items.append(element.template get<T>());
        } catch (const nlohmann::json::exception& error) {
            throw Shared::Diagnostics::FormatException(
                QStringLiteral("A stored item does not read: %1").arg(QString::fromUtf8(error.what())));
        }
        co_return items;
    }

    std::shared_ptr<Shared::Services::Storage::IFile> File() const
    {
        std::lock_guard guard(_fileMutex);
        return _file;
    }

    void SetFile(const std::shared_ptr<Shared::Services::Storage::IFile>& file)
    {
        std::lock_guard guard(_fileMutex);
        if (!_file)
            _file = file;
    }

    Shared::Types::Async::AsyncCapacitor _capacitor{false, std::chrono::seconds(1)};
    const QString _key;
    const std::shared_ptr<Shared::Services::Storage::IDirectory> _directory;
    mutable std::mutex _fileMutex;
    std::shared_ptr<Shared::Services::Storage::IFile> _file;
};

} // namespace Kestrova
