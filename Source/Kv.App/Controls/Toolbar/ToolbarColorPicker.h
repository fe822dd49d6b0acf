#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QColor>
#include <QVariantList>

namespace Kestrova::Controls::Toolbar {

// A colour palette followed by a custom-colour button whose pop-up holds a
// ColorPickerPopup; one colour kept in step across the host, the palette
// and the pop-up. Whether the button shows is read once, at load.
class ToolbarColorPicker : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QColor selectedColor READ QmlSelectedColor WRITE SetQmlSelectedColor NOTIFY selectedColorChanged)
    Q_PROPERTY(QVariantList colours READ Colours WRITE SetColours NOTIFY coloursChanged)
    Q_PROPERTY(bool showCustomColourButton READ ShowCustomColourButton WRITE SetShowCustomColourButton NOTIFY
                   showCustomColourButtonChanged)

public:
    using ColorComponents = Shared::Types::Color::ColorComponents;

    explicit ToolbarColorPicker(QQuickItem* parent = nullptr);
    // The template goes first, so its bindings never see a missing control.
    ~ToolbarColorPicker() override;

    static void Register();

    ColorComponents SelectedColor() const { return _selectedColor; }
    // Writes only on a real change.
    void SetSelectedColor(ColorComponents value);
    QVariantList Colours() const { return _colours; }
    void SetColours(const QVariantList& value);
    bool ShowCustomColourButton() const { return _showCustomColourButton; }
    void SetShowCustomColourButton(bool value);

    // The custom-colour pop-up opened: its swatches mark its colour.
    Q_INVOKABLE void OnPopupOpened();
    // The palette's and the pop-up's write-back; a call keeps a host's binding.
    Q_INVOKABLE void WriteSelectedColor(const QColor& value) { SetQmlSelectedColor(value); }

Q_SIGNALS:
    void selectedColorChanged();
    void coloursChanged();
    void showCustomColourButtonChanged();

private:
    QColor QmlSelectedColor() const;
    void SetQmlSelectedColor(const QColor& value);

    ColorComponents _selectedColor{255, 255, 255, 0};
    QVariantList _colours;
    bool _showCustomColourButton = true;
};

} // namespace Kestrova::Controls::Toolbar
