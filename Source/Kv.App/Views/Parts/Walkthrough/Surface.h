#pragma once

#include <QPointer>
#include <QQuickItem>

namespace Kestrova::Views::Parts::Walkthrough {

// A frame of the walkthrough screens that presents whatever element it is
// given; its markup (Surface.qml) holds one content presenter.
class Surface : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem* InnerContent READ InnerContent WRITE SetInnerContent NOTIFY InnerContentChanged)

public:
    explicit Surface(QQuickItem* parent = nullptr);
    ~Surface() override;

    QQuickItem* InnerContent() const { return _innerContent; }
    // None empties the presenter; a new element replaces the old one.
    void SetInnerContent(QQuickItem* value);
    QQuickItem* ContentPresenter() const { return _presenter; }

    // Makes the walkthrough controls known to markup.
    static void Register();

Q_SIGNALS:
    void InnerContentChanged();

private:
    void OnInnerContentChanged(QQuickItem* oldValue, QQuickItem* newValue);

    QPointer<QQuickItem> _face;
    QPointer<QQuickItem> _presenter;
    QPointer<QQuickItem> _innerContent;
};

} // namespace Kestrova::Views::Parts::Walkthrough
