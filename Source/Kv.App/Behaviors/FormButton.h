#pragma once

#include "Kv.App/Behaviors/FormElementBase.h"

namespace Kestrova::Behaviors {

// A button the form runs on its Key (a Qt::Key; none by default).
class FormButton : public FormElementBase
{
    Q_OBJECT
    Q_PROPERTY(int key READ Key WRITE SetKey)

public:
    using FormElementBase::FormElementBase;
    int Key() const { return _key; }
    void SetKey(int value) { _key = value; }
    QQuickItem* Button() const { return AssociatedObject(); }
    bool IsFocusTracked() const override { return false; }

protected:
    void AttachToForm(Form* form) override;
    void DetachFromForm(Form* form) override;

private:
    int _key = 0;
};

// The form's submit button: run by Enter.
class FormSubmit : public FormButton
{
    Q_OBJECT

public:
    using FormButton::FormButton;
};

} // namespace Kestrova::Behaviors
