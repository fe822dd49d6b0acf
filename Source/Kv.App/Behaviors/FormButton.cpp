/*
 * Registers buttons through the form's button methods, not its element methods, so their focus is
 * not watched.
 */
#include "Kv.App/Behaviors/FormButton.h"

#include "Kv.App/Behaviors/Form.h"

namespace Kestrova::Behaviors {

void FormButton::AttachToForm(Form* form) { form->AttachButton(this); }

void FormButton::DetachFromForm(Form* form) { form->DetachButton(this); }

} // namespace Kestrova::Behaviors
