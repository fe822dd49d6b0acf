/*
 * Holds one switch, off at first, and reports its changes through NotifyBase.
 */
#pragma once

#include "Kv.Shared.Document.PdfTron/Services/IPdfTronTestingScenarios.h"

#include "Kv.Shared.Foundation/NotifyBase.h"

namespace Kestrova::Shared::Document::PdfTron::Services {

class PdfTronTestingScenarios : public IPdfTronTestingScenarios, public Foundation::NotifyBase
{
public:
    bool IgnoreDebuggerBreakCorruptDocument() const override { return _ignoreDebuggerBreakCorruptDocument; }
    // Raises a change of "IgnoreDebuggerBreakCorruptDocument" when it changes.
    void SetIgnoreDebuggerBreakCorruptDocument(bool value) override
    {
        // The name passed here is the one listeners receive, so it must stay the same as the
        // property name they compare with.
        SetProperty(_ignoreDebuggerBreakCorruptDocument, value, u"IgnoreDebuggerBreakCorruptDocument");
    }

private:
    bool _ignoreDebuggerBreakCorruptDocument = false;
};

} // namespace Kestrova::Shared::Document::PdfTron::Services
