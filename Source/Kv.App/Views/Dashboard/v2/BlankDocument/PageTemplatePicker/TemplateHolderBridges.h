#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>

namespace Kestrova::Views::Dashboard::v2::BlankDocument {
class OverlayHolder;
}

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

// One bridge per custom template for the shared item, which shows the
// holder's title as it is renamed.
class TemplateHolderBridges final : public QObject
{
    Q_OBJECT

public:
    explicit TemplateHolderBridges(QObject* parent = nullptr) : QObject(parent) {}
    // Null for anything but a holder.
    Q_INVOKABLE QObject* bridgeOf(const QVariant& item);

private:
    QHash<const OverlayHolder*, QPointer<QObject>> _bridges;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker
