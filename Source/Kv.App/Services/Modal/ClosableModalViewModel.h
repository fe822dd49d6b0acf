#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"

#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"

#include <QList>

#include <memory>

namespace Kestrova::Services::Modal {

// The closable modal container's state: its levels (the visible one last),
// the back text and whether it may be closed. One per modal scope, so every
// level of one modal shares it.
class ClosableModalViewModel final : public Shared::Foundation::NotifyBase2
{
public:
    explicit ClosableModalViewModel(std::shared_ptr<AppData::UI::ActiveScreenState> screen);

    const std::shared_ptr<IModalContent>& ActiveControl() const { return _activeControl; }
    bool CanGoBack() const { return _canGoBack; }
    QString BackText() const { return _backText; }
    bool IsDisableClosing() const { return _isDisableClosing; }
    // The theme of the content shown last that asks for one.
    ElementTheme RequestedTheme() const { return _requestedTheme; }
    void SetIsDisableClosing(bool value) { SetValue(_isDisableClosing, value, "IsDisableClosing"); }
    int LevelCount() const { return static_cast<int>(_levels.size()); }

    // Pushes a level and shows it.
    void NavigateTo(std::shared_ptr<IModalContent> content);
    // Lets the visible content go back by itself, else shows the level
    // below; nothing with one level.
    void DoBack();
    // Asks the window's screen to close the modal.
    void DoClose();

private:
    void Show(std::shared_ptr<IModalContent> content);
    void FollowTheme(const std::shared_ptr<IModalContent>& content);

    std::shared_ptr<AppData::UI::ActiveScreenState> _screen;
    QList<std::shared_ptr<IModalContent>> _levels;
    std::shared_ptr<IModalContent> _activeControl;
    bool _canGoBack = false;
    QString _backText;
    bool _isDisableClosing = false;
    ElementTheme _requestedTheme = ElementTheme::Default;
    Shared::Types::Framework::EventConnection _themeChanged;
};

} // namespace Kestrova::Services::Modal
