/*
 * Carries a name and value pair whose setters report changes, so an entry can be refreshed in
 * place instead of being replaced.
 */
#pragma once

#include "Kv.Shared.Foundation/NotifyBase2.h"

#include <QString>

namespace Kestrova::Controls::DocViewer::Layers {

// One named value of the debugging layer's list.
class VisualDebuggingToolDisplayItem final : public Shared::Foundation::NotifyBase2
{
public:
    VisualDebuggingToolDisplayItem(QString name, QString value) : _name(std::move(name)), _value(std::move(value)) {}

    const QString& Name() const { return _name; }
    // The NotifyBase2 qualifier is needed here and below: this class declares its own one-argument
    // SetValue, which hides the inherited one.
    void SetName(const QString& value) { NotifyBase2::SetValue(_name, value, "Name"); }
    const QString& Value() const { return _value; }
    void SetValue(const QString& value) { NotifyBase2::SetValue(_value, value, "Value"); }

private:
    QString _name;
    QString _value;
};

} // namespace Kestrova::Controls::DocViewer::Layers
