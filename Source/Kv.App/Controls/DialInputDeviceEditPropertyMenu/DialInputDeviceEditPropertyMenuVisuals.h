#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Types/Numerics/ProportionF.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <QList>
#include <QPointer>
#include <QQuickPaintedItem>

#include <memory>

class QPropertyAnimation;

namespace Kestrova::Controls::DialInputDeviceEditPropertyMenuVisuals {

// One line of text of a read-out, centred in its box.
class ReadoutLabel final : public QQuickPaintedItem
{
    Q_OBJECT

public:
    explicit ReadoutLabel(QQuickItem* parent = nullptr);

    const QString& Text() const { return _text; }
    void SetText(const QString& value);
    void SetSemiBold(bool value) { _semiBold = value; }

    void paint(QPainter* painter) override;

private:
    QString _text;
    bool _semiBold = false;
};

// The box a read-out draws its text on.
class ReadoutBase : public QQuickPaintedItem
{
    Q_OBJECT

public:
    explicit ReadoutBase(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};

// The thickness as "{0:#.0} pts" in the user's locale.
class ThicknessVisual final : public ReadoutBase
{
    Q_OBJECT

public:
    explicit ThicknessVisual(QQuickItem* parent = nullptr);

    Shared::Types::Numerics::UFloat ThicknessValue() const { return _value; }
    void SetThicknessValue(Shared::Types::Numerics::UFloat value);
    ReadoutLabel* Label() const { return _label; }

private:
    Shared::Types::Numerics::UFloat _value;
    ReadoutLabel* _label;
};

// The opacity as a whole percentage in the user's locale.
class OpacityVisual final : public ReadoutBase
{
    Q_OBJECT

public:
    explicit OpacityVisual(QQuickItem* parent = nullptr);

    Shared::Types::Numerics::ProportionF OpacityValue() const { return _value; }
    void SetOpacityValue(Shared::Types::Numerics::ProportionF value);
    ReadoutLabel* Label() const { return _label; }

private:
    Shared::Types::Numerics::ProportionF _value;
    ReadoutLabel* _label;
};

// A strip of every page background by name, one row high, that slides to
// the selected one.
class GridOverlayVisual final : public ReadoutBase
{
    Q_OBJECT

public:
    using PageOverlayMode = Shared::Document::Enumerations::PageOverlayMode;
    static constexpr int SlideMilliseconds = 350;

    explicit GridOverlayVisual(QQuickItem* parent = nullptr);
    ~GridOverlayVisual() override;

    PageOverlayMode SelectedMode() const { return _selectedMode; }
    void SetSelectedMode(PageOverlayMode value);
    // The strip ("_Items") and its rows, one per mode in declaration order.
    QQuickItem* Items() const { return _items; }
    const QList<ReadoutLabel*>& Rows() const { return _rows; }
    QPropertyAnimation* Slide() const { return _slide; }
    void Animate();

private:
    PageOverlayMode _selectedMode = PageOverlayMode::None;
    QList<PageOverlayMode> _modes;
    QQuickItem* _items;
    QList<ReadoutLabel*> _rows;
    QPropertyAnimation* _slide;
};

} // namespace Kestrova::Controls::DialInputDeviceEditPropertyMenuVisuals
