#pragma once

#include "Kv.App/Components/IZoomable.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace Kestrova::Components {

// The zoom controls' actions and states behind their markup: zoom in and
// out, the fits, 100 % and the lock act on the document; the percent field
// commits typed values into ZoomScale. Without a document nothing happens.
class ZoomControls : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isZoomLocked READ IsZoomLocked WRITE SetIsZoomLocked NOTIFY isZoomLockedChanged)
    Q_PROPERTY(bool isEditingZoomLevel READ IsEditingZoomLevel WRITE SetIsEditingZoomLevel NOTIFY
                   isEditingZoomLevelChanged)
    Q_PROPERTY(double zoomScale READ ZoomScale WRITE SetZoomScale NOTIFY zoomScaleChanged)
    Q_PROPERTY(QString state READ State NOTIFY isZoomLockedChanged)
    Q_PROPERTY(bool isLockedIconVisible READ IsLockedIconVisible NOTIFY lockIconChanged)
    Q_PROPERTY(bool hasDocument READ HasDocument NOTIFY documentChanged)

public:
    static inline const QString ChangeableState = QStringLiteral("Changeable");
    static inline const QString UnchangeableState = QStringLiteral("Unchangeable");
    // The 100 % button's zoom, scale 2.0.
    static constexpr int HundredPercentZoom = 200;

    explicit ZoomControls(QObject* parent = nullptr);

    void SetDocument(std::shared_ptr<IZoomable> document);
    const std::shared_ptr<IZoomable>& Document() const { return _document; }
    bool HasDocument() const { return _document != nullptr; }
    // Called once per lock from the menu, to count the use; without one the
    // application's settings count it.
    void SetLockUseCounter(std::function<void()> counter) { _lockUseCounter = std::move(counter); }

    bool IsZoomLocked() const { return _isZoomLocked; }
    void SetIsZoomLocked(bool value);
    bool IsEditingZoomLevel() const { return _isEditingZoomLevel; }
    void SetIsEditingZoomLevel(bool value);
    double ZoomScale() const { return _zoomScale; }
    void SetZoomScale(double value);
    QString State() const { return _isZoomLocked ? UnchangeableState : ChangeableState; }
    bool IsLockedIconVisible() const { return !_pointerOverLock; }

    Q_INVOKABLE void zoomOut();
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomToPage() { Fit(Shared::Document::Enumerations::PageFitMode::FitPage); }
    Q_INVOKABLE void zoomToWidth() { Fit(Shared::Document::Enumerations::PageFitMode::FitWidth); }
    Q_INVOKABLE void zoomToHeight() { Fit(Shared::Document::Enumerations::PageFitMode::FitHeight); }
    Q_INVOKABLE void zoomTo100();
    Q_INVOKABLE void lockZoom();
    Q_INVOKABLE void unlockZoom();
    Q_INVOKABLE void lockPointerEntered();
    Q_INVOKABLE void lockPointerExited();
    Q_INVOKABLE void percentSymbolTapped();
    // A value typed into the field at the converter's factor; refused values
    // (0, below, NaN) leave ZoomScale as it is. True when it was taken.
    Q_INVOKABLE bool commitTypedScale(double scale);

Q_SIGNALS:
    void interacted();
    void isZoomLockedChanged();
    void isEditingZoomLevelChanged();
    void zoomScaleChanged();
    void lockIconChanged();
    void documentChanged();

private:
    void Fit(Shared::Document::Enumerations::PageFitMode mode);
    void SetPointerOverLock(bool value);

    std::shared_ptr<IZoomable> _document;
    std::function<void()> _lockUseCounter;
    bool _isZoomLocked = false;
    bool _isEditingZoomLevel = false;
    double _zoomScale = 0.0;
    bool _pointerOverLock = false;
};

} // namespace Kestrova::Components
