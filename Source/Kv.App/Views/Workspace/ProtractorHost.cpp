/*
 * Shows, scales and calibrates a protractor control while the view model says the protractor is
 * active. The active flag leads to ShowProtractor or HideProtractor; showing asks the factory for
 * a control, then gives it the scale factor and a calibration. A null _shown means hidden, and the
 * updates for scale, screen and page test it before they touch the control. The scale comes from
 * the viewer's zoom and the device pixel ratio, the calibration from the watched page's measure
 * and the metric setting. Calibration and viewport changes are moved to the UI thread.
 */
#include "Kv.App/Views/Workspace/ProtractorHost.h"

#include "Kv.App/Controls/CircularProtractor/CircularProtractor.h"
#include "Kv.App/Controls/CircularProtractor/CircularProtractorCalibrator.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Workspace/ProtractorCircularModel.h"
#include "Kv.App/Views/Workspace/ProtractorViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceViewInteraction.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Document/Elements/IDocumentViewport.h"
#include "Kv.Shared.Document/IPage.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>

namespace Kestrova::Views::Workspace {

using Shared::Types::Numerics::LengthUnit;

namespace {

// The control in the holder; it goes when detached.
class HostedCircularProtractor final : public ICircularProtractor
{
public:
    HostedCircularProtractor(const std::shared_ptr<ProtractorViewModel>& protractor, QQuickItem* holder)
        : _item(new Controls::CircularProtractor(std::make_shared<ProtractorCircularModel>(protractor), holder))
    {
        _item->setParentItem(holder);
        // The size signals fire on later changes only, so the first size is set by hand.
        _item->setSize(holder->size());
        // The control fills its holder as the window resizes.
        const auto fill = [item = _item, holder] {
            if (item)
                item->setSize(holder->size());
        };
        // The control is the context object, so these connections end with it.
        QObject::connect(holder, &QQuickItem::widthChanged, _item.data(), fill);
        QObject::connect(holder, &QQuickItem::heightChanged, _item.data(), fill);
    }
    ~HostedCircularProtractor() override { delete _item.data(); }

