#pragma once

#include "Kv.App/Controls/DialInputDeviceEditPropertyMenu/DialInputDeviceEditPropertyMenuViewModel.h"
#include "Kv.App/Controls/DialInputDeviceEditPropertyMenu/IDialInputDeviceEditPropertyMenuDelegate.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <memory>

class QSequentialAnimationGroup;

namespace Kestrova::Controls {

// The dial's thickness, opacity and page-background entries: which exist
// follows the current tool and the shown document; turning the dial on one
// changes that value and flashes its read-out over the canvas. Hosts only
// the current read-out and takes no input.
class DialInputDeviceEditPropertyMenu final : public QQuickItem
{
    Q_OBJECT

public:
    enum class PropertyType { Unknown = 0, Opacity = 2, Thickness = 3, GridOverlay = 4 };
    Q_ENUM(PropertyType)

    using IMenuItem = Shared::Canvas::Model::Hardware::Dial::IDialInputDeviceMenuItem;
    using Angle = Shared::Types::Numerics::Angle;
    static constexpr int HoldMilliseconds = 1000;
    static constexpr int FadeMilliseconds = 400;

    explicit DialInputDeviceEditPropertyMenu(QQuickItem* parent = nullptr);
    ~DialInputDeviceEditPropertyMenu() override;

    const std::shared_ptr<IDialInputDeviceEditPropertyMenuDelegate>& Delegate() const { return _delegate; }
    // The shown document's view model, or null; runs the document rule.
    void SetDelegate(std::shared_ptr<IDialInputDeviceEditPropertyMenuDelegate> value);
    const std::shared_ptr<DialInputDeviceEditPropertyMenuViewModel>& ViewModel() const { return _viewModel; }
    // Follows the view model's canvas state; a previous one is let go.
    void SetViewModel(std::shared_ptr<DialInputDeviceEditPropertyMenuViewModel> value);

    void OnToolChanged();
    // A null document removes every entry; a document re-decides the tool's
    // entries and adds the page-background one without selecting it.
    void OnDocumentChanged(const void* document);

    void EnableThickness(bool select);
    void EnableOpacity(bool select);
    void EnableGridOverlay(bool select);
    void DisableThickness();
    void DisableOpacity();
    void DisableGridOverlay();

    PropertyType SelectedProperty() const { return _selectedProperty; }
    QQuickItem* CurrentVisual() const { return _currentVisual; }
    QSequentialAnimationGroup* CurrentStoryboard() const { return _currentStoryboard; }
    bool HasEntry(PropertyType type) const;

private:
    struct Entry
    {
        std::shared_ptr<IMenuItem> item;
        Shared::Types::Framework::EventConnection rotated;
        Shared::Types::Framework::EventConnection selected;
    };

    Entry& EntryOf(PropertyType type);
    void Enable(PropertyType type, const QString& key, bool select);
    void Disable(PropertyType type);
    // Runs work on this item's thread: at once there, posted from elsewhere.
    void OnUiThread(std::function<void()> work);
    void OnRotated(PropertyType type, Angle rotation);
    void OnThicknessRotated(Angle resolution, Angle rotation);
    void OnOpacityRotated(Angle resolution, Angle rotation);
    void OnGridOverlayRotated(Angle rotation);
    void OnSelectionChanged(PropertyType type, bool isSelected);
    void UpdateSelection(PropertyType type, QQuickItem* visual);
    void ShowVisual();
    void RemoveCurrentVisual();
    void ApplyDocumentRule(bool hasDocument);

    std::shared_ptr<IDialInputDeviceEditPropertyMenuDelegate> _delegate;
    std::shared_ptr<DialInputDeviceEditPropertyMenuViewModel> _viewModel;
    Shared::Types::Framework::EventConnection _toolsChanged;
    Entry _opacity;
    Entry _thickness;
    Entry _gridOverlay;
    PropertyType _selectedProperty = PropertyType::Unknown;
    QPointer<QQuickItem> _currentVisual;
    QSequentialAnimationGroup* _currentStoryboard = nullptr;
};

} // namespace Kestrova::Controls
