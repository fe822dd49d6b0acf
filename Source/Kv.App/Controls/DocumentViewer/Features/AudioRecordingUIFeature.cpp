/*
 * Shows a faded sound icon on a page while a document sound note is being recorded. The recording
 * state's change notice drives it: when the flag turns on, the sound service gives page and point,
 * and an icon is made, turned and attached there; when it turns off, the icon is detached and
 * retired. The feature remembers page and icon together, so removal works even after the viewer
 * has been let go.
 */
#include "Kv.App/Controls/DocumentViewer/Features/AudioRecordingUIFeature.h"

#include "Kv.App/Controls/DocumentViewer/Features/FeatureSupport.h"
#include "Kv.App/Controls/DocumentViewer/Tools/BookmarkTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/GestureInputDispatcher.h"
#include "Kv.App/Extensions/KvPdfToolExtensions.h"
#include "Kv.App/Services/ISoundService.h"

#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/AppData/UI/IAppRecordingState.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/AffineTransform2D.h"
#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Data/DataRichMedia.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"
#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QPainter>
#include <QQuickPaintedItem>

namespace Kestrova::Controls::DocumentViewerFeatures {

using namespace FeatureSupport;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Geometry::Matrix2D;

namespace {

// The sound note's four paths, faded, 40 × 40 inside a padding of 2.
class SoundNotePreviewIcon final : public QQuickPaintedItem
{
public:
    // The item measures 44 on each side: 40 for the drawing plus 2 of padding at both edges.
    explicit SoundNotePreviewIcon(QQuickItem* parent = nullptr) : QQuickPaintedItem(parent)
    {
        setObjectName(QStringLiteral("AudioRecordingPreviewIcon"));
        setSize(QSizeF(44, 44));
        setOpacity(0.5);
        for (const auto& path : Shared::Document::Data::DataRichMedia::CreateSoundIconPaths()) {
            // A path without geometry is left out; the others still draw.
            if (!path || !path->Data())
                continue;
            const auto fill = path->Fill();
            _paths.append({Shared::Canvas::Services::Geometry::PainterPathConversion::ToPainterPath(*path->Data()),
                           QColor(fill.Red(), fill.Green(), fill.Blue(), fill.Alpha())});
        }
    }

    void paint(QPainter* painter) override
    {
        // The scale must come from the union of all paths, so that they keep their places relative
        // to each other.
        QRectF bounds;
        for (const auto& [path, colour] : _paths)
            bounds = bounds.united(path.boundingRect());
        // Also keeps the divisions below from meeting a zero width or height.
        if (bounds.isEmpty())
            return;
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(2, 2);
        // The smaller factor keeps the proportions: bounds of 80 × 50 give min(0.5, 0.8) = 0.5, so
        // the drawing becomes 40 × 25.
        const double scale = std::min(40 / bounds.width(), 40 / bounds.height());
        painter->scale(scale, scale);
        // The painter applies the last transform first: a point is moved to the origin, then
        // scaled, then shifted by the padding. The top left corner of the bounds thus lands on (2,
        // 2).
        painter->translate(-bounds.topLeft());
        for (const auto& [path, colour] : _paths)
            painter->fillPath(path, colour);
    }

private:
    QList<QPair<QPainterPath, QColor>> _paths;
};

} // namespace

AudioRecordingUIFeature::AudioRecordingUIFeature(std::shared_ptr<AppData::UI::IAppRecordingState> appRecordingState,
                                                 std::shared_ptr<Services::ISoundService> soundService)
    : _appRecordingState(Required(std::move(appRecordingState), "appRecordingState")),
      _soundService(Required(std::move(soundService), "soundService"))
{
}

AudioRecordingUIFeature::~AudioRecordingUIFeature()
{
    // Disconnects first, as the handler captures this and must not run once the object is going.
    _recording.Disconnect();
    DetachPreviewInputOverlayLayer();
}

void AudioRecordingUIFeature::AttachViewer(DocumentViewer* viewer)
{
    // Attaching again must not leave the former subscription running beside the new one.
    _recording.Disconnect();
    // A state that cannot notify gets no subscription, and then the icon never shows.
    if (auto* notifying = dynamic_cast<Shared::Foundation::INotifyPropertyChanged*>(_appRecordingState.get()))
        _recording = notifying->PropertyChanged.Subscribe([this](const QString& name) {
            GuardedViewerHandler("AppRecordingStateOnPropertyChanged", [&] { AppRecordingStateOnPropertyChanged(name); });
        });
    _viewer = viewer;
}

void AudioRecordingUIFeature::DetachViewer()
{
    // An icon that shows stays.
    _recording.Disconnect();
    _viewer = nullptr;
}

void AudioRecordingUIFeature::AppRecordingStateOnPropertyChanged(const QString& name)
{
    // The state reports other properties through the same event; they must not touch the icon.
    if (name != QLatin1String("IsDocumentAudioInRecording"))
        return;
    if (_appRecordingState->IsDocumentAudioInRecording())
        AddPreviewInputOverlayLayer();
    else
        DetachPreviewInputOverlayLayer();
}

void AudioRecordingUIFeature::AddPreviewInputOverlayLayer()
{
    const auto position = _soundService->GetAudioPreviewIconPosition();
    // Page number 0 counts as no place for an icon. This return and the next leave an icon that
    // already shows as it is.
    if (position.PageNumber() == 0 || !_viewer)
        return;
    const auto page = _viewer->GetPage(position.PageNumber());
    if (!page || !page->Page())
        return;
    // At most one icon shows; the former goes only once the new one has a page.
    DetachPreviewInputOverlayLayer();
    auto* icon = new SoundNotePreviewIcon();
    icon->setPosition(QPointF(position.Point().X(), position.Point().Y()));
    // Upright on the page: flipped into the page's y-up units and turned
    // with the page.
    double degrees = 0;
    // An unrotated page takes the default branch and keeps 0 degrees.
    switch (page->Page()->Rotation()) {
    case Shared::Document::PageRotation::Clockwise90:
        degrees = 90;
        break;
    case Shared::Document::PageRotation::Clockwise180:
        degrees = 180;
        break;
    case Shared::Document::PageRotation::Clockwise270:
        degrees = 270;
        break;
    default:
        break;
    }
    // Flip and turn then work about the corner that is placed on the point, not about the item's
    // centre.
    icon->setTransformOrigin(QQuickItem::TopLeft);
    // The factor turns degrees into radians: 90 becomes about 1.5708.
    Shared::Canvas::KestrovaCanvas::AffineTransform2D::Set(
        icon, Matrix2D::CreateFlipY().Multiply(Matrix2D::CreateRotation(degrees * 0.017453292519943295)));
    page->Attach(icon);
    icon->setPosition(QPointF(position.Point().X(), position.Point().Y()));
    // The shared pointer keeps the page alive until the icon has been detached from it.
    _previewPage = page;
    _previewInputElement = icon;
}

void AudioRecordingUIFeature::DetachPreviewInputOverlayLayer()
{
    // The guarded pointer is null if the icon was destroyed elsewhere; then only the page is
    // released.
    if (_previewInputElement) {
        // A disposed page is not asked to detach, but the icon is still retired.
        if (_previewPage && !_previewPage->IsDisposed())
            _previewPage->Detach(_previewInputElement);
        // The recorder's own Close and Stop are what take the preview away.
        Shared::Services::Controls::RetireItem(_previewInputElement);
    }
    _previewInputElement = nullptr;
    _previewPage.reset();
}

} // namespace Kestrova::Controls::DocumentViewerFeatures
