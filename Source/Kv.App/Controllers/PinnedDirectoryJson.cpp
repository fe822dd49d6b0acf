#include "Kv.App/Controllers/PinnedDirectoryJson.h"

#include <nlohmann/json.hpp>

#include <QDateTime>

namespace Kestrova::Shared::Canvas::Model::Data::Storage {

namespace {

QString Text(const nlohmann::json& json, const char* name)
{
    const auto member = json.find(name);
    return member != json.end() && member->is_string() ? QString::fromStdString(member->get<std::string>()) : QString();
}

} // namespace

void to_json(nlohmann::json& json, const std::shared_ptr<UserDirectory>& directory)
{
    json = nlohmann::json{
        {"ItemType", static_cast<int>(Shared::Services::Storage::DirectoryItemType::Directory)},
        {"StorageType", static_cast<int>(directory->StorageType())},
        {"Key", directory->Key().toStdString()},
        {"Path", directory->Path().toStdString()},
        {"Name", directory->Name().toStdString()},
        {"DateCreated", directory->DateCreated().toString(Qt::ISODateWithMs).toStdString()},
    };
}

void from_json(const nlohmann::json& json, std::shared_ptr<UserDirectory>& directory)
{
    directory = std::make_shared<UserDirectory>();
    if (!json.is_object())
        return;
    const auto storage = json.find("StorageType");
    if (storage != json.end() && storage->is_number_integer()) {
        const auto value = storage->get<int>();
        if (value >= 0 && value <= static_cast<int>(Shared::Services::Storage::StorageType::RoamingState))
            directory->SetStorageType(static_cast<Shared::Services::Storage::StorageType>(value));
    }
    directory->SetKey(Text(json, "Key"));
    directory->SetPath(Text(json, "Path"));
    directory->SetName(Text(json, "Name"));
    directory->SetDateCreated(QDateTime::fromString(Text(json, "DateCreated"), Qt::ISODateWithMs));
}

} // namespace Kestrova::Shared::Canvas::Model::Data::Storage
