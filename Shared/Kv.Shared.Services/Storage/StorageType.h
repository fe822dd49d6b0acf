#pragma once

#include <cstdint>

namespace Kestrova::Shared::Services::Storage {

// Where an item lives; given by whoever wraps it.
enum class StorageType : int32_t {
    External = 0,
    TempState = 1,
    LocalState = 2,
    RoamingState = 3,
};

enum class DirectoryItemType : int32_t {
    Directory = 0,
    File = 1,
};

// What creating a file does when the name is taken.
enum class CollisionOption : int32_t {
    GenerateUniqueName = 0,   // "name (2).ext", "name (3).ext", ...
    ReplaceExisting = 1,
    FailIfExists = 2,
    OpenIfExists = 3,
};

// The photo orientation values of image metadata (EXIF numbering).
enum class PhotoOrientation : int32_t {
    Unspecified = 0,
    Normal = 1,
    FlipHorizontal = 2,
    Rotate180 = 3,
    FlipVertical = 4,
    Transpose = 5,
    Rotate270 = 6,
    Transverse = 7,
    Rotate90 = 8,
};

} // namespace Kestrova::Shared::Services::Storage
