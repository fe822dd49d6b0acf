#pragma once

#include "Kv.App/Behaviors/FormElementBase.h"

#include <QCoro/QCoroTask>

#include <cstdint>

namespace Kestrova::Behaviors {

// A text box of a form; with a SubmitDelay (ms) above zero, the form is
// submitted, focus untouched, once typing has paused that long.
class FormText : public FormElementBase
{
    Q_OBJECT
    Q_PROPERTY(int submitDelay READ SubmitDelay WRITE SetSubmitDelay)

public:
    using FormElementBase::FormElementBase;
    int SubmitDelay() const { return _submitDelay; }
    void SetSubmitDelay(int value) { _submitDelay = value; }

protected:
    void AttachToForm(Form* form) override;
    void DetachFromForm(Form* form) override;

private Q_SLOTS:
    void OnTextChangedSlot();

private:
    QCoro::Task<void> OnTextChanged();

    int _submitDelay = 0;
    uint64_t _lastCall = 0;
    QMetaObject::Connection _textChanged;
};

} // namespace Kestrova::Behaviors
