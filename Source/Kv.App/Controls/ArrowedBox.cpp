#include "Kv.App/Controls/ArrowedBox.h"

namespace Kestrova::Controls {

ArrowedBox::ArrowedBox(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/ArrowedBox.qml")), parent)
{
}

void ArrowedBox::SetPlacement(ArrowPlacement value)
{
    if (_placement == value)
        return;
    _placement = value;
    Q_EMIT placementChanged();
    SetArrowVisibility();
}

void ArrowedBox::SetContent(QQuickItem* value)
{
    if (_content == value)
        return;
    _content = value;
    Q_EMIT contentChanged();
    PlaceContent();
}

void ArrowedBox::OnApplyTemplate()
{
    _leftArrow = GetTemplateChild<QQuickItem>(QStringLiteral("PART_LeftArrow"));
    _topArrow = GetTemplateChild<QQuickItem>(QStringLiteral("PART_TopArrow"));
    SetArrowVisibility();
    PlaceContent();
}

void ArrowedBox::SetArrowVisibility()
{
    if (!_leftArrow || !_topArrow)
        return;
    _topArrow->setVisible(_placement == ArrowPlacement::Top);
    _leftArrow->setVisible(_placement == ArrowPlacement::Left);
}

void ArrowedBox::PlaceContent()
{
    auto* presenter = GetTemplateChild<QQuickItem>(QStringLiteral("PART_ContentPresenter"));
    if (presenter && _content)
        _content->setParentItem(presenter);
}

} // namespace Kestrova::Controls
