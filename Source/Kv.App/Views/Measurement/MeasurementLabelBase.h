#pragma once

#include "Kv.Shared.Canvas.Model/Selection/IMeasurementInputFrameworkElement.h"
#include "Kv.Shared.Document/Data/DataMeasure.h"

#include <QMarginsF>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <memory>
#include <optional>

namespace Kestrova::Shared::Canvas::Services::Selection {
class IMeasurementLabelService;
}

namespace Kestrova::Views::Measurement {

// What the line and the shape labels share: the face from their markup, the
// scale and margins by PageScale, the editing flags, the label service and
// the number format. The item stands at its anchor (CanvasLeft, CanvasTop)
// moved by its margin; its render transform turns it about that point.
class MeasurementLabelBase : public QQuickItem,
                             public Shared::Canvas::Model::Selection::IMeasurementInputFrameworkElement
{
    Q_OBJECT
    Q_PROPERTY(double pageScale READ PageScale WRITE SetPageScale NOTIFY pageScaleChanged)
    Q_PROPERTY(bool isEditing READ IsEditing WRITE SetIsEditing NOTIFY isEditingChanged)
    Q_PROPERTY(bool isEditable READ IsEditable WRITE SetIsEditable NOTIFY isEditableChanged)
    Q_PROPERTY(QString widthText READ WidthText NOTIFY textsChanged)
    Q_PROPERTY(QString preciseWidthText READ PreciseWidthText WRITE SetPreciseWidthText NOTIFY textsChanged)

public:
    using InputType = Shared::Canvas::Model::Selection::MeasurementInputType;
    using LabelService = Shared::Canvas::Services::Selection::IMeasurementLabelService;

    ~MeasurementLabelBase() override;

    double PageScale() const { return _pageScale; }
    void SetPageScale(double value);
    bool IsEditing() const { return _isEditing; }
    void SetIsEditing(bool value);
    bool IsEditable() const { return _isEditable; }
    void SetIsEditable(bool value);
    const QString& WidthText() const { return _widthText; }
    const QString& PreciseWidthText() const { return _preciseWidthText; }
    void SetPreciseWidthText(const QString& value);

    QMarginsF Margin() const { return _margin; }
    void SetMargin(const QMarginsF& value);
    double CanvasLeft() const { return _left; }
    double CanvasTop() const { return _top; }
    void SetCanvasPosition(double left, double top);

    const std::optional<Shared::Document::Data::DataNumberFormat>& NumberFormat() const { return _numberFormat; }
    // Null when the markup failed to load.
    QQuickItem* Face() const { return _face.data(); }
    // A named element of the face, or null.
    QQuickItem* Part(const char* name) const;
    // The label service, while it lives.
    std::shared_ptr<LabelService> Service() const { return _service.lock(); }

Q_SIGNALS:
    void pageScaleChanged();
    void isEditingChanged();
    void isEditableChanged();
    void textsChanged();

protected:
    MeasurementLabelBase(double defaultWidth, double defaultHeight, double defaultCornerRadius);
    // Makes the face from file of this folder with this label as its
    // "label".
    void LoadFace(const QString& file);
    void SetWidthTexts(const QString& width, const QString& precise);
    void SetServiceAndFormat(const std::shared_ptr<LabelService>& service,
                             std::optional<Shared::Document::Data::DataNumberFormat> format);
    void StoreService(const std::shared_ptr<LabelService>& service) { _service = service; }
    void StoreFormat(std::optional<Shared::Document::Data::DataNumberFormat> format);
    virtual void OnPageScaleChanged();
    // Once, when the label first stands in a window: its boxes have loaded.
    virtual void OnLoaded() {}
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    // Runs then on the UI thread after the current time source's 15 ms,
    // while this label lives.
    void AfterTabWait(std::function<void()> then);
    void Place();

    const double _defaultWidth;
    const double _defaultHeight;
    const double _defaultCornerRadius;
    QMarginsF _faceMargin;
    QPointer<QQuickItem> _face;

private:
    double _pageScale = 1;
    bool _isEditing = false;
    bool _isEditable = false;
    QString _widthText;
    QString _preciseWidthText;
    QMarginsF _margin;
    double _left = 0;
    double _top = 0;
    bool _loaded = false;
    std::weak_ptr<LabelService> _service;
    std::optional<Shared::Document::Data::DataNumberFormat> _numberFormat;
};

} // namespace Kestrova::Views::Measurement
