/*
 * Adapts one QQuickWindow to the IPlatformWindow interface, so the facades above it need not call
 * Qt Quick for bounds, states, moves or frame changes. WindowManagementService makes one for each
 * new window and hands it to both the title bar facade and the window facade, which therefore act
 * on the same window.
 */
#pragma once

#include "Kv.App/Services/WindowManagement/IPlatformWindow.h"

#include <QMetaObject>
#include <QPointer>
#include <QQuickWindow>

namespace Kestrova::Services::WindowManagement {

// A Qt Quick window as the facades use it. Only xcb and Wayland let a
// client move its own window; elsewhere the system frame stays.
class QuickPlatformWindow final : public IPlatformWindow
{
public:
    explicit QuickPlatformWindow(QQuickWindow* window);
    ~QuickPlatformWindow() override;

    QQuickWindow* QuickWindow() const override { return _window; }
    QRect Bounds() const override;
    QRect Placement() const override;
    double Scale() const override;
    Qt::ScreenOrientation Orientation() const override;
    std::vector<Display> Displays() const override;
    bool IsAdjacentToLeftDisplayEdge() const override;
    bool IsAdjacentToRightDisplayEdge() const override;
    Qt::WindowStates States() const override;
    bool ReportsMaximisedState() const override;
    bool IsStateAuthoritative() const override;
    bool RequestFullScreen() override;
    void RequestNormal() override;
    void Minimise() override;
    void ToggleMaximised() override;
    bool SupportsClientMove() const override;
    // False means the move was refused. WindowTitleBarFacade then gives the window its system
    // frame back.
    bool StartSystemMove() override;
    bool StartSystemResize(Qt::Edges edges) override;
    bool IsFrameless() const override;
    void SetFrameless(bool frameless) override;
    QString Title() const override;
    void SetTitle(const QString& title) override;
    void RequestClose() override;

private:
    void WatchScreen();

    // QPointer turns null once the window is destroyed, so QuickWindow() can return null and
    // callers test it.
    QPointer<QQuickWindow> _window;
    std::vector<QMetaObject::Connection> _connections;
    QMetaObject::Connection _orientation;
};

} // namespace Kestrova::Services::WindowManagement
