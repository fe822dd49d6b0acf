#pragma once

#include <QObject>

#include <cstdint>

namespace Kestrova::Shared::Document::Annotations {
Q_NAMESPACE

// Stored and compared as numbers: 23 and 24 name no type and must stay
// free, the values are never renumbered.
enum class AnnotationType : std::int32_t {
    Unknown = 0,
    Rectangle = 1,
    Ellipse = 2,
    Line = 3,
    TextHighlight = 4,
    TextUnderline = 5,
    TextStrikeout = 6,
    TextSquiggly = 7,
    Polygon = 8,
    Path = 9,
    FreeText = 10,
    Note = 11,
    Link = 12,
    WidgetCheckBox = 13,
    WidgetTextBox = 14,
    WidgetComboBox = 15,
    WidgetRadioButton = 16,
    WidgetSignature = 17,
    PolyLine = 18,
    FreeTextCallout = 19,
    Snapshot = 20,
    SnapshotPreview = 21,
    EraseContent = 22,
    RichMedia = 25,
    RedactionPreview = 26,
    TextRedactionPreview = 27,
};
Q_ENUM_NS(AnnotationType)

} // namespace Kestrova::Shared::Document::Annotations
