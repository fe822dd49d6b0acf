#pragma once

#include "Kv.DataModel/Enumerations/Enums.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"

#include <QPointF>
#include <QSizeF>

#include <functional>

namespace Kestrova::Views::Workspace {

// Where the radial tool menu rests and how far its flick area reaches: the
// translate and padding the markup's flick behaviour binds. A finger's double
// tap brings the menu towards the tapped point. UI thread only.
class RadialMenuPlacement final : public Shared::Foundation::ViewModelBase2
{
public:
    struct Actions
    {
        // The menu shows with the toolbar (the tool selector's value 2).
        std::function<void()> ShowRadialMenuAndToolbar;
        // Closes the menu at once (an animation of 0 ms).
        std::function<void()> CloseRadialMenu;
    };

    explicit RadialMenuPlacement(Actions actions);

    double TranslateX() const { return _translate.x(); }
    double TranslateY() const { return _translate.y(); }
    double FlickPadding() const { return _padding; }

    // The menu loaded in a window of that width: back to its resting place.
    void OnRadialMenuLoaded(double windowWidth);
    void OnRadialOpenChanged(bool isRadialOpen);
    // True when the tap was the menu's, so that the viewer does not see it.
    // The menu's centre goes under the finger: the translation is the
    // centre's place in the container, as the tap is.
    bool OnDoubleTapped(Shared::Canvas::KestrovaCanvas::DoubleTapAction action, bool isTouch, bool isRadialMenuVisible,
                        QPointF tapInContainer);

    static const Shared::Foundation::Qml::BindingTable<RadialMenuPlacement>& Bindings();

private:
    void SetTranslate(QPointF value);

    Actions _actions;
    QPointF _translate;
    double _padding = 21;
};

} // namespace Kestrova::Views::Workspace
