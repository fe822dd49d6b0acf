#pragma once

#include "Kv.App/Concepts/FileManagement/Disk/Services/MarkupMenuViewSettingsDto.h"

#include "Kv.Shared.Document/Enumerations/Enums.h"

#include <nlohmann/json_fwd.hpp>

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace Kestrova::Services::FileManagement {

// How one document was last shown: the top-level record of its
// "ViewSettings.json". Members missing from a file keep these defaults.
struct DocumentViewSettingsDto
{
    MarkupMenuViewSettingsDtoV2 MarkupMenu;
    std::int32_t CurrentPage = 1;
    double Scale = 1.0;
    bool IsZoomLocked = false;
    double HorizontalOffset = 0;
    double VerticalOffset = 0;
    Shared::Document::Enumerations::DocLayoutMode DocLayoutMode =
        Shared::Document::Enumerations::DocLayoutMode::SingleContinuous;
    Shared::Document::Enumerations::PageFitMode PageFitMode = Shared::Document::Enumerations::PageFitMode::FitPage;
    bool AreAnnotationsVisible = true;
    Shared::Document::Enumerations::PageOverlayMode SelectedOverlayMode =
        Shared::Document::Enumerations::PageOverlayMode::None;
    bool UserNotifiedDocIsReadOnly = false;

    // Indented JSON of the record.
    QByteArray Serialize() const;
    // None for empty text or a null record; throws FormatException for text
    // that is not JSON or members of the wrong kind.
    static std::optional<DocumentViewSettingsDto> Deserialize(const QByteArray& text);
};

} // namespace Kestrova::Services::FileManagement
