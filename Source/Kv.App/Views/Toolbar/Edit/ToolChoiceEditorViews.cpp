/*
 * Paints the two items that show a saved markup's bitmap and a signature's path, and registers
 * them and their editors' views. Each setter stores the variant and asks for a repaint; painting
 * later takes the shared pointer out of the variant and draws nothing when it is null or of
 * another type. The thumbnail also follows its view model, because the bitmap can arrive after the
 * item was set.
 */
#include "Kv.App/Views/Toolbar/Edit/ToolChoiceEditorViews.h"

#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureViewModel.h"
#include "Kv.App/Views/Toolbar/Edit/SavedMarkupViewModel.h"
#include "Kv.App/Views/Toolbar/ToolbarEditView.h"
#include "Kv.App/Views/Toolbar/ToolbarEditViewModel.h"

#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"

#include <QPainter>
#include <QQmlEngine>

#include <algorithm>
#include <mutex>

namespace Kestrova::Views::Toolbar::Edit {

namespace {

QColor ToolChoiceColour(Shared::Types::Color::ColorComponents c)
{
    return QColor(c.Red(), c.Green(), c.Blue(), c.Alpha());
}

} // namespace

SavedMarkupThumbnail::SavedMarkupThumbnail(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void SavedMarkupThumbnail::SetMarkup(const QVariant& value)
{
    _markup = value;
    // The old connection goes first, so an item given another markup no longer repaints for the
    // previous one.
    _changed.Disconnect();
    if (auto item = _markup.value<std::shared_ptr<SavedMarkupViewModel>>()) {
        // The handler holds a QPointer, which turns null when this item is deleted, so a late
        // change finds nothing to update.
        QPointer<SavedMarkupThumbnail> self(this);
        _changed = item->PropertyChanged.Subscribe([self](const QString& name) {
            if (self && name == QLatin1String("Bitmap"))
                self->update();
        });
    }
    update();
    Q_EMIT markupChanged();
}

void SavedMarkupThumbnail::paint(QPainter* painter)
{
    const auto item = _markup.value<std::shared_ptr<SavedMarkupViewModel>>();
    if (!item || item->Bitmap().isNull())
        return;
    const QImage& image = item->Bitmap();
    // A 200 by 100 image in an 80 by 80 item is fitted to 80 by 40, and the target then starts at
    // (0, 20).
    const QSizeF fitted = QSizeF(image.size()).scaled(size(), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, image);
}

SignatureDrawing::SignatureDrawing(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void SignatureDrawing::SetSignature(const QVariant& value)
{
    _signature = value;
    update();
    Q_EMIT signatureChanged();
}

void SignatureDrawing::paint(QPainter* painter)
{
    const auto item = _signature.value<std::shared_ptr<Parts::Dialogs::SignatureViewModel>>();
    if (!item || !item->PathGeometry() || !item->PathGeometry()->Data())
        return;
    const auto& path = *item->PathGeometry();
    const QPainterPath shape = Shared::Canvas::Services::Geometry::PainterPathConversion::ToPainterPath(*path.Data());
    const QRectF bounds = shape.boundingRect();
    // A straight horizontal or vertical stroke has an empty rectangle but still one extent, so
    // only a shape with neither is skipped.
    if (bounds.isEmpty() && bounds.width() <= 0 && bounds.height() <= 0)
        return;
    const double sx = bounds.width() > 0 ? width() / bounds.width() : 0;
    const double sy = bounds.height() > 0 ? height() / bounds.height() : 0;
    // The smaller ratio keeps the whole shape inside: 100 by 50 in a 200 by 200 item gives 2 and
    // 4, so 2. A flat stroke has 0 for one ratio, and the larger one is taken instead.
    const double scale = sx > 0 && sy > 0 ? std::min(sx, sy) : std::max(sx, sy);
    if (!(scale > 0))
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    // The calls act on the shape in reverse order: its corner moves to the origin, it is scaled,
    // then centred.
    painter->translate((width() - bounds.width() * scale) / 2, (height() - bounds.height() * scale) / 2);
    painter->scale(scale, scale);
    painter->translate(-bounds.left(), -bounds.top());
    if (path.Fill().Alpha() != 0)
        painter->fillPath(shape, ToolChoiceColour(path.Fill()));
    if (path.StrokeThickness() > 0 && path.Stroke().Alpha() != 0) {
        // The painter scales the pen too, so the width is divided first: thickness 3 at scale 2
        // becomes 1.5 and is drawn 3 wide.
        QPen pen(ToolChoiceColour(path.Stroke()), static_cast<double>(path.StrokeThickness()) / scale);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter->strokePath(shape, pen);
    }
}

void RegisterToolChoiceEditorViews()
{
    static std::once_flag once;
    std::call_once(once, [] {
        constexpr const char* uri = "Kestrova.App.ToolEditors";
        qmlRegisterType<SavedMarkupThumbnail>(uri, 1, 0, "SavedMarkupThumbnail");
        qmlRegisterType<SignatureDrawing>(uri, 1, 0, "SignatureDrawing");
        ToolbarEditView::RegisterEditorView(
            ToolEditorKind::MarkupLibrary,
            QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Toolbar/Edit/ToolbarEditMarkupLibraryView.qml")));
        ToolbarEditView::RegisterEditorView(
            ToolEditorKind::Signature,
            QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Toolbar/Edit/ToolbarEditSignatureView.qml")));
    });
}

} // namespace Kestrova::Views::Toolbar::Edit
