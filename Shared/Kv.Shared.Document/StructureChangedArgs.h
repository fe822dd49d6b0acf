/*
 * Gives listeners a single type for six kinds of page change, instead of one type per kind. An
 * object comes from a Create overload, and a reader looks at Action first and then calls the
 * accessor for that kind.
 */
#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/PagesAddArgs.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Document/PagesDuplicateArgs.h"
#include "Kv.Shared.Document/PagesImportArgs.h"
#include "Kv.Shared.Document/PagesReorderArgs.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"

#include <QUuid>

#include <memory>

namespace Kestrova::Shared::Document {

// One page-structure change: the argument record that matches Action is
// set, the five others are null. Carries the record's Id.
class StructureChangedArgs
{
public:
    // A new kind of change needs an overload here, a pointer field, an accessor and its own action
    // value.
    static StructureChangedArgs Create(const Document::PagesAddArgs& args);
    static StructureChangedArgs Create(const Document::PagesDeleteArgs& args);
    static StructureChangedArgs Create(const Document::PagesDuplicateArgs& args);
    static StructureChangedArgs Create(const Document::PagesReorderArgs& args);
    static StructureChangedArgs Create(const Document::PagesRotateArgs& args);
    static StructureChangedArgs Create(const Document::PagesImportArgs& args);

    const QUuid& Id() const { return _id; }
    Enumerations::DocStructureAction Action() const { return _action; }
    // Test Action or the pointer before dereferencing. The accessors are named after the record
    // types and hide them inside this class, which is why the types are written with Document:: in
    // front.
    const std::shared_ptr<const Document::PagesRotateArgs>& PagesRotateArgs() const { return _rotate; }
    const std::shared_ptr<const Document::PagesDeleteArgs>& PagesDeleteArgs() const { return _delete; }
    const std::shared_ptr<const Document::PagesDuplicateArgs>& PagesDuplicateArgs() const { return _duplicate; }
    const std::shared_ptr<const Document::PagesAddArgs>& PagesAddArgs() const { return _add; }
    const std::shared_ptr<const Document::PagesReorderArgs>& PagesReorderArgs() const { return _reorder; }
    const std::shared_ptr<const Document::PagesImportArgs>& PagesImportArgs() const { return _import; }

private:
    // Private because it leaves all six pointers null; Create must set one before the object is
    // handed out.
    StructureChangedArgs(QUuid id, Enumerations::DocStructureAction action) : _id(id), _action(action) {}

    QUuid _id;
    Enumerations::DocStructureAction _action;
    // Pointers to const: copying the args costs reference counts instead of page lists, and no
    // holder can alter what another one sees.
    std::shared_ptr<const Document::PagesRotateArgs> _rotate;
    std::shared_ptr<const Document::PagesDeleteArgs> _delete;
    std::shared_ptr<const Document::PagesDuplicateArgs> _duplicate;
    std::shared_ptr<const Document::PagesAddArgs> _add;
    std::shared_ptr<const Document::PagesReorderArgs> _reorder;
    std::shared_ptr<const Document::PagesImportArgs> _import;
};

} // namespace Kestrova::Shared::Document
