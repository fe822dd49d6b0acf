/*
 * Draws the dial's read-outs as a dark rounded box with white text on a child label. Thickness and
 * opacity format each new value into their label, which repaints only if the text differs. The
 * page-background read-out builds its rows once and slides them behind a clipped box, so choosing
 * a mode changes a position and no text.
 */
#include "Kv.App/Controls/DialInputDeviceEditPropertyMenu/DialInputDeviceEditPropertyMenuVisuals.h"

#include "Kv.App/Converters/EnumLocalizeConverter.h"

#include "Kv.Shared.Diagnostics/NumberFormatter.h"

#include <QEasingCurve>
#include <QFont>
#include <QMetaEnum>
#include <QPainter>
#include <QPropertyAnimation>

namespace Kestrova::Controls::DialInputDeviceEditPropertyMenuVisuals {

namespace {

constexpr double kReadoutWidth = 160;
constexpr double kReadoutHeight = 44;

// The label fills the box, so text centred in the label is centred in the box too.
void FillReadout(QQuickItem* readout, QQuickItem* label)
{
    readout->setSize({kReadoutWidth, kReadoutHeight});
    label->setSize(readout->size());
}

} // namespace

ReadoutLabel::ReadoutLabel(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setObjectName(QStringLiteral("_Label"));
    setAntialiasing(true);
}

void ReadoutLabel::SetText(const QString& value)
{
    if (_text == value)
        return;
    _text = value;
    update();
}

void ReadoutLabel::paint(QPainter* painter)
{
    QFont font = painter->font();
    font.setPixelSize(20);
    font.setWeight(_semiBold ? QFont::DemiBold : QFont::Normal);
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(boundingRect(), Qt::AlignCenter, _text);
}

ReadoutBase::ReadoutBase(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ReadoutBase::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    // Alpha 0xE6 of 0xFF lets about a tenth of the canvas show through.
    painter->setBrush(QColor(0x21, 0x27, 0x30, 0xE6));
    painter->drawRoundedRect(boundingRect(), 8, 8);
}

ThicknessVisual::ThicknessVisual(QQuickItem* parent) : ReadoutBase(parent), _label(new ReadoutLabel(this))
{
    FillReadout(this, _label);
}

void ThicknessVisual::SetThicknessValue(Shared::Types::Numerics::UFloat value)
{
    _value = value;
    _label->SetText(Shared::Diagnostics::NumberFormatter::Format(value.Value(), u"#.0 pts"));
}

OpacityVisual::OpacityVisual(QQuickItem* parent) : ReadoutBase(parent), _label(new ReadoutLabel(this))
{
    FillReadout(this, _label);
}

void OpacityVisual::SetOpacityValue(Shared::Types::Numerics::ProportionF value)
{
    _value = value;
    _label->SetText(Shared::Diagnostics::NumberFormatter::Format(value.Value(), u"P0"));
}

GridOverlayVisual::GridOverlayVisual(QQuickItem* parent)
    : ReadoutBase(parent), _items(new QQuickItem(this)), _slide(new QPropertyAnimation(_items, "y"))
{
    // At 300 wide this box has more room for names than the others. It stays one row high, and
    // clipping hides the rest of the strip.
    setSize({kReadoutWidth + 140, kReadoutHeight});
    setClip(true);
    _items->setObjectName(QStringLiteral("_Items"));
    _items->setWidth(width());
    // Modes come from the enum's meta-object, so an added mode gets its row without a change here.
    // _modes and _rows share the index i.
    const QMetaEnum modes = QMetaEnum::fromType<PageOverlayMode>();
    for (int i = 0; i < modes.keyCount(); ++i) {
        const auto mode = static_cast<PageOverlayMode>(modes.value(i));
        _modes.append(mode);
        auto* row = new ReadoutLabel(_items);
        row->setObjectName(QString::fromLatin1(modes.key(i)));
        row->SetSemiBold(true);
        row->setSize({width(), height()});
        // With rows 44 high, row 2 sits at y 88, and Animate shows it by moving the strip to -88.
        row->setY(i * height());
        row->SetText(Converters::EnumLocalizeConverter::Convert(mode));
        _rows.append(row);
    }
    _items->setHeight(_modes.size() * height());
    _slide->setDuration(SlideMilliseconds);
    _slide->setEasingCurve(QEasingCurve::OutCirc);
}

GridOverlayVisual::~GridOverlayVisual()
{
    // The animation has no parent, so it is deleted by hand, before the base class deletes its
    // target _items.
    _slide->stop();
    delete _slide;
}

void GridOverlayVisual::SetSelectedMode(PageOverlayMode value)
{
    // Choosing the current mode again leaves a running slide alone.
    if (_selectedMode == value)
        return;
    _selectedMode = value;
    Animate();
}

void GridOverlayVisual::Animate()
{
    const auto index = _modes.indexOf(_selectedMode);
    _slide->stop();
    // Starts from where the strip is now, so a change in mid-slide carries on without a jump.
    _slide->setStartValue(_items->y());
    _slide->setEndValue(-static_cast<double>(index) * height());
    _slide->start();
}

} // namespace Kestrova::Controls::DialInputDeviceEditPropertyMenuVisuals
