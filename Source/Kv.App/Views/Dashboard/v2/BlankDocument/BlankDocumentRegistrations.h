#pragma once

namespace Kestrova::Shared::Services::DependencyInjection {
class Container;
}

namespace Kestrova::Views::Dashboard::v2::BlankDocument {

namespace CreateTemplate {
class InsertTemplateViewModel;
}

// The new-document menu, the blank-document and insert-pages dialogs and
// the page colour picker, each made anew for every request.
void RegisterNewDocuments(Shared::Services::DependencyInjection::Container& container);

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument
