/*
 * Shows a QImage in a rounded frame and can flip to it from a placeholder icon. SetImageSource
 * starts OnImageSourceChanged, which checks the value, scales the image and either shows it at
 * once or hides the frame, waits and calls FlipImages. RoundPicture does the drawing as a child of
 * the template's frame and follows the frame's size and radius. During a flip, UpdateIconOpacity
 * follows the icon's angle, so the icon disappears when it is edge-on.
 */
#include "Kv.App/Controls/Avatar.h"

#include "Kv.Shared.Canvas/Extensions/UICompositionExtensions.h"

#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QVector3D>

#include <algorithm>
#include <chrono>

namespace Kestrova::Controls {

namespace {

// The picture, drawn into its frame and cut to the frame's corners.
class RoundPicture final : public QQuickPaintedItem
{
public:
    explicit RoundPicture(QQuickItem* frame) : QQuickPaintedItem(frame), _frame(frame)
    {
        setParentItem(frame);
        // The frame is known only as a QQuickItem, so the signal is looked up by name first. A
        // frame without a radius is accepted and simply gets no such connection.
        if (frame->metaObject()->indexOfSignal("radiusChanged()") >= 0)
            connect(frame, SIGNAL(radiusChanged()), this, SLOT(update()));
        setObjectName(QStringLiteral("Picture"));
        setAntialiasing(true);
        // The picture has no anchors; these two connections keep it as large as the frame, and the
        // direct call sets the first size.
        auto fill = [this, frame] { setSize(frame->size()); };
        connect(frame, &QQuickItem::widthChanged, this, fill);
        connect(frame, &QQuickItem::heightChanged, this, fill);
        fill();
    }

    void SetImage(const QImage& image)
    {
        _image = image;
        update();
    }
    QImage Image() const { return _image; }

