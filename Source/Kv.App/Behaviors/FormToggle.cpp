/*
 * Submits the form without moving focus when the toggle changes, provided submitOnChange was set
 * on joining; the connection is dropped before the element leaves the form.
 */
#include "Kv.App/Behaviors/FormToggle.h"

#include "Kv.App/Behaviors/Form.h"

namespace Kestrova::Behaviors {

void FormToggle::AttachToForm(Form* form)
{
    FormElementBase::AttachToForm(form);
    if (_submitOnChange)
        _checked = connect(AssociatedObject(), SIGNAL(checkedChanged()), this, SLOT(OnCheckedChanged()));
}

void FormToggle::DetachFromForm(Form* form)
{
    disconnect(_checked);
    FormElementBase::DetachFromForm(form);
}

void FormToggle::OnCheckedChanged()
{
    if (Form* form = FormOf())
        form->Submit(true);
}

} // namespace Kestrova::Behaviors
