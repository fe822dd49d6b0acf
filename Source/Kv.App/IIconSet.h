/*
 * Declares one accessor per tool icon style from a single list of names. KV_ICON_SET_STYLES
 * applies the macro it is given to each name, and IconSet expands the same list for its overrides
 * and their definitions, so the three cannot drift apart. The list therefore stays defined after
 * this header, while the helper macro is undefined right after use.
 */
#pragma once

#include "Kv.App/Themes/KvStyle.h"

namespace Kestrova {

// The tool icons' styles by name, in the theme's declaration order.
#define KV_ICON_SET_STYLES(X) \
    X(ArrowIconStyle) X(ArrowSelectIconStyle) X(BookmarkIconStyle) \
    X(CalibrateIconStyle) X(CalloutIconStyle) X(ClearTextIconStyle) \
    X(CloudIconStyle) X(EllipseIconStyle) X(EmailIconStyle) \
    X(HighlightPenIconStyle) X(EraserIconStyle) X(GrayButtonStyle) \
    X(GroupSelectIconStyle) X(HighlightTextIconStyle) X(HotspotIconStyle) \
    X(ImageFromCameraIconStyle) X(ImageFromFileIconStyle) X(LassoSelectIconStyle) \
    X(LetterIconStyle) X(LineIconStyle) X(LineMeasureIconStyle) \
    X(LinkIconStyle) X(MarkerIconStyle) X(MeasureIconStyle) \
    X(NoteIconStyle) X(NumberIconStyle) X(PanSelectIconStyle) \
    X(PathSelectIconStyle) X(PenIconStyle) X(PhotoIconStyle) \
    X(PolygonAreaIconStyle) X(PolygonIconStyle) X(PolyLineIconStyle) \
    X(PolyLineMeasureIconStyle) X(RectangleIconStyle) X(RectangularAreaIconStyle) \
    X(RedoIconStyle) X(ShapeIconStyle) X(SignatureIconStyle) \
    X(SoundIconStyle) X(StampIconStyle) X(StrikeoutTextIconStyle) \
    X(SquiglyTextIconStyle) X(TagIconStyle) X(TextBoxIconStyle) \
    X(TextSelectIconStyle) X(UnderlineTextIconStyle) X(UndoIconStyle)

// The application's tool icon styles.
class IIconSet
{
public:
    virtual ~IIconSet() = default;
// ArrowIconStyle, for example, becomes: virtual const KvStyle& ArrowIconStyle() const = 0;
#define KV_ICON_SET_MEMBER(name) virtual const KvStyle& name() const = 0;
    // A name added to the list is pure virtual here at once, so an implementation that does not
    // define it stays abstract.
    KV_ICON_SET_STYLES(KV_ICON_SET_MEMBER)
#undef KV_ICON_SET_MEMBER
};

} // namespace Kestrova
