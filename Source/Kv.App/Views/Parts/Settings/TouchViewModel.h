#pragma once

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::Views::Parts::Settings {

// The settings screen's Touch page: double tap, touch drawing and selection,
// ink smoothing. Each change is stored at once.
class TouchViewModel final : public Shared::Foundation::ViewModelBase
{
public:
    using DoubleTapAction = Shared::Canvas::KestrovaCanvas::DoubleTapAction;

    // Reaches the settings through the process-wide application model.
    TouchViewModel();

    int Id() const override;

    const std::vector<DoubleTapAction>& DoubleTapActions() const { return _doubleTapActions; }
    DoubleTapAction SelectedDoubleTapAction() const { return _selectedDoubleTapAction; }
    bool UseTouchToAnnotate() const { return _useTouchToAnnotate; }
    bool TouchSelectsAnnotations() const { return _touchSelectsAnnotations; }
    bool TouchSelectsText() const { return _touchSelectsText; }
    bool IsInkSmoothing() const { return _isInkSmoothing; }

    void SetSelectedDoubleTapAction(DoubleTapAction value);
    void SetUseTouchToAnnotate(bool value);
    void SetTouchSelectsAnnotations(bool value);
    void SetTouchSelectsText(bool value);
    void SetIsInkSmoothing(bool value);

    // For the view: the actions' captions and the selected one's place.
    QStringList DoubleTapActionTitles() const;
    int SelectedDoubleTapActionIndex() const;
    void SetSelectedDoubleTapActionIndex(int index);

    static const Shared::Foundation::Qml::BindingTable<TouchViewModel>& Bindings();

protected:
    Shared::Types::Async::SharedTask<void> OnActivate() override;

private:
    std::shared_ptr<AppData::Settings::AppSettings> Settings() const;

    std::vector<DoubleTapAction> _doubleTapActions;
    DoubleTapAction _selectedDoubleTapAction;
    bool _useTouchToAnnotate = false;
    bool _touchSelectsAnnotations = false;
    bool _touchSelectsText = false;
    bool _isInkSmoothing = false;
};

} // namespace Kestrova::Views::Parts::Settings
