#pragma once

#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QString>

#include <utility>

namespace Kestrova::Data {

// One paper-colour choice of the page views.
class ColorOption
{
public:
    enum class Type {
        Color = 0,
        CustomColor = 1,
        Camera = 2,
        Pattern = 3,
    };

    ColorOption(QString name, Shared::Types::Color::ColorComponents color, Type type)
        : _name(std::move(name)), _color(color), _type(type)
    {
    }

    const QString& Name() const { return _name; }
    Shared::Types::Color::ColorComponents Color() const { return _color; }
    Type Kind() const { return _type; }

    bool IsColor() const { return _type == Type::Color; }
    bool IsCustomColor() const { return _type == Type::CustomColor; }
    bool IsCamera() const { return _type == Type::Camera; }
    bool IsPattern() const { return _type == Type::Pattern; }

private:
    QString _name;
    Shared::Types::Color::ColorComponents _color;
    Type _type;
};

} // namespace Kestrova::Data
