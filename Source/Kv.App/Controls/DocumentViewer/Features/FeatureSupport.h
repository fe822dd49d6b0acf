#pragma once

// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"

#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <memory>

// What the viewer features share: required arguments, guarded handlers and
// the first tool of a type.
namespace Kestrova::Controls::DocumentViewerFeatures::FeatureSupport {

template <typename T>
std::shared_ptr<T> Required(std::shared_ptr<T> value, const char* name)
{
    if (!value)
        throw Shared::Diagnostics::ArgumentNullException(QString::fromLatin1(name));
    return value;
}

// A failing handler is logged with its name; the viewer goes on.
template <typename F>
void GuardedViewerHandler(const char* name, F&& body)
{
    try {
        body();
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true, QString::fromLatin1(name));
    }
}

inline std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool>
FirstOfType(const AppData::IToolsState::ToolList& tools, Shared::Canvas::Tools::Model::KvPdfToolType type)
{
    for (const auto& tool : tools)
        if (tool && tool->Type() == type)
            return tool;
    return nullptr;
}

} // namespace Kestrova::Controls::DocumentViewerFeatures::FeatureSupport
