#pragma once

#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Numerics/Enums.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QQuickItem;
class QQuickWindow;

namespace Kestrova::Services {
class IUIThreadService;
}
namespace Kestrova::Shared::Document {
class IPage;
}

namespace Kestrova::Views::Workspace {

class ProtractorViewModel;

// The circular protractor control as the workspace hosts it; drawing it and
// bending pen input to it are the annotation tools' part.
class ICircularProtractor
{
public:
    virtual ~ICircularProtractor() = default;

    virtual void Attach() = 0;
    virtual void Detach() = 0;
    // The document's zoom over the display's device pixel ratio.
    virtual void SetViewspaceScaleFactor(double factor) = 0;
    // To the page's measure, or to the unit when the page has none.
    virtual void Calibrate(const std::optional<Shared::Document::Data::DataMeasure>& measure,
                           Shared::Types::Numerics::LengthUnit unit) = 0;
};

// Shows the protractor over the document while it is active and a document
// is open, keeps its scale to the zoom and the display, and calibrates it to
// the measure of the viewport that covers the watched page. UI thread only;
// the page's viewport changes may come from anywhere.
class ProtractorHost final
{
public:
    using Factory = std::function<std::shared_ptr<ICircularProtractor>(const std::shared_ptr<ProtractorViewModel>&)>;

    struct Sources
    {
        std::function<bool()> HasDocument;
        std::function<double()> ViewerScale;
        std::function<bool()> IsMetric;
        // The display's device pixels per unit; the window's when empty.
        std::function<double()> DevicePixelRatio;
    };

    // Throws ArgumentNullException ("protractor", "factory", "uiThreadService").
    ProtractorHost(std::shared_ptr<ProtractorViewModel> protractor, Factory factory,
                   std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService, QQuickWindow* window,
                   Sources sources);
    ~ProtractorHost();

    // Makes the circular protractor control inside holder, filling it.
    static Factory CircularProtractorIn(QQuickItem* holder);

    // The measure of the first viewport whose bounds are the page's.
    static std::optional<Shared::Document::Data::DataMeasure> FullPageMeasure(Shared::Document::IPage& page);

    const std::shared_ptr<ICircularProtractor>& Shown() const { return _shown; }
    double ScaleFactor() const;

    // The view model's "ViewerScale" changed.
    void OnViewerScaleChanged();
    // The setting IsMetric changed.
    void OnIsMetricChanged();
    // The display changed its density, or the window moved to another display.
    void OnDpiChanged();
    // The window the host's item came into; its display scales the protractor.
    void SetWindow(QQuickWindow* window);
    // The page whose viewports calibrate the protractor; null for none.
    void SetWatchedPage(std::shared_ptr<Shared::Document::IPage> page);

private:
    void OnProtractorActiveChanged(bool isActive);
    void ShowProtractor();
    void HideProtractor();
    void CalibrateProtractor();
    void UpdateViewport(const std::shared_ptr<Shared::Document::IPage>& page);
    void WatchScreen();

    std::shared_ptr<ProtractorViewModel> _protractor;
    Factory _factory;
    std::shared_ptr<::Kestrova::Services::IUIThreadService> _uiThreadService;
    QPointer<QQuickWindow> _window;
    Sources _sources;
    std::shared_ptr<ICircularProtractor> _shown;
    double _viewerScale = 1;
    double _dpiScale = 1;
    std::optional<Shared::Document::Data::DataMeasure> _pdfMeasure;
    std::shared_ptr<Shared::Document::IPage> _currentPdfPage;
    Shared::Types::Framework::EventConnection _activeConnection;
    Shared::Types::Framework::EventConnection _viewportsConnection;
    QMetaObject::Connection _screenChanged;
    QMetaObject::Connection _dpiChanged;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Views::Workspace
