#pragma once

#include "Kv.App/Enums.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/PanelInterfaces.h"

#include <QList>
#include <QObject>
#include <QVariant>
#include <QVariantList>

namespace Kestrova::Views::Parts::ContextMenus {

// The rules of a list panel behind its markup: the values offered, the one
// shown as selected (none while mixed, where the panel has a mixed flag)
// and the user's clicks, each reported, also on the selected item.
class StyleListPanel : public QObject
{
    Q_OBJECT
    // The offered values, as numbers.
    Q_PROPERTY(QVariantList items READ QmlItems NOTIFY itemsChanged)
    Q_PROPERTY(int value READ Value WRITE SetValue NOTIFY valueChanged)
    Q_PROPERTY(bool isMultiStyle READ IsMultiStyle WRITE SetIsMultiStyle NOTIFY isMultiStyleChanged)
    // The list's selected row, -1 for none.
    Q_PROPERTY(int selectedIndex READ SelectedIndex NOTIFY selectedIndexChanged)

public:
    const QList<int>& Items() const { return _items; }
    void SetItems(QList<int> value);
    int Value() const { return _value; }
    void SetValue(int value);
    // Always false in a panel without a mixed flag.
    bool IsMultiStyle() const { return _isMultiStyle; }
    void SetIsMultiStyle(bool value);
    int SelectedIndex() const { return _selectedIndex; }

    Q_INVOKABLE void UpdateSelection();
    // A preview converter's geometry (drawn about y 0) moved into its row;
    // anything but a path is handed back as it is.
    Q_INVOKABLE QVariant Translated(const QVariant& geometry, double dx, double dy) const;
    // A click on an item: anything but a value of the panel's enumeration
    // is ignored.
    Q_INVOKABLE void OnListViewItemClick(const QVariant& item);

signals:
    void itemsChanged();
    void valueChanged();
    void isMultiStyleChanged();
    void selectedIndexChanged();

protected:
    StyleListPanel(QList<int> members, bool hasMixed, int value, QObject* parent);
    virtual void RaiseUserInput(int value) = 0;

private:
    QVariantList QmlItems() const;

    const QList<int> _members;
    const bool _hasMixed;
    QList<int> _items;
    int _value;
    bool _isMultiStyle = false;
    int _selectedIndex = -1;
};

// Dash styles: its own list, every style but Unknown, reversed.
class StrokeStylePanel : public StyleListPanel, public IStrokeStylePanel
{
    Q_OBJECT

public:
    explicit StrokeStylePanel(QObject* parent = nullptr);
    ::Kestrova::StrokeStyles SelectedStyle() const { return static_cast<::Kestrova::StrokeStyles>(Value()); }
    void SetSelectedStyle(::Kestrova::StrokeStyles value) { SetValue(static_cast<int>(value)); }

protected:
    void RaiseUserInput(int value) override;
};

// The start of a line: its own list of the ten ends.
class LineEndStartStylePanel : public StyleListPanel, public ILineEndStartStylePanel
{
    Q_OBJECT

public:
    using LineEndStyle = ::Kestrova::Shared::Types::Geometry::Enumerations::LineEndStyle;
    explicit LineEndStartStylePanel(QObject* parent = nullptr);
    LineEndStyle SelectedLineEndStyle() const { return static_cast<LineEndStyle>(Value()); }
    void SetSelectedLineEndStyle(LineEndStyle value) { SetValue(static_cast<int>(value)); }

protected:
    void RaiseUserInput(int value) override;
};

class LineEndEndStylePanel : public StyleListPanel, public ILineEndEndStylePanel
{
    Q_OBJECT

public:
    using LineEndStyle = ::Kestrova::Shared::Types::Geometry::Enumerations::LineEndStyle;
    explicit LineEndEndStylePanel(QObject* parent = nullptr);
    LineEndStyle SelectedLineEndStyle() const { return static_cast<LineEndStyle>(Value()); }
    void SetSelectedLineEndStyle(LineEndStyle value) { SetValue(static_cast<int>(value)); }

protected:
    void RaiseUserInput(int value) override;
};

// Border styles from the view model; no mixed flag.
class BorderStylePanel : public StyleListPanel, public IBorderStylePanel
{
    Q_OBJECT

public:
    using BorderStyle = ::Kestrova::Shared::Types::Geometry::Enumerations::BorderStyle;
    explicit BorderStylePanel(QObject* parent = nullptr);
    BorderStyle SelectedStyle() const { return static_cast<BorderStyle>(Value()); }
    void SetSelectedStyle(BorderStyle value) { SetValue(static_cast<int>(value)); }
    void SetBorderStyleItems(const QList<BorderStyle>& value);

protected:
    void RaiseUserInput(int value) override;
};

// Line patterns from the view model; no mixed flag.
class LinePatternStylePanel : public StyleListPanel, public ILinePatternStylePanel
{
    Q_OBJECT

public:
    using LinePattern = ::Kestrova::Shared::Document::Enumerations::LinePattern;
    explicit LinePatternStylePanel(QObject* parent = nullptr);
    LinePattern SelectedStyle() const { return static_cast<LinePattern>(Value()); }
    void SetSelectedStyle(LinePattern value) { SetValue(static_cast<int>(value)); }
    void SetLinePatternItems(const QList<LinePattern>& value);

protected:
    void RaiseUserInput(int value) override;
};

// Alignments from the view model; no mixed flag; starts at Left.
class HorizontalAlignmentPanel : public StyleListPanel, public IHorizontalAlignmentPanel
{
    Q_OBJECT

public:
    using HorizontalAlignment = ::Kestrova::Shared::Types::Geometry::Enumerations::HorizontalAlignment;
    explicit HorizontalAlignmentPanel(QObject* parent = nullptr);
    HorizontalAlignment SelectedAlignment() const { return static_cast<HorizontalAlignment>(Value()); }
    void SetSelectedAlignment(HorizontalAlignment value) { SetValue(static_cast<int>(value)); }
    void SetAlignments(const QList<HorizontalAlignment>& value);

protected:
    void RaiseUserInput(int value) override;
};

// Starts at Top.
class VerticalAlignmentPanel : public StyleListPanel, public IVerticalAlignmentPanel
{
    Q_OBJECT

public:
    using VerticalAlignment = ::Kestrova::Shared::Types::Geometry::Enumerations::VerticalAlignment;
    explicit VerticalAlignmentPanel(QObject* parent = nullptr);
    VerticalAlignment SelectedAlignment() const { return static_cast<VerticalAlignment>(Value()); }
    void SetSelectedAlignment(VerticalAlignment value) { SetValue(static_cast<int>(value)); }
    void SetAlignments(const QList<VerticalAlignment>& value);

protected:
    void RaiseUserInput(int value) override;
};

} // namespace Kestrova::Views::Parts::ContextMenus
