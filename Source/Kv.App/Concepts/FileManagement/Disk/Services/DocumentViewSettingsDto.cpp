/*
 * Turns the view settings record into JSON and back. Reading starts from a record of defaults and
 * replaces a member only when the JSON holds a value for it, so a partial file still loads. A
 * value of the wrong kind or out of range abandons the whole record with a FormatException. The
 * member names in Serialize and Deserialize must match, or a stored value is passed over and the
 * default stands.
 */
#include "Kv.App/Concepts/FileManagement/Disk/Services/DocumentViewSettingsDto.h"

#include "Kv.Shared.Diagnostics/FormatException.h"

#include <nlohmann/json.hpp>

namespace Kestrova::Services::FileManagement {

namespace Enumerations = Shared::Document::Enumerations;
using Shared::Diagnostics::FormatException;

namespace {

[[noreturn]] void Bad(const char* member)
{
    throw FormatException(QStringLiteral("The view settings member '%1' is not valid.").arg(QLatin1String(member)));
}

// Treats a missing member and a null one alike. The pointer leads into json and must not outlive
// it.
const nlohmann::json* Member(const nlohmann::json& json, const char* name)
{
    const auto it = json.find(name);
    return it == json.end() || it->is_null() ? nullptr : &*it;
}

void ReadBool(const nlohmann::json& json, const char* name, bool& target)
{
    if (const auto* value = Member(json, name)) {
        if (!value->is_boolean())
            Bad(name);
        target = value->get<bool>();
    }
}

void ReadDouble(const nlohmann::json& json, const char* name, double& target)
{
    if (const auto* value = Member(json, name)) {
        // Whole numbers pass too: 2 is read as 2.0, while the string "2" is refused.
        if (!value->is_number())
            Bad(name);
        target = value->get<double>();
    }
}

std::int32_t ReadInt(const nlohmann::json& json, const char* name, std::int32_t fallback, std::int64_t lowest,
                     std::int64_t highest)
{
    const auto* value = Member(json, name);
    if (!value)
        return fallback;
    // A number written with a fraction, even 1.0, is refused.
    if (!value->is_number_integer())
        Bad(name);
    const auto number = value->get<std::int64_t>();
    // Compared in 64 bits before narrowing: 2147483648 lies above INT32_MAX and is refused here,
    // where narrowing first would have changed its value.
    if (number < lowest || number > highest)
        Bad(name);
    return static_cast<std::int32_t>(number);
}

} // namespace

QByteArray DocumentViewSettingsDto::Serialize() const
{
    // Enums go out as numbers, the form ReadInt expects. A double that is not finite is dumped as
    // null, which reads back as the default.
    nlohmann::json json = {
        {"MarkupMenu", MarkupMenu},
        {"CurrentPage", CurrentPage},
        {"Scale", Scale},
        {"IsZoomLocked", IsZoomLocked},
        {"HorizontalOffset", HorizontalOffset},
        {"VerticalOffset", VerticalOffset},
        {"DocLayoutMode", static_cast<int>(DocLayoutMode)},
        {"PageFitMode", static_cast<int>(PageFitMode)},
        {"AreAnnotationsVisible", AreAnnotationsVisible},
        {"SelectedOverlayMode", static_cast<int>(SelectedOverlayMode)},
        {"UserNotifiedDocIsReadOnly", UserNotifiedDocIsReadOnly},
    };
    return QByteArray::fromStdString(json.dump(2));
}

std::optional<DocumentViewSettingsDto> DocumentViewSettingsDto::Deserialize(const QByteArray& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    // The last argument turns parse exceptions off: bad text comes back as a discarded value and
    // is reported as a FormatException, not as the library's own.
    const auto json = nlohmann::json::parse(text.toStdString(), nullptr, false);
    if (json.is_discarded())
        throw FormatException(QStringLiteral("The view settings are not JSON."));
    if (json.is_null())
        return std::nullopt;
    if (!json.is_object())
        Bad("ViewSettings");

    DocumentViewSettingsDto dto;
    if (const auto* markupMenu = Member(json, "MarkupMenu")) {
        // A first-layout record that cannot be converted leaves the list's defaults.
        if (auto read = MarkupMenuViewSettingsDeserializeConverter::ReadJson(*markupMenu))
            dto.MarkupMenu = std::move(*read);
    }
    // Takes the whole 32-bit range; whether the document has such a page is not checked here.
    dto.CurrentPage = ReadInt(json, "CurrentPage", dto.CurrentPage, INT32_MIN, INT32_MAX);
    ReadDouble(json, "Scale", dto.Scale);
    ReadBool(json, "IsZoomLocked", dto.IsZoomLocked);
    ReadDouble(json, "HorizontalOffset", dto.HorizontalOffset);
    ReadDouble(json, "VerticalOffset", dto.VerticalOffset);
    // The bounds are checked before the cast to the enum: a stored 6 passes, a 7 throws.
    dto.DocLayoutMode = static_cast<Enumerations::DocLayoutMode>(
        ReadInt(json, "DocLayoutMode", static_cast<int>(dto.DocLayoutMode), 0, 6));
    dto.PageFitMode =
        static_cast<Enumerations::PageFitMode>(ReadInt(json, "PageFitMode", static_cast<int>(dto.PageFitMode), 0, 4));
    ReadBool(json, "AreAnnotationsVisible", dto.AreAnnotationsVisible);
    dto.SelectedOverlayMode = static_cast<Enumerations::PageOverlayMode>(
        ReadInt(json, "SelectedOverlayMode", static_cast<int>(dto.SelectedOverlayMode), 0, INT32_MAX));
    ReadBool(json, "UserNotifiedDocIsReadOnly", dto.UserNotifiedDocIsReadOnly);
    return dto;
}

} // namespace Kestrova::Services::FileManagement
