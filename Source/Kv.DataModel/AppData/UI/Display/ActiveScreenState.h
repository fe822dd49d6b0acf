#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QString>

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::AppData::UI {

struct ModalViewProperties
{
    bool IsStretchModal = false;
    double MaxWidth = std::numeric_limits<double>::infinity();
    double MaxHeight = std::numeric_limits<double>::infinity();
    // Moves the view from the window's centre, as far as the window leaves
    // room: the whole view stays on it.
    double OffsetX = 0;
    double OffsetY = 0;
};

class IModalView
{
public:
    virtual ~IModalView() = default;
    virtual bool HasKeyboardShortcuts() const = 0;
    virtual ModalViewProperties ViewProperties() const = 0;
};

// The hint bubbles a window shows, one at a time.
enum class ContextTipType {
    None = 0,
    HyperLink = 1,
    HyperLinkArea = 2,
    TicketSubmitted = 3,
};

// The modal view a window shows; one view at a time.
class ActiveScreenState : public std::enable_shared_from_this<ActiveScreenState>
{
public:
    // Completes when the view is closed; at once, changing nothing, for no
    // view or while another view is shown. Showing the shown view again
    // keeps the earlier caller waiting until the same close.
    Shared::Types::Async::SharedTask<void> SetActiveModalView(std::shared_ptr<IModalView> view);
    void CloseActiveModalView();

    const std::shared_ptr<IModalView>& ActiveModalView() const { return _activeModalView; }

    ContextTipType ActiveContextTip() const { return _activeContextTip; }
    // Shows the tip after delay (none when zero or less). Returns at once:
    // a type that is none of ContextTipType's fails as an argument error
    // ("type") that is logged, not thrown, and changes nothing.
    void SetActiveContextTip(ContextTipType type, std::chrono::milliseconds delay = std::chrono::milliseconds(0));

    using ToolType = Shared::Canvas::Tools::Model::KvPdfToolType;
    // A tool the user reached for where it cannot act, or whose markups
    // cannot be edited here; none clears the flag.
    const std::optional<ToolType>& UnavailableToolUsed() const { return _unavailableToolUsed; }
    void SetUnavailableToolUsed(std::optional<ToolType> value);
    const std::optional<ToolType>& UnavailableToolEditUsed() const { return _unavailableToolEditUsed; }
    void SetUnavailableToolEditUsed(std::optional<ToolType> value);

    // "ActiveModalView" when a view is shown or closed, "ActiveContextTip"
    // when the tip changes, "UnavailableToolUsed" and
    // "UnavailableToolEditUsed" when a flag changes.
    Shared::Types::Framework::Event<const QString&> PropertyChanged;

    // The window's ways to its page manager and to the next state of its
    // chrome, kept for those that only know the screen; nothing happens
    // before one is set. Throw ArgumentNullException ("doShowPageManager",
    // "doCycleChromeItemState") for an empty action.
    void SetActionShowPageManager(std::function<void()> doShowPageManager);
    void ShowPageManager() const
    {
        if (_showPageManager)
            _showPageManager();
    }
    void SetActionCycleChromeItemState(std::function<void()> doCycleChromeItemState);
    void CycleChromeItemState() const
    {
        if (_cycleChromeItemState)
            _cycleChromeItemState();
    }

private:
    std::function<void()> _showPageManager;
    std::function<void()> _cycleChromeItemState;
    void ApplyContextTip(ContextTipType type);

    std::shared_ptr<IModalView> _activeModalView;
    ContextTipType _activeContextTip = ContextTipType::None;
    std::optional<ToolType> _unavailableToolUsed;
    std::optional<ToolType> _unavailableToolEditUsed;
    std::vector<Shared::Types::Async::TaskCompletionSource<void>> _waiting;
};

} // namespace Kestrova::AppData::UI
