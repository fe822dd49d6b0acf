/*
 * Exposes one tool's type, name and colours as Qt properties that share a single change signal.
 * The getters read the current tool at each call and fall back to empty values, or full opacity,
 * without one.
 */
#include "Kv.App/Views/Toolbar/ToolbarToolFace.h"

#include "Kv.App/Converters/EnumLocalizeConverter.h"

#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"

namespace Kestrova::Views::Toolbar {

namespace {

QColor ColourOf(Shared::Types::Color::ColorComponents c)
{
    return QColor(c.Red(), c.Green(), c.Blue(), c.Alpha());
}

} // namespace

ToolbarToolFace::ToolbarToolFace(QObject* parent) : QObject(parent) {}

ToolbarToolFace::~ToolbarToolFace()
{
    *_alive = false;
}

void ToolbarToolFace::SetTool(std::shared_ptr<KvPdfTool> tool)
{
    // Compares the pointer, so another tool with equal values still replaces this one.
    if (tool == _tool)
        return;
    // The old tool is let go first, so its later changes no longer reach this face.
    _watch.Disconnect();
    _tool = std::move(tool);
    if (_tool) {
        std::weak_ptr<bool> alive = _alive;
        _watch = _tool->PropertyChanged.Subscribe([this, alive](const QString&) {
            if (alive.expired())
                return;
            // A tool may change off the UI thread; the face is read on it.
            QMetaObject::invokeMethod(this, [this, alive] {
                // Checked again because a call queued from another thread runs later.
                if (!alive.expired())
                    Q_EMIT changed();
            }, Qt::AutoConnection);
        });
    }
    Q_EMIT changed();
}

QVariant ToolbarToolFace::ToolType() const
{
    return _tool ? QVariant::fromValue(_tool->Type()) : QVariant();
}

QString ToolbarToolFace::Name() const
{
    return _tool ? Converters::EnumLocalizeConverter::Convert(_tool->Type()) : QString();
}

QColor ToolbarToolFace::Stroke() const
{
    return _tool ? ColourOf(_tool->Color()) : QColor();
}

QColor ToolbarToolFace::Fill() const
{
    return _tool ? ColourOf(_tool->FillColor()) : QColor();
}

double ToolbarToolFace::FillOpacity() const
{
    return _tool ? static_cast<double>(_tool->FillOpacity()) : 1.0;
}

} // namespace Kestrova::Views::Toolbar
