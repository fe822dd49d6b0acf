/*
 * Offers the line end styles and line patterns as lists and keeps the chosen start, end and
 * pattern in step with the tool. The lists are filled once in the constructor, before the tool's
 * current choices are read. Edits go back to the tool by property name, while the colour travels
 * from the tool to the editor alone. The view receives the lists as plain numbers.
 */
#include "Kv.App/Views/Toolbar/Edit/ToolbarEditLineEndViewModel.h"

#include "Kv.App/Views/Toolbar/Edit/ToolEditorWrites.h"

#include "Kv.Shared.Canvas.Tools.Model/KvPdfToolTypeExtensions.h"

#include <QVariantList>

namespace Kestrova::Views::Toolbar::Edit {

namespace {

// Turns enum values into ints for the view, in the order of the source list, so a position in one
// is the same position in the other.
template <typename E>
QVariantList LineEndEditorNumbers(const QList<E>& values)
{
    QVariantList list;
    for (auto value : values)
        list.append(static_cast<int>(value));
    return list;
}

} // namespace

ToolbarEditLineEndViewModel::ToolbarEditLineEndViewModel(std::shared_ptr<KvPdfTool> tool)
    : ToolEditorViewModel(std::move(tool))
{
    // Counting from the first to the last enumerator relies on both enums being numbered without
    // gaps. A value added after Slash or StarClosed would not be offered until the end of its loop
    // is moved.
    for (int i = static_cast<int>(LineEndStyle::None); i <= static_cast<int>(LineEndStyle::Slash); ++i)
        _lineEndStyles.append(static_cast<LineEndStyle>(i));
    for (int i = static_cast<int>(LinePattern::None); i <= static_cast<int>(LinePattern::StarClosed); ++i)
        _linePatterns.append(static_cast<LinePattern>(i));
    ReadFromTool([this] {
        SetStartLineEndStyle(Tool()->StartStyle());
        SetEndLineEndStyle(Tool()->EndStyle());
        SetPattern(Tool()->LinePattern());
        SetValue(_color, ToolEditorWrites::ToColor(Tool()->Color()), "Color");
    });
    // Taken from the tool's type once; OnToolPropertyChanged has no branch that would renew it.
    _hasLineStartEndStyle =
        Shared::Canvas::Tools::Model::KvPdfToolTypeExtensions::HasLineStartEndProperties(Tool()->Type());
}

void ToolbarEditLineEndViewModel::OnToolPropertyChanged(const QString& name)
{
    ReadFromTool([&] {
        if (name == QLatin1String("StartStyle"))
            SetStartLineEndStyle(Tool()->StartStyle());
        else if (name == QLatin1String("EndStyle"))
            SetEndLineEndStyle(Tool()->EndStyle());
        else if (name == QLatin1String("LinePattern"))
            SetPattern(Tool()->LinePattern());
        else if (name == QLatin1String("Color"))
            SetValue(_color, ToolEditorWrites::ToColor(Tool()->Color()), "Color");
    });
}

void ToolbarEditLineEndViewModel::OnEditorPropertyChanged(const QString& name)
{
    // A change of Color is announced too, but it matches no branch here and so is not written to
    // the tool.
    if (name == QLatin1String("StartLineEndStyle"))
        Tool()->SetStartStyle(_start);
    else if (name == QLatin1String("EndLineEndStyle"))
        Tool()->SetEndStyle(_end);
    else if (name == QLatin1String("LinePattern"))
        Tool()->SetLinePattern(_pattern);
}

Shared::Foundation::Qml::BoundViewModel ToolbarEditLineEndViewModel::Bound()
{
    return Shared::Foundation::Qml::BoundViewModel::From(*this);
}

const Shared::Foundation::Qml::BindingTable<ToolbarEditLineEndViewModel>& ToolbarEditLineEndViewModel::Bindings()
{
    using VM = ToolbarEditLineEndViewModel;
    // Start and end share one list of styles. The property is called LinePattern for the view and
    // in the change notices, while the getter is Pattern, since LinePattern already names the enum
    // type in this class.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("StartLineEndStyles", [](const VM& vm) { return LineEndEditorNumbers(vm.StartLineEndStyles()); })
            .Property("EndLineEndStyles", [](const VM& vm) { return LineEndEditorNumbers(vm.EndLineEndStyles()); })
            .Property("LinePatterns", [](const VM& vm) { return LineEndEditorNumbers(vm.LinePatterns()); })
            .Property("StartLineEndStyle", &VM::StartLineEndStyle, &VM::SetStartLineEndStyle)
            .Property("EndLineEndStyle", &VM::EndLineEndStyle, &VM::SetEndLineEndStyle)
            .Property("LinePattern", &VM::Pattern, &VM::SetPattern)
            .Property("HasLineStartEndStyle", &VM::HasLineStartEndStyle)
            .Property("Color", &VM::Color);
    return table;
}

} // namespace Kestrova::Views::Toolbar::Edit
