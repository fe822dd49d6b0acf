/*
 * Forwards zoom commands to the current document and holds the state the markup binds to. Each
 * command returns early without a document; fits, 100 % and locking also close the percent field.
 * The zoom scale and lock flag are plain properties here: the commands do not write them, so
 * whoever binds them must keep them in step with the document. Setters signal only real changes,
 * which stops two-way bindings from looping.
 */
#include "Kv.App/Components/ZoomControls.h"

#include "Kv.App/Components/ZoomConverter.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"

namespace Kestrova::Components {

ZoomControls::ZoomControls(QObject* parent) : QObject(parent) {}

void ZoomControls::SetDocument(std::shared_ptr<IZoomable> document)
{
    if (_document == document)
        return;
    _document = std::move(document);
    Q_EMIT documentChanged();
}

void ZoomControls::SetIsZoomLocked(bool value)
{
    if (_isZoomLocked == value)
        return;
    // The state text is derived from this flag and shares its signal, so both refresh together.
    _isZoomLocked = value;
    Q_EMIT isZoomLockedChanged();
}

void ZoomControls::SetIsEditingZoomLevel(bool value)
{
    if (_isEditingZoomLevel == value)
        return;
    _isEditingZoomLevel = value;
    Q_EMIT isEditingZoomLevelChanged();
}

void ZoomControls::SetZoomScale(double value)
{
    if (_zoomScale == value)
        return;
    _zoomScale = value;
    Q_EMIT zoomScaleChanged();
}

void ZoomControls::zoomOut()
{
    if (!_document)
        return;
    _document->ZoomOut();
    Q_EMIT interacted();
}

void ZoomControls::zoomIn()
{
    if (!_document)
        return;
    _document->ZoomIn();
    Q_EMIT interacted();
}

void ZoomControls::Fit(Shared::Document::Enumerations::PageFitMode mode)
{
    if (!_document)
        return;
    _document->ZoomToFit(mode);
    SetIsEditingZoomLevel(false);
    Q_EMIT interacted();
}

void ZoomControls::zoomTo100()
{
    if (!_document)
        return;
    _document->SetZoom(HundredPercentZoom);
    SetIsEditingZoomLevel(false);
    Q_EMIT interacted();
}

void ZoomControls::lockZoom()
{
    if (!_document)
        return;
    _document->LockZoom();
    SetIsEditingZoomLevel(false);
    // The icon shows what a click would do while the pointer rests on it.
    Q_EMIT lockIconChanged();
    // A supplied counter replaces the settings count, so one lock is never counted in both. In the
    // fallback each link is checked, and a missing one means the use goes uncounted.
    if (_lockUseCounter) {
        _lockUseCounter();
    } else if (const auto model = AppData::AppModel::Instance(); model && model->App() && model->App()->Settings()) {
        model->App()->Settings()->IncrementUseCountByName(QStringLiteral("LockZoom"));
    }
}

void ZoomControls::unlockZoom()
{
    if (_document)
        _document->UnlockZoom();
}

void ZoomControls::SetPointerOverLock(bool value)
{
    if (_pointerOverLock == value)
        return;
    _pointerOverLock = value;
    Q_EMIT lockIconChanged();
}

void ZoomControls::lockPointerEntered()
{
    SetPointerOverLock(true);
}

void ZoomControls::lockPointerExited()
{
    SetPointerOverLock(false);
}

void ZoomControls::percentSymbolTapped()
{
    // While locked, a tap neither opens nor closes the field.
    if (_isZoomLocked)
        return;
    SetIsEditingZoomLevel(!_isEditingZoomLevel);
}

bool ZoomControls::commitTypedScale(double scale)
{
    // The converter may change the value, so the stored scale can differ from the typed one.
    const auto clamped = ZoomConverter::ClampTypedScale(scale);
    if (!clamped)
        return false;
    // Returns true even when the result equals the current scale, in which case zoomScaleChanged
    // is not emitted.
    SetZoomScale(*clamped);
    return true;
}

} // namespace Kestrova::Components
