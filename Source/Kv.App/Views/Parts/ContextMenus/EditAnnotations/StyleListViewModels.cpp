/*
 * Connects each style and alignment view model to its panel and carries the user's choice onward.
 * AttachEventSource subscribes through _eventSource; the panel's event then reaches the
 * OnUserInput method, which stores the value before it calls the std::function meant for the
 * owner. Setters called from code do not reach that callback directly, so showing a selection is
 * kept apart from applying a choice. The constructors build the lists that some panels are given
 * to offer.
 */
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/StyleListViewModels.h"

#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/StyleListOrder.h"

#include <algorithm>

namespace Kestrova::Views::Parts::ContextMenus {

// The subscription captures this, so it must not outlive the view model; its connection goes into
// the list that _eventSource supplies.
void StrokeStyleVM::AttachEventSource(IStrokeStylePanel& eventSource)
{
    _eventSource.Attach(eventSource, [this](IStrokeStylePanel& panel, auto& connections) {
        connections.push_back(panel.UserInputTriggeredStrokeStyleChange.Subscribe(
            [this](IStrokeStylePanel& sender, StrokeStyles style) { OnUserInputTriggeredStrokeStyleChange(sender, style); }));
    });
}

void StrokeStyleVM::OnUserInputTriggeredStrokeStyleChange(IStrokeStylePanel&, StrokeStyles style)
{
    // Value and flag are both settled before the callback, so code in StyleChanged reads a
    // selection that is no longer mixed.
    SetSelectedStyle(style);
    SetIsMultiStyleSelection(false);
    if (StyleChanged)
        StyleChanged(style);
}

void LineEndStartStyleVM::AttachEventSource(ILineEndStartStylePanel& eventSource)
{
    _eventSource.Attach(eventSource, [this](ILineEndStartStylePanel& panel, auto& connections) {
        connections.push_back(panel.UserInputTriggeredLineEndStartStyleChange.Subscribe(
            [this](ILineEndStartStylePanel& sender, LineEndStyle style) {
                OnUserInputTriggeredStartLineEndStyleChange(sender, style);
            }));
    });
}

// Since the mixed flag is left as it was, code in StyleChanged may still read it as true; the
// chosen style is in the argument.
void LineEndStartStyleVM::OnUserInputTriggeredStartLineEndStyleChange(ILineEndStartStylePanel&, LineEndStyle style)
{
    SetStartLineEndStyle(style);
    if (StyleChanged)
        StyleChanged(style);
}

void LineEndEndStyleVM::AttachEventSource(ILineEndEndStylePanel& eventSource)
{
    _eventSource.Attach(eventSource, [this](ILineEndEndStylePanel& panel, auto& connections) {
        connections.push_back(panel.UserInputTriggeredLineEndEndStyleChange.Subscribe(
            [this](ILineEndEndStylePanel& sender, LineEndStyle style) {
                OnUserInputTriggeredEndLineEndStyleChange(sender, style);
            }));
    });
}

// Runs for a click on the style already held as well, because the panel reports each accepted
// click; StyleChanged has to cope with repeats.
void LineEndEndStyleVM::OnUserInputTriggeredEndLineEndStyleChange(ILineEndEndStylePanel&, LineEndStyle style)
{
    SetEndLineEndStyle(style);
    if (StyleChanged)
        StyleChanged(style);
}

BorderStyleVM::BorderStyleVM() : _borderStyles(StyleListOrder::OfEnum<BorderStyle>(StyleListOrder::BorderStyleValues()))
{
    // OfEnum yields the values as 0, 1, -1, because -1 sorts as the largest unsigned number.
    // Dropping None and reversing the rest gives the order in which the styles are offered.
    _borderStyles.removeAll(BorderStyle::None);
    std::reverse(_borderStyles.begin(), _borderStyles.end());
    // Written straight to the field, without SetProperty: this is the starting value, not a change
    // to announce.
    _value = BorderStyle::Undefined;
}

void BorderStyleVM::AttachEventSource(IBorderStylePanel& eventSource)
{
    _eventSource.Attach(eventSource, [this](IBorderStylePanel& panel, auto& connections) {
        connections.push_back(panel.UserInputTriggeredBorderStyleChange.Subscribe(
            [this](IBorderStylePanel& sender, BorderStyle style) { OnUserInputTriggeredBorderStyleChange(sender, style); }));
    });
}

// There is no mixed flag to clear here; the new style alone is the whole state.
void BorderStyleVM::OnUserInputTriggeredBorderStyleChange(IBorderStylePanel&, BorderStyle style)
{
    SetSelectedBorderStyle(style);
    if (BorderStyleChanged)
        BorderStyleChanged(style);
}

// The values 0 to 22 are already ascending, so each pattern's place in the list equals its number.
// The selection starts at value 0.
LinePatternVM::LinePatternVM() : _linePatterns(StyleListOrder::OfEnum<LinePattern>(StyleListOrder::LinePatternValues()))
{
}

void LinePatternVM::AttachEventSource(ILinePatternStylePanel& eventSource)
{
    _eventSource.Attach(eventSource, [this](ILinePatternStylePanel& panel, auto& connections) {
        connections.push_back(panel.UserInputTriggeredLinePatternChange.Subscribe(
            [this](ILinePatternStylePanel& sender, LinePattern pattern) { OnUserInputTriggeredLinePatternChange(sender, pattern); }));
    });
}

// The pattern is stored first, so LinePatternChanged can read it back through SelectedLinePattern.
void LinePatternVM::OnUserInputTriggeredLinePatternChange(ILinePatternStylePanel&, LinePattern pattern)
{
    SetSelectedLinePattern(pattern);
    if (LinePatternChanged)
        LinePatternChanged(pattern);
}

// Offers the values 0, 1 and 2 in that order, starting at 0, the same value the panel starts with.
HorizontalAlignmentVM::HorizontalAlignmentVM()
    : _alignments(StyleListOrder::OfEnum<HorizontalAlignment>(StyleListOrder::ThreeValues()))
{
}

void HorizontalAlignmentVM::AttachEventSource(IHorizontalAlignmentPanel& eventSource)
{
    _eventSource.Attach(eventSource, [this](IHorizontalAlignmentPanel& panel, auto& connections) {
        connections.push_back(panel.UserInputTriggeredHorizontalAlignmentChange.Subscribe(
            [this](IHorizontalAlignmentPanel& sender, HorizontalAlignment alignment) {
                OnUserInputTriggeredHorizontalAlignmentChange(sender, alignment);
            }));
    });
}

// Leaves the mixed flag untouched, so a caller that set it also decides when it ends.
void HorizontalAlignmentVM::OnUserInputTriggeredHorizontalAlignmentChange(IHorizontalAlignmentPanel&,
                                                                          HorizontalAlignment alignment)
{
    SetSelectedAlignment(alignment);
    if (HorizontalAlignmentChanged)
        HorizontalAlignmentChanged(alignment);
}

// Built from the same three numbers as the horizontal list; the cast alone gives them their
// vertical meaning.
VerticalAlignmentVM::VerticalAlignmentVM()
    : _alignments(StyleListOrder::OfEnum<VerticalAlignment>(StyleListOrder::ThreeValues()))
{
}

void VerticalAlignmentVM::AttachEventSource(IVerticalAlignmentPanel& eventSource)
{
    _eventSource.Attach(eventSource, [this](IVerticalAlignmentPanel& panel, auto& connections) {
        connections.push_back(panel.UserInputTriggeredVerticalAlignmentChange.Subscribe(
            [this](IVerticalAlignmentPanel& sender, VerticalAlignment alignment) {
                OnUserInputTriggeredVerticalAlignmentChange(sender, alignment);
            }));
    });
}

// An empty VerticalAlignmentChanged is allowed: the alignment is then stored and passed no
// further.
void VerticalAlignmentVM::OnUserInputTriggeredVerticalAlignmentChange(IVerticalAlignmentPanel&,
                                                                      VerticalAlignment alignment)
{
    SetSelectedAlignment(alignment);
    if (VerticalAlignmentChanged)
        VerticalAlignmentChanged(alignment);
}

} // namespace Kestrova::Views::Parts::ContextMenus
