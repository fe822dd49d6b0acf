#pragma once

#include "Kv.Shared.Types/Framework/Event.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::AppData::UI {
class ActiveScreenState;
}

namespace Kestrova::Services::Modal {

class ClosableModalView;

// What a window's QML binds to show its closable modal container: the
// layer's Loader is active while the screen shows one.
class ModalHost final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool active READ IsActive NOTIFY Changed)
    Q_PROPERTY(bool canGoBack READ CanGoBack NOTIFY Changed)
    Q_PROPERTY(QString backText READ BackText NOTIFY Changed)
    Q_PROPERTY(bool closeEnabled READ CloseEnabled NOTIFY Changed)
    // The frame's own close button: not beside content that has one.
    Q_PROPERTY(bool closeShown READ IsCloseShown NOTIFY Changed)
    Q_PROPERTY(QQuickItem* content READ Content NOTIFY Changed)
    // 0 the application's theme, 1 light, 2 dark: the visible content's wish.
    Q_PROPERTY(int requestedTheme READ RequestedTheme NOTIFY Changed)

public:
    explicit ModalHost(std::shared_ptr<AppData::UI::ActiveScreenState> screen, QObject* parent = nullptr);
    // Binds one container for as long as it is drawn, fading out included.
    // Throws ArgumentNullException ("container").
    explicit ModalHost(std::shared_ptr<ClosableModalView> container, QObject* parent = nullptr);
    ~ModalHost() override;

    bool IsActive() const { return _container != nullptr; }
    bool CanGoBack() const;
    QString BackText() const;
    bool CloseEnabled() const;
    bool IsCloseShown() const;
    QQuickItem* Content() const;
    int RequestedTheme() const;

    Q_INVOKABLE void goBack();
    Q_INVOKABLE void close();

Q_SIGNALS:
    void Changed();

private:
    void Follow();
    void Bind(std::shared_ptr<ClosableModalView> container);

    std::shared_ptr<AppData::UI::ActiveScreenState> _screen;
    std::shared_ptr<ClosableModalView> _container;
    Shared::Types::Framework::EventConnection _screenChanged;
    Shared::Types::Framework::EventConnection _viewModelChanged;
};

} // namespace Kestrova::Services::Modal
