#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include "Kv.App/Controls/Enums.h"

#include <QPointer>

namespace Kestrova::Controls {

// A box with a pointer arrow on its top or left side. Parts
// "PART_LeftArrow" and "PART_TopArrow"; the content goes into
// "PART_ContentPresenter".
class ArrowedBox : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(Kestrova::Controls::ArrowPlacement placement READ Placement WRITE SetPlacement NOTIFY placementChanged)
    Q_PROPERTY(QQuickItem* content READ Content WRITE SetContent NOTIFY contentChanged)

public:
    explicit ArrowedBox(QQuickItem* parent = nullptr);

    ArrowPlacement Placement() const { return _placement; }
    void SetPlacement(ArrowPlacement value);
    QQuickItem* Content() const { return _content; }
    void SetContent(QQuickItem* value);

Q_SIGNALS:
    void placementChanged();
    void contentChanged();

protected:
    void OnApplyTemplate() override;

private:
    // Shows the arrow of the placement and hides the other; nothing while
    // either part is missing.
    void SetArrowVisibility();
    void PlaceContent();

    ArrowPlacement _placement = ArrowPlacement::Top;
    QPointer<QQuickItem> _content;
    QPointer<QQuickItem> _leftArrow;
    QPointer<QQuickItem> _topArrow;
};

} // namespace Kestrova::Controls
