#pragma once

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include <QAbstractAnimation>
#include <QCoro/QCoroTask>
#include <QFont>
#include <QList>
#include <QPointer>

namespace Kestrova::Controls {

// A text whose changes are animated: the old text shrinks, slides right
// and fades out while, half a duration later, the new text grows, slides
// in from the left and fades in. Both layers are transparent until the
// text first changes; at rest "OldText" shows the text and "NewText" is
// transparent. A change during a transition stops the earlier one: only the
// newest transition brings the layers to rest, so an earlier completion
// never writes its older text over the newer one. The half-duration wait
// runs on the time source, so tests drive it.
class AnimatedText : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QString text READ Text WRITE SetText NOTIFY textChanged)
    Q_PROPERTY(QFont font READ Font WRITE SetFont NOTIFY fontChanged)
    Q_PROPERTY(OpticalMarginAlignmentKind opticalMarginAlignment READ OpticalMarginAlignment WRITE SetOpticalMarginAlignment
                   NOTIFY textLayoutChanged)
    Q_PROPERTY(TextLineBoundsKind textLineBounds READ TextLineBounds WRITE SetTextLineBounds NOTIFY textLayoutChanged)
    Q_PROPERTY(double animationOffsetX READ AnimationOffsetX WRITE SetAnimationOffsetX NOTIFY animationChanged)
    Q_PROPERTY(int animationDuration READ AnimationDuration WRITE SetAnimationDuration NOTIFY animationChanged)
    Q_PROPERTY(int animationDelay READ AnimationDelay WRITE SetAnimationDelay NOTIFY animationChanged)

public:
    // The platform's text settings, kept for the views that bind them. Qt
    // Quick's text has neither setting, so they change nothing drawn.
    enum class OpticalMarginAlignmentKind
    {
        None = 0,
        TrimSideBearings = 1,
    };
    Q_ENUM(OpticalMarginAlignmentKind)
    enum class TextLineBoundsKind
    {
        Full = 0,
        TrimToCapHeight = 1,
        TrimToBaseline = 2,
        Tight = 3,
    };
    Q_ENUM(TextLineBoundsKind)

    static constexpr double DefaultAnimationOffsetX = 8;
    static constexpr int DefaultAnimationDuration = 250;
    static constexpr float HiddenScale = 0.6f;

    explicit AnimatedText(QQuickItem* parent = nullptr);

    QString Text() const { return _text; }
    void SetText(const QString& value);
    QFont Font() const { return _font; }
    void SetFont(const QFont& value);
    OpticalMarginAlignmentKind OpticalMarginAlignment() const { return _opticalMarginAlignment; }
    void SetOpticalMarginAlignment(OpticalMarginAlignmentKind value)
    {
        _opticalMarginAlignment = value;
        Q_EMIT textLayoutChanged();
    }
    TextLineBoundsKind TextLineBounds() const { return _textLineBounds; }
    void SetTextLineBounds(TextLineBoundsKind value)
    {
        _textLineBounds = value;
        Q_EMIT textLayoutChanged();
    }
    double AnimationOffsetX() const { return _offsetX; }
    void SetAnimationOffsetX(double value) { _offsetX = value; Q_EMIT animationChanged(); }
    int AnimationDuration() const { return _duration; }
    void SetAnimationDuration(int value) { _duration = value; Q_EMIT animationChanged(); }
    int AnimationDelay() const { return _delay; }
    void SetAnimationDelay(int value) { _delay = value; Q_EMIT animationChanged(); }

    QQuickItem* OldText() const { return _oldText; }
    QQuickItem* NewText() const { return _newText; }
    // The animations of the running transition(s), those that still run.
    QList<QAbstractAnimation*> RunningAnimations() const;

Q_SIGNALS:
    void textChanged();
    void fontChanged();
    void animationChanged();
    void textLayoutChanged();
    // A transition came to rest.
    void TransitionCompleted();

protected:
    void OnApplyTemplate() override;

private:
    QCoro::Task<void> AnimateChange(QString oldValue, QString newValue, int generation);
    void Track(QAbstractAnimation* animation);
    void StopAnimations();

    QString _text;
    QFont _font;
    double _offsetX = DefaultAnimationOffsetX;
    int _duration = DefaultAnimationDuration;
    int _delay = 0;
    OpticalMarginAlignmentKind _opticalMarginAlignment = OpticalMarginAlignmentKind::None;
    TextLineBoundsKind _textLineBounds = TextLineBoundsKind::Full;
    // Counts the changes: a transition that is no longer the newest ends.
    int _generation = 0;
    QPointer<QQuickItem> _oldText;
    QPointer<QQuickItem> _newText;
    QList<QPointer<QAbstractAnimation>> _animations;
};

} // namespace Kestrova::Controls
