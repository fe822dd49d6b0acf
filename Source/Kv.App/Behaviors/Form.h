#pragma once

#include "Kv.App/Behaviors/Behavior.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

#include <chrono>

namespace Kestrova::Behaviors {

class FormButton;
class FormElementBase;
class FormSubmit;

// Groups the inputs of one view: Enter runs the submit button, keyed
// buttons run on their key, and a press outside the form while an input
// has focus moves focus to the submit button. Elements find their form on
// load through their ancestors' behaviours.
class Form : public Behavior<QQuickItem>
{
    Q_OBJECT

public:
    using Behavior::Behavior;
    ~Form() override;

    static constexpr int FocusTries = 10;
    static constexpr std::chrono::milliseconds FocusRetryDelay{10};
    static constexpr std::chrono::milliseconds OutsidePressDelay{10};

    void Submit(bool skipFocus);
    // Runs one button, fire-and-forget: focus first unless skipped, then its
    // command (`command` with `commandParameter`), else its clicked signal.
    void Execute(QQuickItem* button, bool skipFocus);

    void AttachElement(FormElementBase* element);
    void DetachElement(FormElementBase* element);
    void AttachButton(FormButton* button);
    void DetachButton(FormButton* button);

    // Out of line: the submit element is only declared here.
    FormSubmit* SubmitElement() const;
    bool IsSubmitting() const { return _submitRuns > 0; }

protected:
    void OnAttached() override;
    void OnDetaching() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> Run(QPointer<QQuickItem> button, bool skipFocus, bool isSubmit);
    QCoro::Task<void> OnWindowPointerPressed(QPointF scenePosition);
    void OnElementKeyUp(QKeyEvent* event);
    void OnElementFocusChanged(QQuickItem* element, bool focused);
    void WatchWindow(QQuickWindow* window);

    QPointer<FormSubmit> _submit;
    QList<QPointer<FormButton>> _buttons;
    QList<QPointer<FormElementBase>> _elements;
    bool _isFocused = false;
    int _submitRuns = 0;
    QPointer<QQuickWindow> _pressWindow;
};

// Focus with retries on the current time source: tries + 1 calls.
QCoro::Task<bool> FormFocus(QPointer<QQuickItem> target, int tries, std::chrono::milliseconds delay);

} // namespace Kestrova::Behaviors
