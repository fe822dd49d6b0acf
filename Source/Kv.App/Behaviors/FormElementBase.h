#pragma once

#include "Kv.App/Behaviors/Behavior.h"
#include "Kv.App/Behaviors/BehaviorSupport.h"

#include <QPointer>
#include <QQuickItem>

namespace Kestrova::Behaviors {

class Form;

// An element of a form: on every load it registers with the form of its
// nearest ancestor that has one, on every unload it leaves it.
class FormElementBase : public Behavior<QQuickItem>
{
    Q_OBJECT

public:
    using Behavior::Behavior;
    ~FormElementBase() override;

    Form* FormOf() const { return _form; }
    QQuickItem* Element() const { return AssociatedObject(); }
    // Focus-tracked by default.
    virtual bool IsFocusTracked() const { return true; }

protected:
    void OnAttached() override;
    void OnDetaching() override;
    virtual void AttachToForm(Form* form);
    virtual void DetachFromForm(Form* form);

private:
    void OnElementLoaded(bool retry);
    void OnElementUnloaded();

    QPointer<Form> _form;
    LoadTracker _loading;
};

// An input whose focus counts as the form's.
class FormElement : public FormElementBase
{
    Q_OBJECT

public:
    using FormElementBase::FormElementBase;
};

} // namespace Kestrova::Behaviors
