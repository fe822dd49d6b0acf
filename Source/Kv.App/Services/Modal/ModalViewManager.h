#pragma once

#include "Kv.App/Services/Keyboard/ShortcutKeyEnums.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.Shared.Services/Keyboard/IKeyboardShortcutManager.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <memory>
#include <vector>

class QQmlEngine;

namespace Kestrova::Services::Modal {

// A modal view that has something to draw in its container.
class IModalViewItem
{
public:
    virtual ~IModalViewItem() = default;
    virtual QQuickItem* Item() const = 0;
};

// A modal view whose size wishes can change while it is shown.
class INotifyModalViewProperties
{
public:
    virtual ~INotifyModalViewProperties() = default;
    Shared::Types::Framework::Event<> ViewPropertiesChanged;
};

// Puts a window's modal views over its workspace, each in a container of
// its own stacked in the placeholder, newest on top. The window's shortcuts
// are off while a view without shortcuts of its own is open.
class ModalViewManager final : public QObject
{
    Q_OBJECT

public:
    using ShortcutManager = Shared::Services::Keyboard::IKeyboardShortcutManager<Keyboard::ShortcutKeyContext,
                                                                                 Keyboard::ShortcutKeyCommand>;

    ModalViewManager(std::shared_ptr<ShortcutManager> keyboardShortcutManager, QQuickItem* placeholder,
                     QQmlEngine& engine, QObject* parent = nullptr);
    ~ModalViewManager() override;

    // A view opens on top; null closes the top container once its fade-out
    // has played.
    void ShowModalView(std::shared_ptr<AppData::UI::IModalView> view);

    // Re-applies the sender's size wishes to the top container.
    void OnModalViewChanged(AppData::UI::IModalView* sender);

    int OpenCount() const { return static_cast<int>(_activeModalContainers.size()); }
    QQuickItem* TopContainer() const;
    // Milliseconds of each fade; 0 in tests.
    void SetFadeDuration(int milliseconds) { _fadeDuration = milliseconds; }
    // What managers made from now on start with; 0 in tests of a whole window.
    static void SetDefaultFadeDuration(int milliseconds) { DefaultFadeDuration() = milliseconds; }

    static void SetViewModalProperties(QQuickItem& container, const AppData::UI::ModalViewProperties* properties);

private:
    struct Open
    {
        QPointer<QQuickItem> Container;
        std::shared_ptr<AppData::UI::IModalView> View;
        Shared::Types::Framework::EventConnection Changed;
    };

    void Close();
    void Finish(const std::shared_ptr<Open>& open);
    Q_SLOT void OnContainerClosed();

    std::shared_ptr<ShortcutManager> _keyboardShortcutManager;
    QPointer<QQuickItem> _placeholder;
    QQmlEngine& _engine;
    std::vector<std::shared_ptr<Open>> _activeModalContainers;
    std::vector<std::shared_ptr<Open>> _closing;
    static int& DefaultFadeDuration()
    {
        static int milliseconds = 200;
        return milliseconds;
    }

    int _fadeDuration = DefaultFadeDuration();
};

} // namespace Kestrova::Services::Modal
