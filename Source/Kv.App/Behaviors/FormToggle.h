#pragma once

#include "Kv.App/Behaviors/FormElementBase.h"

namespace Kestrova::Behaviors {

// A toggle of a form; with SubmitOnChange each check and uncheck submits,
// focus untouched.
class FormToggle : public FormElementBase
{
    Q_OBJECT
    Q_PROPERTY(bool submitOnChange READ SubmitOnChange WRITE SetSubmitOnChange)

public:
    using FormElementBase::FormElementBase;
    bool SubmitOnChange() const { return _submitOnChange; }
    void SetSubmitOnChange(bool value) { _submitOnChange = value; }

protected:
    void AttachToForm(Form* form) override;
    void DetachFromForm(Form* form) override;

private Q_SLOTS:
    void OnCheckedChanged();

private:
    bool _submitOnChange = false;
    QMetaObject::Connection _checked;
};

} // namespace Kestrova::Behaviors
