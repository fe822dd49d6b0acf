/*
 * Declares the view models that hold a selected style or alignment and pass the user's choice on.
 * A shared template base holds title, value, mixed flag and panel link, while each final class
 * gives that one value its own property name, event handler and callback. Border styles, line
 * patterns and alignments also carry the list to offer; stroke styles and line ends do not, since
 * their panels build their own. Owners set the callback and the selection, then attach a panel;
 * input flows back through the handler into the callback.
 */
#pragma once

#include "Kv.App/Enums.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/IEditablePropertyVM.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PanelEventSource.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PanelInterfaces.h"

#include "Kv.Shared.Foundation/NotifyBase.h"

#include <QList>
#include <QString>

#include <functional>

namespace Kestrova::Views::Parts::ContextMenus {

// What the view models of the seven list panels share: a title, the panel
// they listen to and the one value they show.
template <typename TPanel, typename TValue>
class StyleListVMBase : public ::Kestrova::Shared::Foundation::NotifyBase, public IEditablePropertyVM
{
public:
    // The reference points into the view model and shows later titles too; copy it to keep the old
    // text.
    const QString& Title() const { return _title; }
    void SetTitle(const QString& value) { SetProperty(_title, value, "Title"); }
    // Common to all the derived classes, whereas attaching is written in each, because each panel
    // type names its event differently.
    void DetachEventSource() override { _eventSource.Detach(); }
    TPanel* EventSource() const { return _eventSource.Panel(); }

protected:
    QString _title;
    // Starts as the enumeration's value 0, unless a derived constructor sets another, as
    // BorderStyleVM does.
    TValue _value{};
    // Reachable from outside just where a derived class offers accessors; the border and line
    // pattern classes have none, so there it stays false.
    bool _isMulti = false;
    // Holds the link to the attached panel; the derived classes subscribe through it with
    // callbacks that capture this.
    PanelEventSource<TPanel> _eventSource;
};

// The one class here whose user-input handler also ends the mixed state.
class StrokeStyleVM final : public StyleListVMBase<IStrokeStylePanel, ::Kestrova::StrokeStyles>
{
public:
    using StrokeStyles = ::Kestrova::StrokeStyles;

    StrokeStyles SelectedStyle() const { return _value; }
    // Shows a style without calling StyleChanged, so an owner can update the view model from the
    // selection without its own change coming back through that callback.
    void SetSelectedStyle(StrokeStyles value) { SetProperty(_value, value, "SelectedStyle"); }
    bool IsMultiStyleSelection() const { return _isMulti; }
    void SetIsMultiStyleSelection(bool value) { SetProperty(_isMulti, value, "IsMultiStyleSelection"); }

    void AttachEventSource(IStrokeStylePanel& eventSource);
    // Clears the mixed flag.
    void OnUserInputTriggeredStrokeStyleChange(IStrokeStylePanel& sender, StrokeStyles style);

