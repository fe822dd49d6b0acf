/*
 * Wraps each kind of page-change record in a StructureChangedArgs, with one Create overload per
 * kind. The overload chosen by the argument's type sets both the action and the matching pointer,
 * so the two cannot disagree as long as each overload fills its own field.
 */
#include "Kv.Shared.Document/StructureChangedArgs.h"

namespace Kestrova::Shared::Document {

using Enumerations::DocStructureAction;

// The record is copied to the heap, so the caller's object may go away afterwards. Copies of the
// result share that one immutable record. The Id comes from the record, so both can be matched to
// the same change. The other overloads follow this pattern.
StructureChangedArgs StructureChangedArgs::Create(const Document::PagesAddArgs& args)
{
    StructureChangedArgs result(args.Id(), DocStructureAction::Add);
    result._add = std::make_shared<const Document::PagesAddArgs>(args);
    return result;
}

StructureChangedArgs StructureChangedArgs::Create(const Document::PagesDeleteArgs& args)
{
    StructureChangedArgs result(args.Id(), DocStructureAction::Delete);
    result._delete = std::make_shared<const Document::PagesDeleteArgs>(args);
    return result;
}

StructureChangedArgs StructureChangedArgs::Create(const Document::PagesDuplicateArgs& args)
{
    StructureChangedArgs result(args.Id(), DocStructureAction::Duplicate);
    result._duplicate = std::make_shared<const Document::PagesDuplicateArgs>(args);
    return result;
}

StructureChangedArgs StructureChangedArgs::Create(const Document::PagesReorderArgs& args)
{
    StructureChangedArgs result(args.Id(), DocStructureAction::Reorder);
    result._reorder = std::make_shared<const Document::PagesReorderArgs>(args);
    return result;
}

StructureChangedArgs StructureChangedArgs::Create(const Document::PagesRotateArgs& args)
{
    StructureChangedArgs result(args.Id(), DocStructureAction::Rotate);
    result._rotate = std::make_shared<const Document::PagesRotateArgs>(args);
    return result;
}

StructureChangedArgs StructureChangedArgs::Create(const Document::PagesImportArgs& args)
{
    StructureChangedArgs result(args.Id(), DocStructureAction::Import);
    result._import = std::make_shared<const Document::PagesImportArgs>(args);
    return result;
}

} // namespace Kestrova::Shared::Document
