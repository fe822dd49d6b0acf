#pragma once

#include <QObject>

#include <cstdint>

namespace Kestrova::Shared::Canvas::Extensions {
Q_NAMESPACE

// Its name is the component an offset or scale animation drives ("X").
enum class AnimationAxis : int32_t { X = 0, Y = 1, Z = 2 };
Q_ENUM_NS(AnimationAxis)

// Its name is the prefix of the inset a clip animation drives ("Top").
enum class ClipAnimationDirection : int32_t { Top = 0, Bottom = 1, Left = 2, Right = 3 };
Q_ENUM_NS(ClipAnimationDirection)

// The properties an implicit animation replays; a name is also the key
// under which its animation is kept.
enum class VisualPropertyType : int32_t {
    None = 0,
    Opacity = 1,
    Offset = 2,
    Scale = 4,
    Size = 8,
    RotationAngleInDegrees = 16,
    All = -1,
};
Q_ENUM_NS(VisualPropertyType)

constexpr bool HasFlag(VisualPropertyType value, VisualPropertyType flag)
{
    return (static_cast<uint32_t>(value) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

} // namespace Kestrova::Shared::Canvas::Extensions
