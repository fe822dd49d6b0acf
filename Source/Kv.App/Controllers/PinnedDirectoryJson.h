#pragma once

#include "Kv.Shared.Canvas.Model/Data/Storage/UserDirectory.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>

namespace Kestrova::Shared::Canvas::Model::Data::Storage {

// A pinned folder in "Directories.json": ItemType, StorageType, Key, Path,
// Name and DateCreated (ISO 8601 with offset). Only the key matters when
// read back; the rest is refreshed from the folder.
void to_json(nlohmann::json& json, const std::shared_ptr<UserDirectory>& directory);
void from_json(const nlohmann::json& json, std::shared_ptr<UserDirectory>& directory);

} // namespace Kestrova::Shared::Canvas::Model::Data::Storage