    // Called once per user input, with the chosen style; may be left empty.
    std::function<void(StrokeStyles)> StyleChanged;
};

// Shares its value type with LineEndEndStyleVM but listens to another panel interface and
// announces another property name, so the two ends of a line cannot be mixed up.
class LineEndStartStyleVM final
    : public StyleListVMBase<ILineEndStartStylePanel, ::Kestrova::Shared::Types::Geometry::Enumerations::LineEndStyle>
{
public:
    using LineEndStyle = ::Kestrova::Shared::Types::Geometry::Enumerations::LineEndStyle;

    LineEndStyle StartLineEndStyle() const { return _value; }
    void SetStartLineEndStyle(LineEndStyle value) { SetProperty(_value, value, "StartLineEndStyle"); }
    bool IsMultiStyleSelection() const { return _isMulti; }
    // The only way this flag changes: after a user's choice the owner has to clear it here if the
    // selection is no longer mixed.
    void SetIsMultiStyleSelection(bool value) { SetProperty(_isMulti, value, "IsMultiStyleSelection"); }

    void AttachEventSource(ILineEndStartStylePanel& eventSource);
    // Keeps the mixed flag: only the panel clears its own.
    void OnUserInputTriggeredStartLineEndStyleChange(ILineEndStartStylePanel& sender, LineEndStyle style);

    // Receives the style for the start of the line alone; the other end has its own view model and
    // callback.
    std::function<void(LineEndStyle)> StyleChanged;
};

// The counterpart for the other end of the line, with the same rule for the mixed flag as at the
// start.
class LineEndEndStyleVM final
    : public StyleListVMBase<ILineEndEndStylePanel, ::Kestrova::Shared::Types::Geometry::Enumerations::LineEndStyle>
{
public:
    using LineEndStyle = ::Kestrova::Shared::Types::Geometry::Enumerations::LineEndStyle;

    LineEndStyle EndLineEndStyle() const { return _value; }
    // The name passed here must match what listeners look for; it differs from the start's
    // although both write the same base field.
    void SetEndLineEndStyle(LineEndStyle value) { SetProperty(_value, value, "EndLineEndStyle"); }
    bool IsMultiStyleSelection() const { return _isMulti; }
    void SetIsMultiStyleSelection(bool value) { SetProperty(_isMulti, value, "IsMultiStyleSelection"); }

    void AttachEventSource(ILineEndEndStylePanel& eventSource);
    // Keeps the mixed flag.
    void OnUserInputTriggeredEndLineEndStyleChange(ILineEndEndStylePanel& sender, LineEndStyle style);

    std::function<void(LineEndStyle)> StyleChanged;
};

class BorderStyleVM final
    : public StyleListVMBase<IBorderStylePanel, ::Kestrova::Shared::Types::Geometry::Enumerations::BorderStyle>
{
public:
    using BorderStyle = ::Kestrova::Shared::Types::Geometry::Enumerations::BorderStyle;

    // Offers every style but None, reversed: Undefined (straight), Cloud.
    BorderStyleVM();

    BorderStyle SelectedBorderStyle() const { return _value; }
    void SetSelectedBorderStyle(BorderStyle value) { SetProperty(_value, value, "SelectedBorderStyle"); }
    // Filled once in the constructor and never changed after, so the order is stable for the life
    // of the object.
    const QList<BorderStyle>& BorderStyles() const { return _borderStyles; }

    void AttachEventSource(IBorderStylePanel& eventSource);
    // Stores the style and then calls BorderStyleChanged, also when the style is the one already
    // held.
    void OnUserInputTriggeredBorderStyleChange(IBorderStylePanel& sender, BorderStyle style);

    std::function<void(BorderStyle)> BorderStyleChanged;

private:
    // In display order, not value order; look a style up by its value, not by its number as an
    // index.
    QList<BorderStyle> _borderStyles;
};

class LinePatternVM final
    : public StyleListVMBase<ILinePatternStylePanel, ::Kestrova::Shared::Document::Enumerations::LinePattern>
{
public:
    using LinePattern = ::Kestrova::Shared::Document::Enumerations::LinePattern;

    // Offers all 23 patterns in value order.
    LinePatternVM();

    LinePattern SelectedLinePattern() const { return _value; }
    void SetSelectedLinePattern(LinePattern value) { SetProperty(_value, value, "SelectedLinePattern"); }
    // Pattern n stands at index n, because the list runs from 0 to 22 without gaps.
    const QList<LinePattern>& LinePatterns() const { return _linePatterns; }

    void AttachEventSource(ILinePatternStylePanel& eventSource);
    void OnUserInputTriggeredLinePatternChange(ILinePatternStylePanel& sender, LinePattern pattern);

    // Left empty, a choice still updates SelectedLinePattern but goes no further.
    std::function<void(LinePattern)> LinePatternChanged;

private:
    QList<LinePattern> _linePatterns;
};

class HorizontalAlignmentVM final
    : public StyleListVMBase<IHorizontalAlignmentPanel,
                             ::Kestrova::Shared::Types::Geometry::Enumerations::HorizontalAlignment>
{
public:
    using HorizontalAlignment = ::Kestrova::Shared::Types::Geometry::Enumerations::HorizontalAlignment;

    // Fills the list with the values 0 to 2; the selection is left at value 0.
    HorizontalAlignmentVM();

    HorizontalAlignment SelectedAlignment() const { return _value; }
    void SetSelectedAlignment(HorizontalAlignment value) { SetProperty(_value, value, "SelectedAlignment"); }
    const QList<HorizontalAlignment>& Alignments() const { return _alignments; }
    // Not shown by the panel.
    bool IsMultiAlignmentSelection() const { return _isMulti; }
    // Choosing an alignment in the panel does not reset this; it keeps the last value set here.
    void SetIsMultiAlignmentSelection(bool value) { SetProperty(_isMulti, value, "IsMultiAlignmentSelection"); }

    void AttachEventSource(IHorizontalAlignmentPanel& eventSource);
    // The sender is not used, so the result depends on the alignment alone.
    void OnUserInputTriggeredHorizontalAlignmentChange(IHorizontalAlignmentPanel& sender, HorizontalAlignment alignment);

    std::function<void(HorizontalAlignment)> HorizontalAlignmentChanged;

private:
    QList<HorizontalAlignment> _alignments;
};

// Mirrors HorizontalAlignmentVM with its own enumeration and panel; a change to the rules of one
// usually belongs in both.
class VerticalAlignmentVM final
    : public StyleListVMBase<IVerticalAlignmentPanel, ::Kestrova::Shared::Types::Geometry::Enumerations::VerticalAlignment>
{
public:
    using VerticalAlignment = ::Kestrova::Shared::Types::Geometry::Enumerations::VerticalAlignment;

    VerticalAlignmentVM();

    VerticalAlignment SelectedAlignment() const { return _value; }
    // Accepts a value without checking it against Alignments.
    void SetSelectedAlignment(VerticalAlignment value) { SetProperty(_value, value, "SelectedAlignment"); }
    const QList<VerticalAlignment>& Alignments() const { return _alignments; }
    bool IsMultiAlignmentSelection() const { return _isMulti; }
    // Independent of the selected alignment: setting either leaves the other as it is.
    void SetIsMultiAlignmentSelection(bool value) { SetProperty(_isMulti, value, "IsMultiAlignmentSelection"); }

    void AttachEventSource(IVerticalAlignmentPanel& eventSource);
    void OnUserInputTriggeredVerticalAlignmentChange(IVerticalAlignmentPanel& sender, VerticalAlignment alignment);

    // Runs after SelectedAlignment has been updated, and for user input rather than for
    // SetSelectedAlignment.
    std::function<void(VerticalAlignment)> VerticalAlignmentChanged;

private:
    QList<VerticalAlignment> _alignments;
};

} // namespace Kestrova::Views::Parts::ContextMenus
