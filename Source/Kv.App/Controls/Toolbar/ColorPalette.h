#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QColor>
#include <QList>
#include <QVariantList>

namespace Kestrova::Controls::Toolbar {

// A grid of round swatches, one radio button each, of which the one equal
// to SelectedColor is checked (none for a colour outside the list). The
// buttons are checked from code; each palette's buttons form a group of
// their own under a fresh GroupName. Not the static colour table of the
// same name. UI thread only.
class ColorPalette : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QColor selectedColor READ QmlSelectedColor WRITE SetQmlSelectedColor NOTIFY selectedColorChanged)
    Q_PROPERTY(QVariantList colours READ QmlColours WRITE SetQmlColours NOTIFY coloursChanged)
    Q_PROPERTY(double circleSize READ CircleSize WRITE SetCircleSize NOTIFY circleSizeChanged)
    Q_PROPERTY(double containerSize READ ContainerSize WRITE SetContainerSize NOTIFY containerSizeChanged)
    Q_PROPERTY(QString groupName READ GroupName CONSTANT)

public:
    using ColorComponents = Shared::Types::Color::ColorComponents;

    explicit ColorPalette(QQuickItem* parent = nullptr);
    // The template goes first, so its bindings never see a missing control.
    ~ColorPalette() override;

    static void Register();

    ColorComponents SelectedColor() const { return _selectedColor; }
    void SetSelectedColor(ColorComponents value);
    const QList<ColorComponents>& Colours() const { return _colours; }
    void SetColours(QList<ColorComponents> value);
    double CircleSize() const { return _circleSize; }
    void SetCircleSize(double value);
    double ContainerSize() const { return _containerSize; }
    void SetContainerSize(double value);
    QString GroupName() const { return _groupName; }

    // The swatch command: makes the colour the selected one.
    Q_INVOKABLE void ColourSelectedCommand(const QColor& colour);
    // Checks the swatch equal to the colour and unchecks the others.
    void SelectedColorChanged(ColorComponents colour);
    Q_INVOKABLE void SelectedColorChanged(const QColor& colour);
    // A swatch container filled (or refilled) with an item: checked when
    // it is the selected colour, otherwise left as it is.
    Q_INVOKABLE void GridView_OnContainerContentChanging(QQuickItem* container, const QColor& item);

    // The swatch radio buttons on show ("Swatch" objects under "GridView").
    QList<QQuickItem*> Swatches() const;

Q_SIGNALS:
    void selectedColorChanged();
    void coloursChanged();
    void circleSizeChanged();
    void containerSizeChanged();

private:
    QColor QmlSelectedColor() const;
    void SetQmlSelectedColor(const QColor& value);
    QVariantList QmlColours() const;
    void SetQmlColours(const QVariantList& value);

    ColorComponents _selectedColor{255, 255, 255, 0};
    QList<ColorComponents> _colours;
    double _circleSize = 35.0;
    double _containerSize = 40.0;
    QString _groupName;
};

} // namespace Kestrova::Controls::Toolbar
