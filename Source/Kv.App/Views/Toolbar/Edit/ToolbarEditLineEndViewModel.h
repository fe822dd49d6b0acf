#pragma once

#include "Kv.App/Views/Toolbar/Edit/ToolEditorViewModel.h"

#include <QColor>
#include <QList>

namespace Kestrova::Views::Toolbar::Edit {

// The start and end of a line and the pattern along a line or polyline,
// each chosen from every value of its kind. Only a straight line has ends;
// the colour is for the previews and never written back.
class ToolbarEditLineEndViewModel : public ToolEditorViewModel
{
public:
    using LineEndStyle = KvPdfTool::LineEndStyle;
    using LinePattern = KvPdfTool::LinePatterns;

    // Throws ArgumentNullException ("tool").
    explicit ToolbarEditLineEndViewModel(std::shared_ptr<KvPdfTool> tool);

    const QList<LineEndStyle>& StartLineEndStyles() const { return _lineEndStyles; }
    const QList<LineEndStyle>& EndLineEndStyles() const { return _lineEndStyles; }
    const QList<LinePattern>& LinePatterns() const { return _linePatterns; }
    LineEndStyle StartLineEndStyle() const { return _start; }
    void SetStartLineEndStyle(LineEndStyle value) { SetValue(_start, value, "StartLineEndStyle"); }
    LineEndStyle EndLineEndStyle() const { return _end; }
    void SetEndLineEndStyle(LineEndStyle value) { SetValue(_end, value, "EndLineEndStyle"); }
    LinePattern Pattern() const { return _pattern; }
    void SetPattern(LinePattern value) { SetValue(_pattern, value, "LinePattern"); }
    bool HasLineStartEndStyle() const { return _hasLineStartEndStyle; }
    QColor Color() const { return _color; }

    Shared::Foundation::Qml::BoundViewModel Bound() override;
    static const Shared::Foundation::Qml::BindingTable<ToolbarEditLineEndViewModel>& Bindings();

protected:
    void OnToolPropertyChanged(const QString& name) override;
    void OnEditorPropertyChanged(const QString& name) override;

private:
    QList<LineEndStyle> _lineEndStyles;
    QList<LinePattern> _linePatterns;
    LineEndStyle _start = LineEndStyle::None;
    LineEndStyle _end = LineEndStyle::None;
    LinePattern _pattern = LinePattern::None;
    bool _hasLineStartEndStyle = false;
    QColor _color;
};

} // namespace Kestrova::Views::Toolbar::Edit
