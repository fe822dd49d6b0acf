#pragma once

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QByteArray>

#include <nlohmann/json.hpp>

#include <cxxabi.h>
#include <memory>
#include <optional>
#include <typeinfo>

namespace Kestrova::Services {

// Small blobs, one file per key inside a folder the caller chooses.
class ICacheService
{
public:
    using IDirectory = Shared::Services::Storage::IDirectory;

    virtual ~ICacheService() = default;

    // The file's bytes; a key never saved gives an empty file and array.
    virtual Shared::Types::Async::SharedTask<QByteArray> Load(QString key, std::shared_ptr<IDirectory> folder) = 0;
    virtual Shared::Types::Async::SharedTask<void> Save(QString key, QByteArray data, std::shared_ptr<IDirectory> folder) = 0;
    virtual Shared::Types::Async::SharedTask<bool> Exists(QString key, std::shared_ptr<IDirectory> folder) = 0;
    // The folder's report: false when there was no such file to delete.
    virtual Shared::Types::Async::SharedTask<bool> Delete(QString key, std::shared_ptr<IDirectory> folder) = 0;

    // The value as JSON (nlohmann from_json); none for an empty or unreadable
    // entry, which is logged and never thrown.
    template <typename T>
    Shared::Types::Async::SharedTask<std::optional<T>> Load(QString key, std::shared_ptr<IDirectory> folder)
    {
        try {
            auto loading = Load(std::move(key), std::move(folder));
            const QByteArray bytes = co_await std::move(loading);
            if (bytes.trimmed().isEmpty())
                co_return std::nullopt;
            co_return nlohmann::json::parse(bytes.constData(), bytes.constData() + bytes.size()).template get<T>();
        } catch (...) {
            Shared::Diagnostics::Logging::Logger::Write(
                std::current_exception(), true,
                QStringLiteral("Failed to load ") + TypeName<T>() + QStringLiteral(" from local storage."));
        }
        co_return std::nullopt;
    }

    // Writes the value as JSON (nlohmann to_json); failures are logged only.
    template <typename T>
    Shared::Types::Async::SharedTask<void> Save(QString key, T data, std::shared_ptr<IDirectory> folder)
    {
        try {
            const std::string text = nlohmann::json(data).dump();
            auto saving = Save(std::move(key), QByteArray::fromStdString(text), std::move(folder));
            co_await std::move(saving);
        } catch (...) {
            Shared::Diagnostics::Logging::Logger::Write(
                std::current_exception(), true, QStringLiteral("Failed to serialize ") + TypeName<T>() + QStringLiteral("."));
        }
    }

    // The type's own name, without its namespaces.
    template <typename T>
    static QString TypeName()
    {
        int status = 0;
        char* demangled = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        QString name = QString::fromLatin1(status == 0 && demangled ? demangled : typeid(T).name());
        std::free(demangled);
        const qsizetype template_ = name.indexOf(QLatin1Char('<'));
        const qsizetype scope = name.lastIndexOf(QStringLiteral("::"), template_ < 0 ? -1 : template_);
        return scope < 0 ? name : name.mid(scope + 2);
    }
};

} // namespace Kestrova::Services
