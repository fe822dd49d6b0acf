#pragma once

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QVariant>

namespace Kestrova::Views::Toolbar::Edit {

// A saved markup's thumbnail in the library editor's grid: paints the item's
// Bitmap scaled to fit, and again whenever it arrives.
class SavedMarkupThumbnail : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QVariant markup READ Markup WRITE SetMarkup NOTIFY markupChanged)

public:
    explicit SavedMarkupThumbnail(QQuickItem* parent = nullptr);
    QVariant Markup() const { return _markup; }
    void SetMarkup(const QVariant& value);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void markupChanged();

private:
    QVariant _markup;
    Shared::Types::Framework::EventConnection _changed;
};

// A banked signature's ink, scaled uniformly into the item.
class SignatureDrawing : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(QVariant signature READ Signature WRITE SetSignature NOTIFY signatureChanged)

public:
    explicit SignatureDrawing(QQuickItem* parent = nullptr);
    QVariant Signature() const { return _signature; }
    void SetSignature(const QVariant& value);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void signatureChanged();

private:
    QVariant _signature;
};

// Registers the signature and saved-markup editors' views with the style
// panel, and their items with QML; once per process.
void RegisterToolChoiceEditorViews();

} // namespace Kestrova::Views::Toolbar::Edit
