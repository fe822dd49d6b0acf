/*
 * Builds the records, tools and pointer descriptions that canvas tool tests run on a ToolBench. A
 * test fills a Style, turns it into a KvPdfTool record and hands that to a tool constructed from
 * the bench's services; Completions then counts the finished operations. The pointer helpers fix
 * the device type and id, so a test names just the modifiers or buttons it cares about.
 */
#pragma once

#include "KvTesting/Tools/ToolBench.h"

#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"

#include <memory>

namespace Kestrova::Controls::Testing {

using Kestrova::Testing::Tools::BenchPageSize;
using Kestrova::Testing::Tools::PointerSpec;
using Kestrova::Testing::Tools::ToolBench;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Geometry::Point2D;

struct Style
{
    ColorComponents color{0xFF2040C0u};
    float opacity = 1.0f;
    float thickness = 2.0f;
    ColorComponents fill{0u};
    float fillOpacity = 1.0f;
    KvPdfTool::LineEndStyle start = KvPdfTool::LineEndStyle::None;
    KvPdfTool::LineEndStyle end = KvPdfTool::LineEndStyle::None;
    KvPdfTool::LinePatterns pattern = KvPdfTool::LinePatterns::None;
    KvPdfTool::BorderStyles border = KvPdfTool::BorderStyles::None;
};

// The border style is not among the arguments given to Create, so it is set on the finished
// record. Omitting the style gives the defaults above.
inline std::shared_ptr<KvPdfTool> Record(KvPdfToolType type, const Style& style = {})
{
    auto record = KvPdfTool::Create(type, Shared::Types::Numerics::ProportionF(style.opacity),
                                    Shared::Types::Numerics::UFloat(style.thickness), style.color, {}, style.start,
                                    style.end, style.pattern, style.fill,
                                    Shared::Types::Numerics::ProportionF(style.fillOpacity));
    record->SetBorderStyle(style.border);
    return record;
}

// A tool of the bench's services with its record set.
template <typename T>
std::shared_ptr<T> MakeTool(ToolBench& bench, std::shared_ptr<KvPdfTool> record)
{
    auto tool = std::make_shared<T>(bench.icons, bench.selection, bench.settings, bench.snapping, bench.settings,
                                    bench.EraserFactory());
    tool->SetTool(std::move(record));
    return tool;
}

// For tools whose constructor takes snapping before selection; MakeTool passes selection, settings
// and then snapping.
template <typename T>
std::shared_ptr<T> MakeMultiLineTool(ToolBench& bench, std::shared_ptr<KvPdfTool> record)
{
    auto tool = std::make_shared<T>(bench.icons, bench.snapping, bench.selection, bench.settings, bench.settings,
                                    bench.EraserFactory());
    tool->SetTool(std::move(record));
    return tool;
}

// Counts a tool's completed operations.
struct Completions
{
    // The handler captures this object's address, so the object must stay where it was built while
    // it is connected.
    explicit Completions(Shared::Canvas::Tools::ToolBase& tool)
        : connection(tool.InputOperationCompleted.Subscribe([this](Shared::Canvas::Tools::ToolBase&) { ++count; }))
    {
    }
    int count = 0;
    // Declared after count, so count is already zero when the subscription is made.
    Shared::Types::Framework::EventConnection connection;
};

// Mouse, pen and touch default to ids 1, 2 and 3, so a capture looked up by id belongs to one
// device.
inline PointerSpec Mouse(Qt::KeyboardModifiers modifiers = {})
{
    return PointerSpec{Shared::Canvas::Model::UI::Pointer::PointerType::Mouse, 1, modifiers, false, false};
}

inline PointerSpec Pen(bool barrel = false, bool eraser = false)
{
    return PointerSpec{Shared::Canvas::Model::UI::Pointer::PointerType::Pen, 2, {}, barrel, eraser};
}

inline PointerSpec Touch(std::uint32_t id = 3)
{
    return PointerSpec{Shared::Canvas::Model::UI::Pointer::PointerType::Touch, id, {}, false, false};
}

} // namespace Kestrova::Controls::Testing
