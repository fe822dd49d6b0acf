#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"

#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/IDisposable.h"

#include <QList>

#include <functional>
#include <memory>
#include <utility>

namespace Kestrova::Services::Modal {

// The closable modal frame's state: the content shown, the earlier contents
// with the captions they had, the back caption and whether it may be
// closed. One per modal scope.
class ClosableModalViewModel final : public Shared::Foundation::NotifyBase2, public Shared::Types::IDisposable
{
public:
    explicit ClosableModalViewModel(std::shared_ptr<AppData::UI::ActiveScreenState> screen);
    ~ClosableModalViewModel() override;

    const std::shared_ptr<IModalContent>& ActiveControl() const { return _activeControl; }
    bool CanGoBack() const { return _canGoBack; }
    // The caption beside the back button.
    QString ActiveDescription() const { return _activeDescription; }
    QString BackText() const { return _activeDescription; }
    bool IsDisableClosing() const { return _isDisableClosing; }
    ElementTheme RequestedTheme() const { return _requestedTheme; }
    void SetIsDisableClosing(bool value) { SetValue(_isDisableClosing, value, "IsDisableClosing"); }
    // Contents reachable in this frame, the shown one included.
    int LevelCount() const { return static_cast<int>(_backStack.size()); }

    // What the shortcuts key opens; the frame is navigated to it.
    void SetShowShortcuts(std::function<void()> showShortcuts) { _showShortcuts = std::move(showShortcuts); }

    void NavigateTo(std::shared_ptr<IModalContent> content);
    void SetCanGoBack();
    // Lets the content go back by itself, else restores the content below;
    // the bottom content stays.
    void DoBack();
    // Asks the window's screen to close the modal, unless closing is off.
    void DoClose();
    void DoShowShortcuts();

    void Dispose() override;

private:
    using Entry = std::pair<std::shared_ptr<IModalContent>, QString>;

    void Attach(const std::shared_ptr<IModalContent>& content);
    void Detach();
    void SetActive(std::shared_ptr<IModalContent> content, const QString& description);

    std::shared_ptr<AppData::UI::ActiveScreenState> _screen;
    std::shared_ptr<IModalContent> _activeControl;
    QString _activeDescription;
    QString _temporaryActiveDescription;
    QList<Entry> _backStack;
    bool _canGoBack = false;
    bool _isDisableClosing = false;
    bool _disposed = false;
    ElementTheme _requestedTheme = ElementTheme::Default;
    std::function<void()> _showShortcuts;
    Shared::Types::Framework::EventConnection _themeChanged;
    Shared::Types::Framework::EventConnection _canNavigateBackChanged;
};

} // namespace Kestrova::Services::Modal
