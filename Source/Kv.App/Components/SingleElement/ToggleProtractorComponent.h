#pragma once

#include "Kv.App/Components/SingleElement/IProtractor.h"

#include "Kv.Shared.Canvas.Model/Services/Settings/Enums.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>

namespace Kestrova::Components {

// The chrome's protractor button: shows and hides the protractor, in one
// colour while it shows and another while it does not. UI thread only.
class ToggleProtractorComponent final : public Shared::Foundation::ViewModelBase2,
                                        public std::enable_shared_from_this<ToggleProtractorComponent>
{
public:
    using CampaignUseCountType = ::Kestrova::Shared::Canvas::Model::Services::Settings::CampaignUseCountType;
    // category, action, label.
    using TrackEvent = std::function<void(int, const QString&, const QString&)>;
    using IncrementUseCount = std::function<void(CampaignUseCountType)>;

    // The analytics category of the protractor's events.
    static constexpr int AnalyticsCategoryValue = 4;

    // Either sink may be empty; its record is then skipped.
    ToggleProtractorComponent(TrackEvent trackEvent, IncrementUseCount incrementUseCount);
    ~ToggleProtractorComponent() override;

    const std::shared_ptr<::Kestrova::Components::IProtractor>& ViewModel() const { return _viewModel; }
    // From now on ProtractorShown follows the protractor.
    void SetViewModel(std::shared_ptr<::Kestrova::Components::IProtractor> viewModel);

    bool ProtractorShown() const { return _protractorShown; }
    void SetProtractorShown(bool value);
    const QColor& ProtractorActiveBrush() const { return _activeBrush; }
    void SetProtractorActiveBrush(const QColor& value) { SetValue(_activeBrush, value, "ProtractorActiveBrush"); }
    const QColor& ProtractorInactiveBrush() const { return _inactiveBrush; }
    void SetProtractorInactiveBrush(const QColor& value)
    {
        SetValue(_inactiveBrush, value, "ProtractorInactiveBrush");
    }
    // The button's colour, set when ProtractorShown changes.
    const QColor& Foreground() const { return _foreground; }

    // The button's click: toggles, records it, raises Interacted.
    Shared::Types::Async::SharedTask<void> Click();
    Shared::Foundation::RelayCommand<> ClickCommand;

    // After every handled click.
    Shared::Types::Framework::Event<> Interacted;

    static const Shared::Foundation::Qml::BindingTable<ToggleProtractorComponent>& Bindings();

private:
    static Shared::Types::Async::SharedTask<void> ClickFlow(std::shared_ptr<ToggleProtractorComponent> self);
    void Track(const QString& label);

    TrackEvent _trackEvent;
    IncrementUseCount _incrementUseCount;
    std::shared_ptr<::Kestrova::Components::IProtractor> _viewModel;
    Shared::Types::Framework::EventConnection _activeConnection;
    bool _protractorShown = false;
    QColor _activeBrush;
    QColor _inactiveBrush;
    QColor _foreground;
};

} // namespace Kestrova::Components
