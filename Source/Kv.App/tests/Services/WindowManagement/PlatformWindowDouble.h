/*
 * Stands in for the platform window by answering queries from public fields and counting the
 * requests it gets. A test sets the fields, raises the inherited signals itself where the facade
 * should notice, and then reads the counters. ToggleMaximised is the one request that raises a
 * signal by itself.
 */
#pragma once

#include "Kv.App/Services/WindowManagement/IPlatformWindow.h"

#include <QPointer>
#include <QQuickWindow>

#include <vector>

namespace Kestrova::Services::WindowManagement::Testing {

// A platform window whose geometry, displays and answers the test sets; it
// may show its content in a real (offscreen) window.
class PlatformWindowDouble final : public IPlatformWindow
{
public:
    explicit PlatformWindowDouble(QQuickWindow* window = nullptr) : Window(window) {}

    QQuickWindow* QuickWindow() const override { return Window; }
    QRect Bounds() const override { return BoundsValue; }
    QRect Placement() const override { return PlacementValue; }
    double Scale() const override { return ScaleValue; }
    Qt::ScreenOrientation Orientation() const override { return OrientationValue; }
    std::vector<Display> Displays() const override { return DisplaysValue; }
    bool IsAdjacentToLeftDisplayEdge() const override { return AdjacentLeft; }
    bool IsAdjacentToRightDisplayEdge() const override { return AdjacentRight; }
    Qt::WindowStates States() const override { return StatesValue; }
    bool ReportsMaximisedState() const override { return ReportsState; }
    bool IsStateAuthoritative() const override { return Authoritative; }
    // The request is counted even when it is refused, which lets a test count retries. An accepted
    // request changes the state but raises no StatesChanged.
    bool RequestFullScreen() override
    {
        ++FullScreenRequests;
        if (AcceptFullScreen)
            StatesValue |= Qt::WindowFullScreen;
        return AcceptFullScreen;
    }
    void RequestNormal() override
    {
        ++NormalRequests;
        // Wrapping the flag in WindowStates makes the complement a flag set too; only the
        // full-screen bit is cleared, so a maximised bit survives.
        StatesValue &= ~Qt::WindowStates(Qt::WindowFullScreen);
    }
    void Minimise() override { ++Minimises; }
    void ToggleMaximised() override
    {
        ++MaximiseToggles;
        StatesValue ^= Qt::WindowMaximized;
        StatesChanged.Raise();
    }
    bool SupportsClientMove() const override { return ClientMove; }
    bool StartSystemMove() override
    {
        ++MoveRequests;
        return AcceptMove;
    }
    bool StartSystemResize(Qt::Edges edges) override
    {
        Resizes.push_back(edges);
        return true;
    }
    bool IsFrameless() const override { return Frameless; }
    // Counts real changes only: setting the value it already has leaves FramelessChanges alone.
    void SetFrameless(bool frameless) override
    {
        if (Frameless != frameless)
            ++FramelessChanges;
        Frameless = frameless;
    }
    QString Title() const override { return TitleValue; }
    void SetTitle(const QString& title) override { TitleValue = title; }
    void RequestClose() override
    {
        ++CloseRequests;
        // Without a real window the request is just counted.
        if (Window)
            Window->close();
    }

    // A QPointer turns null when the window is destroyed, so the double neither owns the window
    // nor keeps a dangling pointer to it.
    QPointer<QQuickWindow> Window;
    QRect BoundsValue{0, 0, 800, 600};
    QRect PlacementValue{0, 0, 800, 600};
    double ScaleValue = 1;
    Qt::ScreenOrientation OrientationValue = Qt::LandscapeOrientation;
    // One display, 1080 high with a work area of 1040, so filling the work area differs from
    // filling the display.
    std::vector<Display> DisplaysValue{{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)}};
    bool AdjacentLeft = true;
    bool AdjacentRight = true;
    Qt::WindowStates StatesValue = Qt::WindowNoState;
    bool ReportsState = false;
    bool Authoritative = false;
    bool AcceptFullScreen = false;
    bool ClientMove = true;
    bool AcceptMove = true;
    bool Frameless = false;
    int FullScreenRequests = 0;
    int NormalRequests = 0;
    int Minimises = 0;
    int MaximiseToggles = 0;
    int MoveRequests = 0;
    int FramelessChanges = 0;
    int CloseRequests = 0;
    std::vector<Qt::Edges> Resizes;
    QString TitleValue;
};

} // namespace Kestrova::Services::WindowManagement::Testing
