/*
 * Registers an element with a form found among its ancestors and withdraws it on unload or detach.
 * _form marks the registration: while it is set further loads return early, and while it is null
 * further unloads do.
 */
#include "Kv.App/Behaviors/FormElementBase.h"

#include "Kv.App/Behaviors/Form.h"
#include "Kv.App/Behaviors/FormButton.h"
#include "Kv.Shared.Services.UI/Extensions/UIFrameworkExtensions.h"

#include <QTimer>

namespace Kestrova::Behaviors {

using Shared::Services::Extensions::UIFrameworkExtensions;

FormElementBase::~FormElementBase() = default;

void FormElementBase::OnAttached()
{
    _loading.Start(AssociatedObject(), this, [this] { OnElementLoaded(false); }, [this] { OnElementUnloaded(); });
    if (AssociatedObject()->window())
        OnElementLoaded(false);
}

void FormElementBase::OnDetaching()
{
    _loading.Stop();
    OnElementUnloaded();
}

void FormElementBase::OnElementLoaded(bool retry)
{
    QQuickItem* element = AssociatedObject();
    if (!element || _form)
        return;
    for (QQuickItem* ancestor : UIFrameworkExtensions::TraverseParents(element).Enumerate())
        for (BehaviorBase* behavior : Interaction::GetBehaviors(ancestor))
            if (auto* form = qobject_cast<Form*>(behavior)) {
                // Set before the call so that FormOf already answers inside AttachToForm.
                _form = form;
                AttachToForm(form);
                return;
            }
    // Markup may fill an ancestor's behaviours after its children loaded.
    if (!retry)
        QTimer::singleShot(0, this, [this] {
            // The element may have left its window in the meantime. Passing true keeps this search
            // from scheduling another.
            if (AssociatedObject() && AssociatedObject()->window())
                OnElementLoaded(true);
        });
}

void FormElementBase::OnElementUnloaded()
{
    if (!_form)
        return;
    Form* old = _form;
    // Cleared before the call, so a nested unload returns early; the overrides must use the form
    // they are passed, as FormOf is already null.
    _form = nullptr;
    DetachFromForm(old);
}

void FormElementBase::AttachToForm(Form* form) { form->AttachElement(this); }

void FormElementBase::DetachFromForm(Form* form) { form->DetachElement(this); }

} // namespace Kestrova::Behaviors
