#pragma once

#include "Kv.Shared.Canvas.Tools/Model/Enums.h"

#include <QList>

#include <optional>
#include <utility>

namespace Kestrova::Shared::Canvas::Tools::Model {

// A tool of the tool lists. So far only what the usage counters read: the
// kind and the dash pattern of its stroke (absent or empty: a solid line).
class KvPdfTool
{
public:
    explicit KvPdfTool(KvPdfToolType type, std::optional<QList<double>> dashStyle = std::nullopt)
        : _type(type), _dashStyle(std::move(dashStyle))
    {
    }

    KvPdfToolType Type() const { return _type; }
    const std::optional<QList<double>>& DashStyle() const { return _dashStyle; }

private:
    KvPdfToolType _type;
    std::optional<QList<double>> _dashStyle;
};

} // namespace Kestrova::Shared::Canvas::Tools::Model
