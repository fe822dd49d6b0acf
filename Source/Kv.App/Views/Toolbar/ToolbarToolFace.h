#pragma once

#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QColor>
#include <QObject>
#include <QVariant>

#include <memory>

namespace Kestrova::Shared::Canvas::Tools::Model {
class KvPdfTool;
}

namespace Kestrova::Views::Toolbar {

// How one tool shows in the toolbar's panels (its kind, name and colours),
// following the tool's own changes: the face of the tool a change-mode
// catalogue draws its entries in, or of the tool a tip names. Without a
// tool it shows nothing. UI thread only.
class ToolbarToolFace final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool shown READ Shown NOTIFY changed)
    Q_PROPERTY(QVariant toolType READ ToolType NOTIFY changed)
    Q_PROPERTY(QString name READ Name NOTIFY changed)
    Q_PROPERTY(QColor stroke READ Stroke NOTIFY changed)
    Q_PROPERTY(QColor fill READ Fill NOTIFY changed)
    Q_PROPERTY(double fillOpacity READ FillOpacity NOTIFY changed)

public:
    using KvPdfTool = Shared::Canvas::Tools::Model::KvPdfTool;

    explicit ToolbarToolFace(QObject* parent = nullptr);
    ~ToolbarToolFace() override;

    void SetTool(std::shared_ptr<KvPdfTool> tool);
    const std::shared_ptr<KvPdfTool>& Tool() const { return _tool; }

    bool Shown() const { return _tool != nullptr; }
    QVariant ToolType() const;
    QString Name() const;
    QColor Stroke() const;
    QColor Fill() const;
    double FillOpacity() const;

Q_SIGNALS:
    void changed();

private:
    std::shared_ptr<KvPdfTool> _tool;
    Shared::Types::Framework::EventConnection _watch;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Views::Toolbar
