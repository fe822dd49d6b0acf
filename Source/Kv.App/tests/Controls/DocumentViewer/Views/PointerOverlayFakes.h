/*
 * Fakes and helpers shared by the tests of the overlays that follow the pointer. A test gives
 * ContentFacade the window's root item, builds the view model on it and then drives the layer with
 * MovePointer. ScriptedToolIconService raises its events on the thread that calls it, which lets a
 * test play a service reporting from a worker thread.
 */
#pragma once

#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.DataModel/Services/Tools/VisualToolIconService.h"

#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"

#include "KvTesting/QuickWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

namespace Kestrova::Controls::DocViewer::Layers::Testing {

// A window whose content is the given item.
class ContentFacade final : public Services::WindowManagement::IApplicationWindowFacade
{
public:
    explicit ContentFacade(QQuickItem* content) : _content(content) {}

    QQuickItem* Content() const override { return _content; }
    void SetContent(QQuickItem* content) override { _content = content; }
    // The window operations do nothing: Close completes at once and entering full screen answers
    // false.
    Shared::Types::Async::SharedTask<void> Close() override { co_return; }
    void RegisterCloseWindowHandler(CloseWindowHandler) override {}
    const Shared::Foundation::Observable<bool>& IsFullScreenMode() const override { return _fullScreen; }
    Shared::Types::Async::SharedTask<bool> TryEnterFullScreenMode(int) override { co_return false; }
    void ExitFullScreenMode() override {}

private:
    // The item is not owned. The pointer turns null when the item is destroyed, so Content() then
    // returns null instead of a dead item.
    QPointer<QQuickItem> _content;
    Shared::Foundation::Observable<bool> _fullScreen{false};
};

// The tool icon service as the layer sees it: the test raises its events.
class ScriptedToolIconService final : public Services::IVisualToolIconService
{
public:
    // Repeats the current state for a listener that joined late: the enabled flag each time, the
    // tool only once one has been set. Visibility is not stored and so cannot be repeated.
    void SynchroniseToolIcon() override
    {
        ++Synchronised;
        EnableToolIconChanged.Raise(*this, Enabled);
        if (Tool)
            ToolPropertyChanged.Raise(*this, Services::VisualToolIconEventArgs(Tool));
    }
    // Raises the event even when the value is unchanged, which the test of repeated enabling
    // relies on.
    void Enable(bool value)
    {
        Enabled = value;
        EnableToolIconChanged.Raise(*this, value);
    }
    void Show(bool value) { VisibilityChanged.Raise(*this, value); }
    void SetTool(std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> tool)
    {
        Tool = std::move(tool);
        ToolPropertyChanged.Raise(*this, Services::VisualToolIconEventArgs(Tool));
    }

    bool Enabled = true;
    std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> Tool;
    int Synchronised = 0;
};

// Type and colours vary; the remaining properties are the same for each tool made here.
inline std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool>
MakeOverlayTool(Shared::Canvas::Tools::Model::KvPdfToolType type, Shared::Types::Color::ColorComponents stroke,
                Shared::Types::Color::ColorComponents fill)
{
    using Shared::Canvas::Tools::Model::KvPdfTool;
    using namespace Shared::Types;
    return KvPdfTool::Create(type, Numerics::ProportionF(1.0f), Numerics::UFloat(2.0f), stroke, {},
                             KvPdfTool::LineEndStyle::None, KvPdfTool::LineEndStyle::None,
                             KvPdfTool::LinePatterns::None, fill, Numerics::ProportionF(1.0f));
}

// A mouse move over the window at a point of the window's content.
inline void MovePointer(QQuickWindow* window, QPointF scenePoint)
{
    // Local and scene position are equal because the window itself receives the event. No button
    // is down, so this is a hover and not a drag.
    QMouseEvent move(QEvent::MouseMove, scenePoint, scenePoint, window->mapToGlobal(scenePoint), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    // The event is delivered before this returns. Work that the receiver queues still needs a
    // round of event processing afterwards.
    QCoreApplication::sendEvent(window, &move);
}

// A configured artifact directory is created on demand; otherwise the test framework's temporary
// directory is used.
inline QString OverlayArtifactPath(const QString& name)
{
#ifdef KV_TEST_ARTIFACTS
    QDir().mkpath(QStringLiteral(KV_TEST_ARTIFACTS));
    return QDir(QStringLiteral(KV_TEST_ARTIFACTS)).filePath(name);
#else
    return QDir(QString::fromStdString(::testing::TempDir())).filePath(name);
#endif
}

} // namespace Kestrova::Controls::DocViewer::Layers::Testing
