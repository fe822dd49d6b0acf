#pragma once

#include "Kv.Shared.Canvas.Tools.Model/Enums.h"

#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QVariant>

namespace Kestrova::Shared::Canvas::Tools::Model {
class KvPdfTool;
}

namespace Kestrova::Controls {

// Picks the item template of a tool list: the detailed one for tools whose
// item shows their settings (pens, shapes, measures, text, eraser), the
// plain one for the others, none for anything that is not a tool.
class FavouriteToolTemplateSelector : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlComponent* templatePlain MEMBER _templatePlain NOTIFY templatesChanged)
    Q_PROPERTY(QQmlComponent* templateDetail MEMBER _templateDetail NOTIFY templatesChanged)

public:
    using KvPdfToolType = Shared::Canvas::Tools::Model::KvPdfToolType;

    explicit FavouriteToolTemplateSelector(QObject* parent = nullptr) : QObject(parent) {}

    static bool IsDetailed(KvPdfToolType type);
    QQmlComponent* SelectTemplateCore(const Shared::Canvas::Tools::Model::KvPdfTool* tool) const;
    // A tool type from QML (a number or the enumeration); null for others.
    Q_INVOKABLE QQmlComponent* selectTemplate(const QVariant& toolType) const;

    QQmlComponent* TemplatePlain() const { return _templatePlain; }
    QQmlComponent* TemplateDetail() const { return _templateDetail; }
    void SetTemplates(QQmlComponent* plain, QQmlComponent* detail)
    {
        _templatePlain = plain;
        _templateDetail = detail;
        Q_EMIT templatesChanged();
    }

Q_SIGNALS:
    void templatesChanged();

private:
    QPointer<QQmlComponent> _templatePlain;
    QPointer<QQmlComponent> _templateDetail;
};

} // namespace Kestrova::Controls
