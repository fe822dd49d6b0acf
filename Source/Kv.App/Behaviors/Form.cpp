/*
 * Routes key releases, window presses and input focus changes to the form's buttons. Elements and
 * buttons register through the Attach methods, and an input's focus change sets the focus flag and
 * chooses the window filtered for presses. Running a button passes from Execute into the Run
 * coroutine, which focuses it and then fires its command or click. The coroutines hold QPointers
 * and test them after their waits, because the form or the button can be destroyed meanwhile.
 */
#include "Kv.App/Behaviors/Form.h"

#include "Kv.App/Behaviors/BehaviorSupport.h"
#include "Kv.App/Behaviors/FormButton.h"
#include "Kv.App/Behaviors/FormElementBase.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QJSValue>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTouchEvent>

namespace Kestrova::Behaviors {

namespace {

constexpr const char* kFormFocusConnection = "kvFormFocusConnection";

// The topmost visible item under a point of the scene.
QQuickItem* FormItemAt(QQuickItem* root, QPointF scenePosition)
{
    // Descends one level per pass. Siblings are walked backwards so that a later one, drawn over
    // earlier ones at equal z, is found first; the descent ends at an item with no visible child
    // under the point.
    QQuickItem* at = root;
    for (;;) {
        QQuickItem* next = nullptr;
        const QList<QQuickItem*> children = at->childItems();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            QQuickItem* child = *it;
            if (child->isVisible() && child->contains(child->mapFromScene(scenePosition))) {
                next = child;
                break;
            }
        }
        if (!next)
            return at;
        at = next;
    }
}

} // namespace

QCoro::Task<bool> FormFocus(QPointer<QQuickItem> target, int tries, std::chrono::milliseconds delay)
{
    for (int i = 0; i <= tries; ++i) {
        if (!target)
            co_return false;
        target->forceActiveFocus(Qt::OtherFocusReason);
        if (target->hasActiveFocus())
            co_return true;
        // The last refusal returns without a wait: 10 tries at 10 ms make 11 calls and 10 waits,
        // so false comes after roughly 100 ms.
        if (i == tries)
            break;
        auto waiting = WaitFor(delay);
        co_await std::move(waiting);
    }
    co_return false;
}

Form::~Form() { WatchWindow(nullptr); }

FormSubmit* Form::SubmitElement() const
{
    return _submit;
}

void Form::OnAttached() { AssociatedObject()->installEventFilter(this); }

void Form::OnDetaching()
{
    if (QQuickItem* element = AssociatedObject())
        element->removeEventFilter(this);
    WatchWindow(nullptr);
}

void Form::Submit(bool skipFocus)
{
    if (_submit)
        Execute(_submit->Button(), skipFocus);
}

void Form::Execute(QQuickItem* button, bool skipFocus)
{
    if (!button)
        return;
    // Decided before any wait, so that Run raises and lowers the count in pairs even if the submit
    // element is replaced meanwhile.
    const bool isSubmit = _submit && _submit->Button() == button;
    Shared::Types::Async::FireAndForget(Run(button, skipFocus, isSubmit), QStringLiteral("Unable to run a form button"));
}

QCoro::Task<void> Form::Run(QPointer<QQuickItem> button, bool skipFocus, bool isSubmit)
{
    QPointer<Form> self(this);
    // Raised ahead of the focus wait so that IsSubmitting already holds during it. A count, not a
    // flag, because Submit and Execute do not refuse overlapping runs.
    if (isSubmit)
        ++_submitRuns;
    if (!skipFocus) {
        auto focusing = FormFocus(button, FocusTries, FocusRetryDelay);
        co_await std::move(focusing);
    }
    if (button) {
        const QJSValue command = button->property("command").value<QJSValue>();
        if (!RunCommand(command, button->property("commandParameter")))
            QMetaObject::invokeMethod(button, "clicked");
    }
    // The command or click handler may have destroyed the form, so self is tested before the count
    // is touched.
    if (self && isSubmit)
        --self->_submitRuns;
}

void Form::AttachElement(FormElementBase* element)
{
    // A repeated attach would add a second focus connection and overwrite the stored handle of the
    // first.
    if (!element || _elements.contains(element))
        return;
    _elements.append(element);
    QQuickItem* item = element->Element();
    const auto connection = connect(item, &QQuickItem::activeFocusChanged, this,
                                    [this, item](bool focused) { OnElementFocusChanged(item, focused); });
    // The handle travels on the element itself, which lets DetachElement break just this
    // connection without a lookup table.
    element->setProperty(kFormFocusConnection, QVariant::fromValue(connection));
}

