/*
 * Gives the property panels interfaces made only of events and a virtual destructor, so a view
 * model can listen to a panel without knowing the class behind the markup. A panel raises its
 * event with itself as the first argument and the new value as the second. Values travel the other
 * way through the setters PropertyPanelBinding calls, so nothing here reads or changes a panel's
 * state. A listener has to keep the EventConnection it gets from subscribing, since the
 * subscription ends with it.
 */
#pragma once

#include "Kv.App/Enums.h"

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

namespace Kestrova::Views::Parts::ContextMenus {

// The panels as their view models hear them: each event carries the panel
// and the value, and is raised only for what the user did in the panel,
// never for a value bound into it. (The two font panels are beside their
// view models.)

class IColorSwatchPanel
{
public:
    virtual ~IColorSwatchPanel() = default;
    ::Kestrova::Shared::Types::Framework::Event<IColorSwatchPanel&, ::Kestrova::Shared::Types::Color::ColorComponents>
        UserInputTriggeredColorChange;
    // An opacity from 0 to 1.
    ::Kestrova::Shared::Types::Framework::Event<IColorSwatchPanel&, double> UserInputTriggeredOpacityChange;
};

// The size is a plain double. The limits it is edited within reach the panel through the binding's
// SetMinSize and SetMaxSize, not through this event.
class ISizePanel
{
public:
    virtual ~ISizePanel() = default;
    ::Kestrova::Shared::Types::Framework::Event<ISizePanel&, double> UserInputTriggeredSizeChange;
};

class IStrokeStylePanel
{
public:
    virtual ~IStrokeStylePanel() = default;
    ::Kestrova::Shared::Types::Framework::Event<IStrokeStylePanel&, ::Kestrova::StrokeStyles>
        UserInputTriggeredStrokeStyleChange;
};

// Start and end panels both report a LineEndStyle. Separate interfaces keep the two apart by type,
// so a view model for one end cannot be attached to the panel of the other.
class ILineEndStartStylePanel
{
public:
    virtual ~ILineEndStartStylePanel() = default;
    ::Kestrova::Shared::Types::Framework::Event<ILineEndStartStylePanel&,
                                                ::Kestrova::Shared::Types::Geometry::Enumerations::LineEndStyle>
        UserInputTriggeredLineEndStartStyleChange;
};

class ILineEndEndStylePanel
{
public:
    virtual ~ILineEndEndStylePanel() = default;
    ::Kestrova::Shared::Types::Framework::Event<ILineEndEndStylePanel&,
                                                ::Kestrova::Shared::Types::Geometry::Enumerations::LineEndStyle>
        UserInputTriggeredLineEndEndStyleChange;
};

class IBorderStylePanel
{
public:
    virtual ~IBorderStylePanel() = default;
    ::Kestrova::Shared::Types::Framework::Event<IBorderStylePanel&,
                                                ::Kestrova::Shared::Types::Geometry::Enumerations::BorderStyle>
        UserInputTriggeredBorderStyleChange;
};

// The pattern is a document enumeration, unlike the geometry ones used for borders, line ends and
// alignments.
class ILinePatternStylePanel
{
public:
    virtual ~ILinePatternStylePanel() = default;
    ::Kestrova::Shared::Types::Framework::Event<ILinePatternStylePanel&, ::Kestrova::Shared::Document::Enumerations::LinePattern>
        UserInputTriggeredLinePatternChange;
};

class IHorizontalAlignmentPanel
{
public:
    virtual ~IHorizontalAlignmentPanel() = default;
    ::Kestrova::Shared::Types::Framework::Event<IHorizontalAlignmentPanel&,
                                                ::Kestrova::Shared::Types::Geometry::Enumerations::HorizontalAlignment>
        UserInputTriggeredHorizontalAlignmentChange;
};

class IVerticalAlignmentPanel
{
public:
    virtual ~IVerticalAlignmentPanel() = default;
    ::Kestrova::Shared::Types::Framework::Event<IVerticalAlignmentPanel&,
                                                ::Kestrova::Shared::Types::Geometry::Enumerations::VerticalAlignment>
        UserInputTriggeredVerticalAlignmentChange;
};

} // namespace Kestrova::Views::Parts::ContextMenus
