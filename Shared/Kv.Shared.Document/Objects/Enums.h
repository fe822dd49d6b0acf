#pragma once

#include <QObject>

namespace Kestrova::Shared::Document::Objects {
Q_NAMESPACE

// Live objects report Annotation, Viewport, Text, Appearance, Image and
// Bookmark; the other values belong to the plain records.
enum class DocumentObjectType {
    Unknown = 0,
    Annotation = 1,
    Viewport = 2,
    Text = 3,
    Appearance = 4,
    Image = 5,
    Measure = 6,
    NumberFormat = 7,
    Bookmark = 8,
    RedactionAppearance = 9,
    GroupedObject = 10,
};
Q_ENUM_NS(DocumentObjectType)

} // namespace Kestrova::Shared::Document::Objects
