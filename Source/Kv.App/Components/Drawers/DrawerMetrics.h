#pragma once

#include <QObject>
#include <QVariantList>

#include <span>

namespace Kestrova::Components {

// One element of a drawer along the drawer's axis.
struct DrawerExtent
{
    double MarginBefore = 0;
    double Size = 0;
    double MarginAfter = 0;
};

// The sizes and timings of the left and down drawers. The target size is
// what the elements declare (implicit size and layout margins), not what
// was measured; an element without a finite declared size counts as 0.
class DrawerMetrics : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int openCloseAnimationDuration READ OpenCloseMs CONSTANT)
    Q_PROPERTY(int expanderIconRotationDuration READ RotationMs CONSTANT)
    Q_PROPERTY(int expanderIconBeginTime READ BeginMs CONSTANT)

public:
    static constexpr int OpenCloseAnimationDuration = 400;
    static constexpr int ExpanderIconRotationDuration = 100;
    static constexpr int ExpanderIconBeginTime = (OpenCloseAnimationDuration - ExpanderIconRotationDuration) / 2;
    // The left drawer's room beyond its elements.
    static constexpr double LeftDrawerExtra = 16;

    explicit DrawerMetrics(QObject* parent = nullptr) : QObject(parent) {}

    static double LeftTargetWidth(std::span<const DrawerExtent> elements);
    static double DownTargetHeight(std::span<const DrawerExtent> elements);

    int OpenCloseMs() const { return OpenCloseAnimationDuration; }
    int RotationMs() const { return ExpanderIconRotationDuration; }
    int BeginMs() const { return ExpanderIconBeginTime; }

    // Over the items of a drawer's contents.
    Q_INVOKABLE double leftTargetWidth(const QVariantList& items) const;
    Q_INVOKABLE double downTargetHeight(const QVariantList& items) const;
};

} // namespace Kestrova::Components
