#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>

namespace Kestrova {

// The theme's brushes and colours, in declaration order; a brush is a
// colour here.
#define KV_BRUSH_RESOURCES(X) \
    X(PaletteBrush1) X(PaletteBrush2) X(PaletteBrush3) X(PaletteBrush4) \
    X(PaletteBrush5) X(PaletteBrush6) X(PaletteBrush7) X(PaletteBrush8) \
    X(PaletteBrush9) X(PaletteBrush10) X(PaletteBrush11) X(PaletteBrush12) \
    X(PaletteBrush13) X(PaletteBrush14) X(PaletteBrush15) X(PaletteBrush16) \
    X(PaletteBrush17) X(PaletteBrush18) X(PaletteBrush19) X(PaletteBrush20) \
    X(PaletteBrush21) X(PaletteBrush22) X(PaletteBrush23) X(PaletteBrush24) \
    X(PaletteBrush25) X(PaletteBrush26) X(PaletteBrush27) X(PaletteBrush28) \
    X(PaletteBrush29) X(PaletteBrush30) X(TintColor) X(WarmGrayColor) \
    X(VeryDarkGrayColor) X(BrightGreenColor) X(BrightBlueColor) X(BrightRedColor) \
    X(BrightYellowColor) X(BlackBlueColor) X(DarkWarmGrayBrush) X(DarkBlackBlueColor) \
    X(DarkBlackBlueBrush) X(DarkerBlackBlueColor) X(OffwhiteBrush) X(LightOffwhiteBrush) \
    X(WarmOffwhiteBrush) X(BrightBrandBrush) X(TransparentBrush) X(LightTransparentBrush) \
    X(LighterTransparentBrush) X(LightestTransparentBrush) X(DarkTransparentBrush) X(BrightGreenBrush) \
    X(BrightRedBrush) X(BrightBlueBrush) X(BrightYellowBrush) X(DarkerCoolGrayColor) \
    X(DarkerCoolGrayBrush) X(WhiteBrush) X(WarmGrayBrush) X(StrawBrush)

// The shared brushes and colours that code reaches. Each is a plain
// read-write value, transparent black until the theme sets it.
class BrushResources
{
public:
#define KV_BRUSH_MEMBER(name) \
    QColor name() const { return _##name; } \
    void Set##name(QColor value) { _##name = value; }
    KV_BRUSH_RESOURCES(KV_BRUSH_MEMBER)
#undef KV_BRUSH_MEMBER

    // The names in declaration order.
    static const QStringList& Names();
    // Reads every value from the theme object's property of the same name
    // with a lower-case first letter; values it lacks stay as they are.
    void Load(const QObject& theme);

private:
#define KV_BRUSH_FIELD(name) QColor _##name{0, 0, 0, 0};
    KV_BRUSH_RESOURCES(KV_BRUSH_FIELD)
#undef KV_BRUSH_FIELD
};

} // namespace Kestrova
