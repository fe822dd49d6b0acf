/*
 * Loads a label's QML face, keeps it sized to the page scale and places the item at its canvas
 * anchor plus margin. Derived constructors call LoadFace, which applies the current scale through
 * the virtual OnPageScaleChanged; later scale changes take the same path. Property setters emit
 * only on a real change, and entering a window triggers OnLoaded once. A label whose face failed
 * to load stays usable, with Part returning null.
 */
#include "Kv.App/Views/Measurement/MeasurementLabelBase.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QQmlComponent>
#include <QUrl>

#include <chrono>
#include <cmath>

namespace Kestrova::Views::Measurement {

using ::Kestrova::Shared::Diagnostics::Logging::Logger;

// The top left transform origin keeps the anchor point still when the label is scaled or rotated.
MeasurementLabelBase::MeasurementLabelBase(double defaultWidth, double defaultHeight, double defaultCornerRadius)
    : _defaultWidth(defaultWidth), _defaultHeight(defaultHeight), _defaultCornerRadius(defaultCornerRadius)
{
    setSize(QSizeF(defaultWidth, defaultHeight));
    setTransformOrigin(QQuickItem::TopLeft);
}

// Deleting the face here also removes it from the QObject children, so the base destructor does
// not delete it a second time. If the face is already gone, the QPointer is null and the delete
// does nothing.
MeasurementLabelBase::~MeasurementLabelBase()
{
    // The face binds to this label: it goes while the label still is one.
    delete _face.data();
}

void MeasurementLabelBase::LoadFace(const QString& file)
{
    QQmlComponent component(Shared::Services::Controls::TemplateEngine::For(this),
                            QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Measurement/") + file));
    // The label is passed as an initial property so that the face's bindings can read it from
    // their first evaluation.
    QObject* created = component.isReady()
                           ? component.createWithInitialProperties({{QStringLiteral("label"), QVariant::fromValue(this)}})
                           : nullptr;
    _face = qobject_cast<QQuickItem*>(created);
    // A created object that is not a QQuickItem is deleted here, since nothing else owns it yet.
    if (!_face) {
        delete created;
        Logger::AsError(QStringLiteral("A measurement label's face could not be made"))
            .WithProperty(QStringLiteral("File"), file)
            .WithProperty(QStringLiteral("Errors"), component.errorString())
            .Write();
        return;
    }
    // The QObject parent gives ownership, the parent item gives the place in the scene; a
    // QQuickItem needs both.
    _face->setParent(this);
    _face->setParentItem(this);
    OnPageScaleChanged();
}

QQuickItem* MeasurementLabelBase::Part(const char* name) const
{
    if (!_face)
        return nullptr;
    // findChild searches descendants only, so the root's own name is compared first.
    if (_face->objectName() == QLatin1String(name))
        return _face.data();
    return _face->findChild<QQuickItem*>(QLatin1String(name));
}

void MeasurementLabelBase::SetPageScale(double value)
{
    // The negated comparison also rejects NaN, for which value > 0 is false.
    if (!(value > 0) || !std::isfinite(value) || value == _pageScale)
        return;
    _pageScale = value;
    OnPageScaleChanged();
    Q_EMIT pageScaleChanged();
}

// Size and corner radius are worked out from the unscaled defaults: 110 by 28 with radius 4
// becomes 165 by 42 with radius 6 at scale 1.5. Overrides call this first and then adjust their
// own parts.
void MeasurementLabelBase::OnPageScaleChanged()
{
    const double s = _pageScale;
    setSize(QSizeF(_defaultWidth * s, _defaultHeight * s));
    _margin = QMarginsF(_margin.left() * s, _margin.top() * s, _margin.right() * s, _margin.bottom() * s);
    if (_face) {
        _face->setSize(size());
        if (auto* container = Part("ContainerGrid"))
            container->setProperty("radius", _defaultCornerRadius * s);
    }
    Place();
}

void MeasurementLabelBase::SetIsEditing(bool value)
{
    if (value == _isEditing)
        return;
    _isEditing = value;
    Q_EMIT isEditingChanged();
}

void MeasurementLabelBase::SetIsEditable(bool value)
{
    if (value == _isEditable)
        return;
    _isEditable = value;
    Q_EMIT isEditableChanged();
}

void MeasurementLabelBase::SetPreciseWidthText(const QString& value)
{
    if (value == _preciseWidthText)
        return;
    _preciseWidthText = value;
    Q_EMIT textsChanged();
}

// Both texts are stored before the single signal, so a binding never reads a new one beside an old
// one.
void MeasurementLabelBase::SetWidthTexts(const QString& width, const QString& precise)
{
    _widthText = width;
    _preciseWidthText = precise;
    Q_EMIT textsChanged();
}

void MeasurementLabelBase::SetMargin(const QMarginsF& value)
{
    _margin = value;
    Place();
}

void MeasurementLabelBase::SetCanvasPosition(double left, double top)
{
    _left = left;
    _top = top;
    Place();
}

// ItemSceneChange also arrives when the item leaves a window, with a null window. The flag is set
// before OnLoaded, so neither a nested change nor a later move to another window runs it again.
void MeasurementLabelBase::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange && value.window && !_loaded) {
        _loaded = true;
        OnLoaded();
    }
}

void MeasurementLabelBase::Place()
{
    setPosition(QPointF(_left + _margin.left(), _top + _margin.top()));
}

void MeasurementLabelBase::StoreFormat(std::optional<Shared::Document::Data::DataNumberFormat> format)
{
    _numberFormat = std::move(format);
}

void MeasurementLabelBase::SetServiceAndFormat(const std::shared_ptr<LabelService>& service,
                                               std::optional<Shared::Document::Data::DataNumberFormat> format)
{
    _service = service;
    StoreFormat(std::move(format));
}

void MeasurementLabelBase::AfterTabWait(std::function<void()> then)
{
    QPointer<MeasurementLabelBase> self(this);
    // The system source fires on the pool: back to the UI thread, and only
    // while the label lives, which is checked there.
    Shared::Types::Async::TimeSource::Current()->Schedule(std::chrono::milliseconds(15), [self, then = std::move(then)] {
        // The queued call is addressed to the application object, not to the label, because the
        // label may be destroyed on the UI thread while this callback runs elsewhere.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, then] {
                if (self)
                    then();
            },
            Qt::QueuedConnection);
    });
}

} // namespace Kestrova::Views::Measurement