void Form::DetachElement(FormElementBase* element)
{
    if (!element)
        return;
    _elements.removeAll(element);
    disconnect(element->property(kFormFocusConnection).value<QMetaObject::Connection>());
    element->setProperty(kFormFocusConnection, {});
}

void Form::AttachButton(FormButton* button)
{
    // A submit button is kept out of the keyed list, so its own Key is not consulted on a key
    // release. A later submit element replaces an earlier one.
    if (auto* submit = qobject_cast<FormSubmit*>(button))
        _submit = submit;
    else if (button && !_buttons.contains(button))
        _buttons.append(button);
}

void Form::DetachButton(FormButton* button)
{
    // A submit element that was already replaced takes the else branch, where removeAll finds
    // nothing and the current one stays.
    if (_submit && _submit == button)
        _submit = nullptr;
    else
        _buttons.removeAll(button);
}

void Form::OnElementFocusChanged(QQuickItem* element, bool focused)
{
    _isFocused = focused;
    // Only the focused input's window is filtered; losing focus passes null, which removes the
    // filter.
    WatchWindow(focused ? element->window() : nullptr);
}

void Form::WatchWindow(QQuickWindow* window)
{
    if (_pressWindow == window)
        return;
    if (_pressWindow)
        _pressWindow->removeEventFilter(this);
    _pressWindow = window;
    // A filter on the window sees every press, handled ones too.
    if (window)
        window->installEventFilter(this);
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == AssociatedObject() && event->type() == QEvent::KeyRelease) {
        OnElementKeyUp(static_cast<QKeyEvent*>(event));
        // OnElementKeyUp signals a match by accepting the event, and returning true then stops its
        // delivery. Window presses are only observed and continue to their target.
        if (event->isAccepted())
            return true;
    } else if (watched == _pressWindow && _pressWindow) {
        if (event->type() == QEvent::MouseButtonPress)
            Shared::Types::Async::FireAndForget(OnWindowPointerPressed(static_cast<QMouseEvent*>(event)->scenePosition()),
                                                QStringLiteral("Unable to move focus to the submit button"));
        else if (event->type() == QEvent::TouchBegin) {
            const auto* touch = static_cast<QTouchEvent*>(event);
            if (!touch->points().isEmpty())
                Shared::Types::Async::FireAndForget(OnWindowPointerPressed(touch->points().first().scenePosition()),
                                                    QStringLiteral("Unable to move focus to the submit button"));
        }
    }
    return Behavior::eventFilter(watched, event);
}

void Form::OnElementKeyUp(QKeyEvent* event)
{
    // Key events normally arrive accepted, so without this reset the filter would swallow every
    // release, matched or not.
    event->ignore();
    if (event->isAutoRepeat())
        return;
    // The keypad's Enter is folded into Return here and for each button's key below, so a button
    // keyed to either one answers both.
    const int key = event->key() == Qt::Key_Enter ? Qt::Key_Return : event->key();
    if (key == Qt::Key_Return) {
        // A second Enter while the submit still runs would run it twice.
        if (!IsSubmitting() && _submit)
            Execute(_submit->Button(), false);
        // Accepted even when the submit was refused or there is none. The loop below still runs,
        // so buttons keyed to Return fire as well.
        event->accept();
    }
    // Iterates over a copy, because running a button can attach or detach others and change the
    // member list.
    const auto buttons = _buttons;
    for (const QPointer<FormButton>& button : buttons) {
        if (!button)
            continue;
        const int own = button->Key() == Qt::Key_Enter ? Qt::Key_Return : button->Key();
        // Zero means no key; the test keeps such buttons from matching an event that carries key
        // 0.
        if (own != 0 && own == key) {
            Execute(button->Button(), false);
            event->accept();
        }
    }
}

QCoro::Task<void> Form::OnWindowPointerPressed(QPointF scenePosition)
{
    QPointer<Form> self(this);
    if (!_submit || !_pressWindow)
        co_return;
    QQuickItem* source = FormItemAt(_pressWindow->contentItem(), scenePosition);
    QQuickItem* element = AssociatedObject();
    // A press on the form's item or on anything inside it leaves focus alone.
    if (!source || !element || source == element || element->isAncestorOf(source))
        co_return;
    auto waiting = WaitFor(OutsidePressDelay);
    co_await std::move(waiting);
    // The press may have moved focus itself during the delay; if that cleared _isFocused, focus is
    // not pulled to the submit button.
    if (!self || !self->_isFocused || !self->_submit)
        co_return;
    auto focusing = FormFocus(self->_submit->Button(), FocusTries, FocusRetryDelay);
    co_await std::move(focusing);
}

} // namespace Kestrova::Behaviors