    void paint(QPainter* painter) override
    {
        if (_image.isNull())
            return;
        const QRectF bounds = boundingRect();
        const QVariant frameRadius = _frame ? _frame->property("radius") : QVariant();
        // Without a radius property, half the shorter side is used: a 32 by 32 frame gets 16,
        // which makes a circle.
        const double radius = frameRadius.isValid() ? frameRadius.toDouble() : std::min(bounds.width(), bounds.height()) / 2;
        QPainterPath round;
        round.addRoundedRect(bounds, radius, radius);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->setClipPath(round);
        painter->drawImage(boundingRect(), _image);
    }

private:
    QPointer<QQuickItem> _frame;
    QImage _image;
};

} // namespace

using Shared::Canvas::Extensions::UICompositionExtensions;
using Shared::Types::Async::Delay;
using Shared::Types::Async::FireAndForget;

Avatar::Avatar(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/Avatar.qml")), parent)
{
}

void Avatar::SetCornerRadius(double value)
{
    // NaN stands for unset and never equals itself. The second test is needed so that unsetting an
    // unset radius raises no signal.
    if (value == _cornerRadius || (std::isnan(value) && std::isnan(_cornerRadius)))
        return;
    _cornerRadius = value;
    Q_EMIT cornerRadiusChanged();
}

void Avatar::SetImageSource(const QVariant& value)
{
    _imageSource = value;
    Q_EMIT imageSourceChanged();
    FireAndForget(OnImageSourceChanged(value), QStringLiteral("The avatar's picture could not be shown"));
}

QList<QAbstractAnimation*> Avatar::RunningAnimations() const
{
    QList<QAbstractAnimation*> running;
    // An animation may have been deleted since it was added, which leaves a null entry, so both
    // null and stopped ones are passed over.
    for (const QPointer<QAbstractAnimation>& animation : _animations)
        if (animation && animation->state() != QAbstractAnimation::Stopped)
            running.append(animation);
    return running;
}

void Avatar::OnApplyTemplate()
{
    _pictureContainer = GetTemplateChild<QQuickItem>(QStringLiteral("PictureContainer"));
    if (_pictureContainer)
        _pictureImage = new RoundPicture(_pictureContainer);
    _icon = GetTemplateChild<QQuickItem>(QStringLiteral("Icon"));
}

QCoro::Task<void> Avatar::OnImageSourceChanged(QVariant value)
{
    if (!value.isValid() || value.isNull())
        co_return;
    // Only a bitmap can be shown; anything else keeps the placeholder.
    if (!value.canConvert<QImage>() || value.metaType() != QMetaType::fromType<QImage>()) {
        ShowIcon();
        co_return;
    }
    QImage image = value.value<QImage>();
    if (image.isNull() || image.width() == 0 || image.height() == 0) {
        ShowIcon();
        co_return;
    }
    // The ratio is not kept: a 240 by 120 image also becomes 120 by 120.
    image = image.scaled(DecodeSize, DecodeSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!_isAnimationEnabled) {
        if (_icon)
            _icon->setVisible(false);
        ShowPicture(image);
        co_return;
    }
    // Made transparent before the image is handed over, otherwise the picture would cover the icon
    // during the wait. FlipImages fades it back in.
    if (_pictureContainer)
        _pictureContainer->setOpacity(0);
    ShowPicture(image);
    // The avatar may be destroyed during the wait, so it is reached through a guarded pointer
    // afterwards.
    QPointer<Avatar> self(this);
    co_await Delay(std::chrono::milliseconds(PictureDelayMs));
    if (self)
        FlipImages();
}

void Avatar::ShowPicture(const QImage& image)
{
    _picture = image;
    // The cast holds because OnApplyTemplate stores nothing but a RoundPicture in _pictureImage.
    if (auto* picture = static_cast<RoundPicture*>(_pictureImage.data()))
        picture->SetImage(image);
}

void Avatar::ShowIcon()
{
    _picture = QImage();
    if (auto* picture = static_cast<RoundPicture*>(_pictureImage.data()))
        picture->SetImage(QImage());
    if (_icon) {
        // The icon can have been hidden in two ways, by visibility without animation or by opacity
        // after a flip. Both are undone.
        _icon->setVisible(true);
        _icon->setOpacity(1);
    }
}

void Avatar::FlipImages()
{
    if (!_icon || !_pictureContainer)
        return;
    const QPointF center(FlipCenter, FlipCenter);
    QQuickItem* icon = _icon;
    // Turning about the x axis makes the flip go over the top or bottom edge rather than sideways.
    UICompositionExtensions::Visual(icon)->RotationTransform()->setProperty("axis", QVector3D(1, 0, 0));
    UICompositionExtensions::Visual(_pictureContainer)->RotationTransform()->setProperty("axis", QVector3D(1, 0, 0));
    _animations.removeIf([](const QPointer<QAbstractAnimation>& a) { return a.isNull(); });
    // The icon goes from 0 to -180 while the picture goes from 180 to 0. Both turn by the same
    // amount in the same direction, like two sides of one card.
    _animations.append(UICompositionExtensions::StartRotationAnimation(icon, center, 0.0f, -180.0f, FlipDurationMs, _animationDelay));
    // The icon vanishes once it has turned half way; this follows its angle
    // for as long as the icon lives.
    QObject* rotation = UICompositionExtensions::Visual(icon)->RotationTransform();
    // The connection outlives the flip, so a later flip would add a second one without
    // UniqueConnection. That flag works with a slot but not with a lambda.
    connect(rotation, SIGNAL(angleChanged()), this, SLOT(UpdateIconOpacity()), Qt::UniqueConnection);
    _animations.append(UICompositionExtensions::StartRotationAnimation(_pictureContainer, center, 180.0f, 0.0f, FlipDurationMs,
                                                                       _animationDelay));
    _animations.append(UICompositionExtensions::StartOpacityAnimation(_pictureContainer, std::nullopt, 1.0f, FlipDurationMs,
                                                                      _animationDelay));
}

void Avatar::UpdateIconOpacity()
{
    if (!_icon)
        return;
    const double angle = UICompositionExtensions::Visual(_icon)->RotationTransform()->property("angle").toDouble();
    // At -89 degrees the icon still shows; from -90 on its back would face the viewer, so it is
    // transparent.
    _icon->setOpacity(angle <= -90.0 ? 0 : 1);
}

} // namespace Kestrova::Controls
