#pragma once

#include "Kv.App/Themes/KvStyle.h"

#include <QObject>
#include <QStringList>

namespace Kestrova {

// The theme's styles, in declaration order.
#define KV_STYLE_RESOURCES(X) \
    X(ArrowIconStyle) X(ArrowSelectIconStyle) X(BookmarkIconStyle) \
    X(CalibrateIconStyle) X(CalloutIconStyle) X(ClearTextIconStyle) \
    X(CloudIconStyle) X(EllipseIconStyle) X(EmailIconStyle) \
    X(HighlightPenIconStyle) X(EraserIconStyle) X(GrayButtonStyle) \
    X(GroupSelectIconStyle) X(HighlightTextIconStyle) X(HotspotIconStyle) \
    X(ImageFromCameraIconStyle) X(ImageFromFileIconStyle) X(LassoSelectIconStyle) \
    X(LetterIconStyle) X(LineIconStyle) X(LinkIconStyle) \
    X(LineMeasureIconStyle) X(MarkerIconStyle) X(MeasureIconStyle) \
    X(NoteIconStyle) X(NumberIconStyle) X(PanSelectIconStyle) \
    X(PathSelectIconStyle) X(PenIconStyle) X(PhotoIconStyle) \
    X(PolygonAreaIconStyle) X(PolygonIconStyle) X(PolyLineIconStyle) \
    X(PolyLineMeasureIconStyle) X(RectangleIconStyle) X(RectangularAreaIconStyle) \
    X(RedoIconStyle) X(ShapeIconStyle) X(SignatureIconStyle) \
    X(SoundIconStyle) X(StampIconStyle) X(StrikeoutTextIconStyle) \
    X(SquiglyTextIconStyle) X(TagIconStyle) X(TextBoxIconStyle) \
    X(TextSelectIconStyle) X(UnderlineTextIconStyle) X(UndoIconStyle) \
    X(AcceptIconStyle) X(SendIconStyle) X(TextEditTextBoxStyle) \
    X(FreeTextEditTextBoxStyle)

// The shared styles that code reaches: each a plain read-write KvStyle,
// empty until the theme sets it.
class StyleResources
{
public:
#define KV_STYLE_MEMBER(name) \
    const KvStyle& name() const { return _##name; } \
    void Set##name(KvStyle value) { _##name = std::move(value); }
    KV_STYLE_RESOURCES(KV_STYLE_MEMBER)
#undef KV_STYLE_MEMBER

    static const QStringList& Names();
    // Reads every style from the theme object's map property of the same
    // name with a lower-case first letter.
    void Load(const QObject& theme);

private:
#define KV_STYLE_FIELD(name) KvStyle _##name;
    KV_STYLE_RESOURCES(KV_STYLE_FIELD)
#undef KV_STYLE_FIELD
};

} // namespace Kestrova
