#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include <QAbstractAnimation>
#include <QCoro/QCoroTask>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QVariant>

#include <cmath>
#include <limits>

namespace Kestrova::Controls {

// A user picture, round unless given a corner radius, that flips from the
// placeholder icon to the picture once the picture is there. Parts
// "PictureContainer" (the frame, into which the control draws the picture)
// and "Icon" (the placeholder). The picture is decoded at 120 x 120 and
// turns about (16, 16), the centre of a 32 x 32 avatar. A source that is not
// a bitmap (a QImage) shows the placeholder.
class Avatar : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QVariant imageSource READ ImageSource WRITE SetImageSource NOTIFY imageSourceChanged)
    Q_PROPERTY(bool isAnimationEnabled READ IsAnimationEnabled WRITE SetIsAnimationEnabled NOTIFY animationChanged)
    Q_PROPERTY(int animationDelay READ AnimationDelay WRITE SetAnimationDelay NOTIFY animationChanged)
    Q_PROPERTY(double cornerRadius READ CornerRadius WRITE SetCornerRadius NOTIFY cornerRadiusChanged)

public:
    static constexpr int DecodeSize = 120;
    static constexpr double FlipCenter = 16;
    static constexpr int FlipDurationMs = 800;
    static constexpr int PictureDelayMs = 200;

    explicit Avatar(QQuickItem* parent = nullptr);

    QVariant ImageSource() const { return _imageSource; }
    void SetImageSource(const QVariant& value);
    bool IsAnimationEnabled() const { return _isAnimationEnabled; }
    void SetIsAnimationEnabled(bool value) { _isAnimationEnabled = value; Q_EMIT animationChanged(); }
    int AnimationDelay() const { return _animationDelay; }
    void SetAnimationDelay(int value) { _animationDelay = value; Q_EMIT animationChanged(); }
    // The frame's corner radius, which its picture and placeholder follow;
    // unset (not a number), the frame is round.
    double CornerRadius() const { return _cornerRadius; }
    void SetCornerRadius(double value);

    // The picture shown, null while the placeholder shows.
    QImage Picture() const { return _picture; }
    QList<QAbstractAnimation*> RunningAnimations() const;

    void FlipImages();

Q_SIGNALS:
    void imageSourceChanged();
    void animationChanged();
    void cornerRadiusChanged();

protected:
    void OnApplyTemplate() override;

private Q_SLOTS:
    void UpdateIconOpacity();

private:
    QCoro::Task<void> OnImageSourceChanged(QVariant value);
    void ShowPicture(const QImage& image);
    void ShowIcon();

    QVariant _imageSource;
    bool _isAnimationEnabled = false;
    int _animationDelay = 0;
    double _cornerRadius = std::numeric_limits<double>::quiet_NaN();
    QImage _picture;
    QPointer<QQuickItem> _pictureContainer;
    QPointer<QQuickItem> _pictureImage;
    QPointer<QQuickItem> _icon;
    QList<QPointer<QAbstractAnimation>> _animations;
};

} // namespace Kestrova::Controls
