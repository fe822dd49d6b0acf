// kit::NameTree: a name tree of the catalog's /Names dictionary ("Dests",
// "EmbeddedFiles", ...), keys compared as bytes. Walks are bounded in depth
// and refuse cycles, since the tree comes from the file.
#ifndef KESTROVA_PDFSDK_KIT_NAME_TREE_H
#define KESTROVA_PDFSDK_KIT_NAME_TREE_H

#include "kit_document.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

class NameTree {
public:
    NameTree(Document& document, std::string which) : _document(document), _which(std::move(which)) {}

    // The value under key; a null Obj when absent.
    Obj lookup(std::string_view key) const;
    // Every entry in key order.
    std::vector<std::pair<std::string, Obj>> entries() const;
    // Adds or replaces an entry, creating the tree when there is none.
    void insert(std::string_view key, const Obj& value);
    // Removes an entry; false when there was none.
    bool erase(std::string_view key);

private:
    Obj root(bool create) const;

    Document& _document;
    std::string _which;
};

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_NAME_TREE_H
