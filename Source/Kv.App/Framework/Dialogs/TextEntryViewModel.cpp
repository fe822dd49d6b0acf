/*
 * Ends the text form as a delete, provided the form offers one.
 */
#include "Kv.App/Framework/Dialogs/TextEntryViewModel.h"

namespace Kestrova::ViewModels::Dialogs {

void TextEntryViewModel::Delete()
{
    if (!_options.CanDelete || IsClosed())
        return;
    // Set before Close, so code that the ended task wakes reads IsDeleted as true.
    _isDeleted = true;
    Close();
}

} // namespace Kestrova::ViewModels::Dialogs
