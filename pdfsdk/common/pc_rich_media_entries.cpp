/*
 * Builds and reads the dictionaries that attach a media file to an annotation. The writer makes
 * three indirect dictionaries, content, instance and configuration, links them by reference to one
 * another and to the file specification, then adds the activation settings to the annotation
 * itself. The reader goes the other way, walking the asset name tree depth first until it meets a
 * usable pair of name and file.
 */
#include "pc_rich_media_entries.h"

namespace {

// A name tree from a file may be deep, wide or cyclic.
constexpr int kMaxTreeDepth = 16;
constexpr int kMaxTreeNodes = 256;

// Looks at a node's Names before its Kids. visited is shared by the whole recursion: the depth
// limit alone would end a cycle but still let a wide tree fan out enormously.
std::optional<pc_rich_media_asset> first_asset(const pc_dictionary& node, int depth, int& visited)
{
    if (depth > kMaxTreeDepth || ++visited > kMaxTreeNodes)
        return std::nullopt;
    if (auto names = node.get_array("Names")) {
        // Names alternates key and value; a lone last key is ignored, and a pair with a wrong type
        // is passed over.
        for (std::size_t i = 0; i + 1 < names->size(); i += 2) {
            auto key = names->get_string(i);
            auto filespec = names->get_dictionary(i + 1);
            if (key && filespec)
                return pc_rich_media_asset{*key, std::move(filespec)};
        }
    }
    if (auto kids = node.get_array("Kids")) {
        for (std::size_t i = 0; i < kids->size() && visited <= kMaxTreeNodes; ++i)
            if (auto kid = kids->get_dictionary(i))
                if (auto found = first_asset(*kid, depth + 1, visited))
                    return found;
    }
    return std::nullopt;
}

} // namespace

void pc_write_filespec(pc_dictionary& filespec, std::string_view file_name)
{
    filespec.put_name("Type", "Filespec");
    filespec.put_string("F", file_name);
    filespec.put_text("UF", file_name);
}

void pc_write_rich_media(pc_dictionary& annot, const pc_dictionary& filespec, std::string_view file_name)
{
    auto content = annot.new_indirect_dictionary();
    auto names = content->put_array("Names");
    names->push_string(file_name);
    names->push_reference(filespec);
    // The content dictionary is its own tree root, so a reader finds the same Names through Assets
    // or directly.
    content->put_reference("Assets", *content);

    auto instance = annot.new_indirect_dictionary();
    instance->put_reference("Asset", filespec);
    auto params = instance->put_dictionary("Params");
    params->put_name("Binding", "Background");
    params->put_text("FlashVars", "source=" + std::string(file_name) + "&autoPlay=false&volume=1.00");

    auto configuration = annot.new_indirect_dictionary();
    configuration->put_name("Subtype", "Video");
    configuration->put_array("Instances")->push_reference(*instance);
    content->put_array("Configurations")->push_reference(*configuration);
    annot.put_reference("RichMediaContent", *content);

    auto settings = annot.put_dictionary("RichMediaSettings");
    auto activation = settings->put_dictionary("Activation");
    activation->put_name("Condition", "XA");
    activation->put_name("Type", "RichMediaActivation");
    // The configuration is referenced twice, here and from Configurations, so it has to be
    // indirect.
    activation->put_reference("Configuration", *configuration);
    auto deactivation = settings->put_dictionary("Deactivation");
    deactivation->put_name("Condition", "XD");
    deactivation->put_name("Type", "RichMediaDeactivation");
}

bool pc_write_rich_media_shared(pc_dictionary& annot, const pc_dictionary& associated)
{
    // A direct dictionary sits inside its one holder and cannot be referenced from a second
    // annotation.
    if (!associated.is_reference("RichMediaContent"))
        return false;
    auto content = associated.get_dictionary("RichMediaContent");
    if (!content)
        return false;
    annot.put_reference("RichMediaContent", *content);
    return true;
}

std::optional<pc_rich_media_asset> pc_read_rich_media_asset(const pc_dictionary& annot)
{
    auto content = annot.get_dictionary("RichMediaContent");
    if (!content)
        return std::nullopt;
    // Both searches draw on the one count, so trying content after Assets does not double the work
    // allowed.
    int visited = 0;
    if (auto assets = content->get_dictionary("Assets"))
        if (auto found = first_asset(*assets, 0, visited))
            return found;
    return first_asset(*content, 0, visited);
}
