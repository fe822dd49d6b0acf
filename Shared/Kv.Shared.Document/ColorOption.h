#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/LazySequence.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <utility>

namespace Kestrova::Shared::Canvas::Model::Services::Settings {
// The counters are declared with the canvas settings, a layer above this one.
enum class CampaignUseCountType;
}

namespace Kestrova::Data {

// One paper-colour choice of the page views. A value: nothing changes it
// after construction.
class ColorOption
{
public:
    enum class Type {
        Color = 0,
        CustomColor = 1,
        Camera = 2,
        Pattern = 3,
    };

    using CampaignUseCountType = Shared::Canvas::Model::Services::Settings::CampaignUseCountType;
    using CampaignUseCounts = Shared::Types::LazySequence<CampaignUseCountType>;

    ColorOption(QString name, Shared::Types::Color::ColorComponents color, Type type)
        : _name(std::move(name)), _color(color), _type(type)
    {
    }
    // key: the untranslated name of an entry of the page-options table
    // ("White", "LightGray", ...), which the counters go by; the shown name
    // is its translation, which may be missing or shared.
    ColorOption(QString name, Shared::Types::Color::ColorComponents color, Type type, QString key)
        : _name(std::move(name)), _color(color), _type(type), _key(std::move(key))
    {
    }

    const QString& Name() const { return _name; }
    Shared::Types::Color::ColorComponents Color() const { return _color; }
    Type Kind() const { return _type; }
    // Empty for colours of the user's own.
    const QString& Key() const { return _key; }

    bool IsColor() const { return _type == Type::Color; }
    bool IsCustomColor() const { return _type == Type::CustomColor; }
    bool IsCamera() const { return _type == Type::Camera; }
    bool IsPattern() const { return _type == Type::Pattern; }

    // What to count when a new document gets this background. Defined with
    // the counters (Kv.Shared.Canvas.Model).
    CampaignUseCounts GetCampaignCreateDocumentUseCountTypes() const;
    // What to count when blank pages with this background and pattern are
    // inserted; a pattern without a counter of its own is logged.
    CampaignUseCounts GetCampaignInsertPageUseCountTypes(Shared::Document::Enumerations::PageOverlayMode pattern) const;

    bool operator==(const ColorOption&) const = default;

private:
    QString _name;
    Shared::Types::Color::ColorComponents _color;
    Type _type;
    QString _key;
};

// "Color" (eight upper-case hex digits AARRGGBB), "Name", "IsColor",
// "IsCustomColor", "IsCamera", "IsPattern", in this order.
void to_json(nlohmann::ordered_json& json, const ColorOption& option);
// Reads "Color" and "Name" whatever their case (a missing one is transparent
// black, respectively a null name); the flags are not read, so the option is
// always of kind Color. Anything else throws FormatException.
ColorOption ColorOptionFromJson(const nlohmann::ordered_json& json);

} // namespace Kestrova::Data
