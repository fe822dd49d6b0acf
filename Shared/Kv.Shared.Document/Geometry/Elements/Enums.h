/*
 * Tells path from text among vector elements, with names readable through Qt's meta-object system.
 */
#pragma once

#include <QObject>

namespace Kestrova::Shared::Document::Geometry::Elements {
Q_NAMESPACE

enum class VectorElementType {
    Unknown = 0,
    Path = 1,
    Text = 2,
};
Q_ENUM_NS(VectorElementType)

} // namespace Kestrova::Shared::Document::Geometry::Elements
