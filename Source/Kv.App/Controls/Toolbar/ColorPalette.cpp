/*
 * Keeps one selected colour and mirrors it onto the checked state of the swatch items in the
 * template. A click or a QML write is converted to ColorComponents and goes through
 * SetSelectedColor, which stores it, signals and then rechecks the swatches. Swatches filled in
 * later are matched one at a time by GridView_OnContainerContentChanging.
 */
#include "Kv.App/Controls/Toolbar/ColorPalette.h"

#include <QUuid>
#include <QtQml/qqml.h>

#include <mutex>

namespace Kestrova::Controls::Toolbar {

namespace {

using PaletteColour = Shared::Types::Color::ColorComponents;

PaletteColour PaletteColourOf(const QColor& colour)
{
    // Converts colours held in another model, such as HSV, to RGB first; each channel is then 0 to
    // 255 and fits a uint8_t.
    const QColor rgb = colour.toRgb();
    return PaletteColour(static_cast<uint8_t>(rgb.red()), static_cast<uint8_t>(rgb.green()),
                         static_cast<uint8_t>(rgb.blue()), static_cast<uint8_t>(rgb.alpha()));
}

QColor QColorOfPaletteColour(PaletteColour colour)
{
    return QColor(colour.Red(), colour.Green(), colour.Blue(), colour.Alpha());
}

// Walks the visual children depth first and appends matches to found. The item itself is not
// tested, and it must not be null.
void CollectPaletteSwatches(QQuickItem* item, QList<QQuickItem*>& found)
{
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName() == QLatin1String("Swatch"))
            found.append(child);
        CollectPaletteSwatches(child, found);
    }
}

} // namespace

ColorPalette::ColorPalette(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/ColorPalette.qml")), parent),
      _groupName(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    Register();
}

ColorPalette::~ColorPalette()
{
    // Done here because the palette's own members still exist at this point; they are gone once
    // the base destructors run. Deleting a null root does nothing.
    delete TemplateRoot();
}

void ColorPalette::Register()
{
    // Each constructor calls Register, so the flag keeps the QML type from being registered again.
    static std::once_flag once;
    std::call_once(once, [] { qmlRegisterType<ColorPalette>("Kestrova.Controls", 1, 0, "ColorPalette"); });
}

void ColorPalette::SetSelectedColor(ColorComponents value)
{
    // Also ends the loop when a binding on selectedColor writes the same value back.
    if (_selectedColor == value)
        return;
    _selectedColor = value;
    Q_EMIT selectedColorChanged();
    // The new colour is already stored, so a container filled during this pass compares against
    // the right one.
    SelectedColorChanged(value);
}

void ColorPalette::SetColours(QList<ColorComponents> value)
{
    if (_colours == value)
        return;
    _colours = std::move(value);
    Q_EMIT coloursChanged();
}

void ColorPalette::SetCircleSize(double value)
{
    if (_circleSize == value)
        return;
    _circleSize = value;
    Q_EMIT circleSizeChanged();
}

void ColorPalette::SetContainerSize(double value)
{
    if (_containerSize == value)
        return;
    _containerSize = value;
    Q_EMIT containerSizeChanged();
}

void ColorPalette::ColourSelectedCommand(const QColor& colour)
{
    SetSelectedColor(PaletteColourOf(colour));
}

void ColorPalette::SelectedColorChanged(ColorComponents colour)
{
    for (QQuickItem* swatch : Swatches()) {
        const QVariant item = swatch->property("swatchColour");
        // An item without a swatchColour property yields an invalid QVariant and keeps its checked
        // state.
        if (!item.isValid())
            continue;
        // Compares as ColorComponents, the same form the selection is stored in. Every swatch with
        // a colour is written, so the former one is unchecked in the same pass.
        swatch->setProperty("checked", PaletteColourOf(item.value<QColor>()) == colour);
    }
}

void ColorPalette::SelectedColorChanged(const QColor& colour)
{
    SelectedColorChanged(PaletteColourOf(colour));
}

void ColorPalette::GridView_OnContainerContentChanging(QQuickItem* container, const QColor& item)
{
    if (!container || PaletteColourOf(item) != _selectedColor)
        return;
    // CollectPaletteSwatches looks only below its argument, so a container that is itself the
    // swatch needs this test.
    if (container->objectName() == QLatin1String("Swatch")) {
        container->setProperty("checked", true);
        return;
    }
    QList<QQuickItem*> found;
    CollectPaletteSwatches(container, found);
    if (!found.isEmpty())
        found.first()->setProperty("checked", true);
}

QList<QQuickItem*> ColorPalette::Swatches() const
{
    // Searched afresh on each call, so no pointers to swatches are kept. Without a GridView the
    // list is empty and a selection change checks nothing.
    QList<QQuickItem*> found;
    if (auto* grid = GetTemplateChild<QQuickItem>("GridView"))
        CollectPaletteSwatches(grid, found);
    return found;
}

QColor ColorPalette::QmlSelectedColor() const
{
    return QColorOfPaletteColour(_selectedColor);
}

void ColorPalette::SetQmlSelectedColor(const QColor& value)
{
    SetSelectedColor(PaletteColourOf(value));
}

QVariantList ColorPalette::QmlColours() const
{
    QVariantList list;
    for (const ColorComponents& colour : _colours)
        list.append(QColorOfPaletteColour(colour));
    return list;
}

void ColorPalette::SetQmlColours(const QVariantList& value)
{
    QList<ColorComponents> colours;
    for (const QVariant& item : value) {
        // Entries that cannot become a colour are dropped, so the palette may end up shorter than
        // the list given. SetColours then ignores a result equal to the current list.
        if (item.canConvert<QColor>())
            colours.append(PaletteColourOf(item.value<QColor>()));
    }
    SetColours(std::move(colours));
}

} // namespace Kestrova::Controls::Toolbar