    void Attach() override
    {
        if (_item)
            _item->Attach();
    }
    void Detach() override
    {
        if (_item)
            _item->Detach();
        // This leaves the QPointer null: later calls do nothing, and the delete in the destructor
        // has no effect.
        delete _item.data();
    }
    void SetViewspaceScaleFactor(double factor) override
    {
        if (_item)
            _item->SetViewspaceScaleFactor(factor);
    }
    void Calibrate(const std::optional<Shared::Document::Data::DataMeasure>& measure, LengthUnit unit) override
    {
        if (!_item)
            return;
        // Without a measure the calibrator works from the unit alone.
        _item->SetCalibrator(measure ? std::make_shared<Controls::CircularProtractorCalibrator>(*measure, unit)
                                     : std::make_shared<Controls::CircularProtractorCalibrator>(unit));
    }

private:
    QPointer<Controls::CircularProtractor> _item;
};

} // namespace

ProtractorHost::Factory ProtractorHost::CircularProtractorIn(QQuickItem* holder)
{
    // The factory is kept and called later, when the holder may be gone; it then returns null and
    // ShowProtractor leaves everything hidden.
    QPointer<QQuickItem> guarded = holder;
    return [guarded](const std::shared_ptr<ProtractorViewModel>& protractor) -> std::shared_ptr<ICircularProtractor> {
        if (!guarded)
            return nullptr;
        return std::make_shared<HostedCircularProtractor>(protractor, guarded);
    };
}

ProtractorHost::ProtractorHost(std::shared_ptr<ProtractorViewModel> protractor, Factory factory,
                               std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService,
                               QQuickWindow* window, Sources sources)
    : _protractor(std::move(protractor))
    , _factory(std::move(factory))
    , _uiThreadService(std::move(uiThreadService))
    , _window(window)
    , _sources(std::move(sources))
{
    Shared::Diagnostics::Guard::IsNotNull(_protractor, "protractor");
    Shared::Diagnostics::Guard::IsNotNull(_factory, "factory");
    Shared::Diagnostics::Guard::IsNotNull(_uiThreadService, "uiThreadService");
    // Attaching also notifies, so an active protractor can be shown from within the constructor.
    // The checks and the fields above have to come first.
    _activeConnection = _protractor->IsProtactorActive().AttachAndNotify(
        [this](Components::IProtractor* const&, const auto& e) { OnProtractorActiveChanged(e.NewValue()); });
}

ProtractorHost::~ProtractorHost()
{
    // Disconnected before hiding, so that no change of the active flag can show the protractor
    // again during teardown.
    _activeConnection.Disconnect();
    _viewportsConnection.Disconnect();
    HideProtractor();
}

std::optional<Shared::Document::Data::DataMeasure> ProtractorHost::FullPageMeasure(Shared::Document::IPage& page)
{
    const auto bounds = page.Bounds();
    // Only a viewport with exactly the page's bounds counts, and the first one wins. On a 612 by
    // 792 page, a 100 by 100 viewport for a detail is passed over and one of 612 by 792 at the
    // same origin gives the measure.
    for (const auto& viewport : page.SearchViewports()) {
        if (viewport && viewport->Bounds() == bounds)
            return viewport->Measurement();
    }
    return std::nullopt;
}

double ProtractorHost::ScaleFactor() const
{
    return WorkspaceViewInteraction::ProtractorScaleFactor(_viewerScale, _dpiScale);
}

void ProtractorHost::OnProtractorActiveChanged(bool isActive)
{
    if (isActive)
        ShowProtractor();
    else
        HideProtractor();
}

void ProtractorHost::ShowProtractor()
{
    // Nothing to lay it over without a document.
    if (_shown || !_sources.HasDocument || !_sources.HasDocument())
        return;
    // Set before the steps below, because CalibrateProtractor does nothing while _shown is null.
    _shown = _factory(_protractor);
    if (!_shown)
        return;
    _shown->Attach();
    _viewerScale = _sources.ViewerScale ? _sources.ViewerScale() : 1.0;
    _dpiScale = _sources.DevicePixelRatio ? _sources.DevicePixelRatio()
                                          : (_window ? _window->effectiveDevicePixelRatio() : 1.0);
    _shown->SetViewspaceScaleFactor(ScaleFactor());
    // UpdateViewport ignores viewport changes while hidden, so the measure is read again before
    // calibrating.
    if (_currentPdfPage)
        _pdfMeasure = FullPageMeasure(*_currentPdfPage);
    CalibrateProtractor();
    WatchScreen();
}

void ProtractorHost::HideProtractor()
{
    // Dropped even when nothing is shown: the lambdas capture this but have the window as their
    // context, so the destructor relies on this call to end them.
    QObject::disconnect(_screenChanged);
    QObject::disconnect(_dpiChanged);
    if (!_shown)
        return;
    // Moved out first, so that a call back into the host during Detach already finds the
    // protractor hidden.
    auto shown = std::move(_shown);
    _shown.reset();
    shown->Detach();
}

// Qt has no event for a change of the device pixel ratio: the window moving
// to another screen, or the screen's density changing, stand for it.
void ProtractorHost::WatchScreen()
{
    // Each run replaces both connections; otherwise every change of screen would add another
    // handler and the old screen would go on reporting.
    QObject::disconnect(_screenChanged);
    QObject::disconnect(_dpiChanged);
    if (!_window)
        return;
    _screenChanged = QObject::connect(_window, &QWindow::screenChanged, _window, [this](QScreen*) {
        WatchScreen();
        OnDpiChanged();
    });
    if (QScreen* screen = _window->screen())
        _dpiChanged = QObject::connect(screen, &QScreen::logicalDotsPerInchChanged, _window, [this] { OnDpiChanged(); });
}

void ProtractorHost::OnDpiChanged()
{
    if (!_shown)
        return;
    _dpiScale = _sources.DevicePixelRatio ? _sources.DevicePixelRatio()
                                          : (_window ? _window->effectiveDevicePixelRatio() : 1.0);
    _shown->SetViewspaceScaleFactor(ScaleFactor());
}

void ProtractorHost::SetWindow(QQuickWindow* window)
{
    if (_window == window)
        return;
    _window = window;
    // While hidden the window is only remembered; ShowProtractor reads its ratio and starts
    // watching it.
    if (!_shown)
        return;
    WatchScreen();
    OnDpiChanged();
}

void ProtractorHost::OnViewerScaleChanged()
{
    _viewerScale = _sources.ViewerScale ? _sources.ViewerScale() : 1.0;
    if (_shown)
        _shown->SetViewspaceScaleFactor(ScaleFactor());
}

void ProtractorHost::OnIsMetricChanged()
{
    CalibrateProtractor();
}

void ProtractorHost::CalibrateProtractor()
{
    // Off the UI thread the call is passed on and starts over there. The weak token expires with
    // the host, so a call that runs after its end does nothing.
    if (!_uiThreadService->IsUIThread()) {
        _uiThreadService->Invoke([this, alive = std::weak_ptr<bool>(_alive)] {
            if (alive.lock())
                CalibrateProtractor();
        });
        return;
    }
    if (!_shown)
        return;
    // Inches are used when the source is missing as well as when it answers false.
    const bool metric = _sources.IsMetric && _sources.IsMetric();
    _shown->Calibrate(_pdfMeasure, metric ? LengthUnit::Millimeters : LengthUnit::Inches);
}

void ProtractorHost::SetWatchedPage(std::shared_ptr<Shared::Document::IPage> page)
{
    // The old page is let go first, so its later changes no longer reach this host.
    _viewportsConnection.Disconnect();
    _currentPdfPage = std::move(page);
    if (!_currentPdfPage)
        return;
    // The handler sits on the page itself, and a shared pointer in it would keep the page alive.
    std::weak_ptr<Shared::Document::IPage> weakPage = _currentPdfPage;
    _viewportsConnection = _currentPdfPage->ViewportsChanged.Subscribe(
        [this, ui = _uiThreadService, alive = std::weak_ptr<bool>(_alive),
         weakPage](const std::shared_ptr<Shared::Document::IPage>&, const auto&) {
            ui->Invoke([this, alive, weakPage] {
                auto changed = weakPage.lock();
                // The token is tested before _currentPdfPage, a member of the host that may be
                // gone. The comparison drops a late notice: if page A changes and page B is set
                // before the call runs, A's measure is not taken.
                if (alive.lock() && changed && changed == _currentPdfPage)
                    UpdateViewport(changed);
            });
        });
    // The event reports later changes only, so the viewports the page already has are read now.
    UpdateViewport(_currentPdfPage);
}

void ProtractorHost::UpdateViewport(const std::shared_ptr<Shared::Document::IPage>& page)
{
    if (!_shown || !page)
        return;
    _pdfMeasure = FullPageMeasure(*page);
    CalibrateProtractor();
}

} // namespace Kestrova::Views::Workspace
