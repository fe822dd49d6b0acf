#pragma once

#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace Kestrova {

// One exported markup of a page: the text it carries or covers and who made
// it with which tool.
struct UserMarkupContextData
{
    UserMarkupContextData(QString contents, Shared::Types::Color::ColorComponents color,
                          Shared::Canvas::Tools::Model::KvPdfToolType annotationTool)
        : Contents(std::move(contents)), AnnotationTool(annotationTool), Color(color)
    {
    }

    QString Contents;
    QString Author;
    Shared::Canvas::Tools::Model::KvPdfToolType AnnotationTool;
    Shared::Types::Color::ColorComponents Color;
    // Clock times; left null when the annotation has none.
    QDateTime DateCreated;
    QDateTime DateModified;
    std::int32_t PageNumber = 0;
};

} // namespace Kestrova
