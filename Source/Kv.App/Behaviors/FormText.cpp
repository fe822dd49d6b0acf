/*
 * Submits the form once typing pauses: every text change takes a new stamp and waits, and a waiter
 * whose stamp has been overtaken gives up.
 */
#include "Kv.App/Behaviors/FormText.h"

#include "Kv.App/Behaviors/Form.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Behaviors {

void FormText::AttachToForm(Form* form)
{
    FormElementBase::AttachToForm(form);
    // Read when joining the form: a delay raised from zero later has no connection until the next
    // join.
    if (_submitDelay != 0)
        _textChanged = connect(AssociatedObject(), SIGNAL(textChanged()), this, SLOT(OnTextChangedSlot()));
}

void FormText::DetachFromForm(Form* form)
{
    disconnect(_textChanged);
    FormElementBase::DetachFromForm(form);
}

void FormText::OnTextChangedSlot()
{
    Shared::Types::Async::FireAndForget(OnTextChanged(), QStringLiteral("Unable to submit after typing"));
}

QCoro::Task<void> FormText::OnTextChanged()
{
    QPointer<FormText> self(this);
    // Only equality with the latest stamp matters: a counter serves.
    const uint64_t stamp = ++_lastCall;
    auto waiting = WaitFor(std::chrono::milliseconds(std::max(0, _submitDelay)));
    co_await std::move(waiting);
    // With a delay of 300 ms and changes at 0 and 200 ms, the first waiter wakes at 300 with stamp
    // 1 against 2 and stops; the second submits at 500.
    if (self && self->_lastCall == stamp && self->FormOf())
        self->FormOf()->Submit(true);
}

} // namespace Kestrova::Behaviors
