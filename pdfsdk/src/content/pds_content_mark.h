// CPdsContentMark: the marked-content tags (BMC/BDC ... EMC) around one
// page object, outermost first. Objects inside the same marked-content
// sequence share one tag sequence; a change that adds or removes tags
// first takes a private copy, while renaming a tag or replacing its
// properties changes the shared tag for every object that holds it.
//
// How the parser and page objects make and hold them:
//   CPdsContentMark outside(registry);                        // no tags
//   CPdsContentMark inside = outside.nested(name, kind, dict); // at BMC/BDC
//   CPdsContentMark marks(inside, owner);   // a page object's own list
// kind is kNone (BMC), kPropertyResource (BDC /Tag /Name: dict is the
// /Properties entry, kept by reference, may be null when missing) or
// kDirectDictionary (BDC /Tag <<...>>: dict is the inline dictionary).
// A direct /Properties entry should be wrapped with its container first
// (registry.wrap(entry, properties)), so edits through GetTagObject reach
// the document's undo and flags. At EMC the parser goes back to the enclosing list it kept. The owner
// (the page object, may be null) receives the will-change and did-change
// calls around each change, to raise events 59 and 60 on itself. Copying a
// list shares its sequence and its owner, as the content writer does.
#ifndef KESTROVA_PDFSDK_PDS_CONTENT_MARK_H
#define KESTROVA_PDFSDK_PDS_CONTENT_MARK_H

#include "api/pdf_interface_defaults.h"
#include "objects/pds_object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CPdsObjectRegistry;

// What a page object does for its marks: raise kEventWillChange and
// kEventDidChange on itself (and on to its content).
class CPdsContentMarkOwner {
public:
    virtual void content_mark_will_change() = 0;
    virtual void content_mark_did_change() = 0;

protected:
    ~CPdsContentMarkOwner() = default;
};

struct CPdsContentMarkItem {
    enum Kind : int { kNone = 0, kPropertyResource = 1, kDirectDictionary = 2 };
    std::string name; // bytes
    Kind kind = kNone;
    PdfObjPtr properties; // kind 1: the object itself; kind 2: its own copy
};

class CPdsContentMark final : public CPdsContentMarkBase {
public:
    using Kind = CPdsContentMarkItem::Kind;
    using Tag = std::shared_ptr<CPdsContentMarkItem>;
    using Sequence = std::vector<Tag>;

    // Flags of remove_tags_by_flags.
    static constexpr int kFlagMcid = kContentMarkMcid;
    static constexpr int kFlagArtifact = kContentMarkArtifact;
    static constexpr int kFlagAny = kContentMarkAny;

    explicit CPdsContentMark(CPdsObjectRegistry& registry, CPdsContentMarkOwner* owner = nullptr) noexcept;
    // Shares other's sequence, with an owner of its own.
    CPdsContentMark(const CPdsContentMark& other, CPdsContentMarkOwner* owner) noexcept;
    CPdsContentMark(const CPdsContentMark& other) = default;
    CPdsContentMark& operator=(const CPdsContentMark& other) = default;
    ~CPdsContentMark();

    // The list inside one more tag: these tags (shared) and the new one
    // innermost. properties is kept as given.
    CPdsContentMark nested(std::string name, Kind kind, pdf_obj* properties) const;

    CPdsContentMarkOwner* owner() const noexcept { return _owner; }
    void set_owner(CPdsContentMarkOwner* owner) noexcept { _owner = owner; }
    CPdsObjectRegistry& registry() const noexcept { return *_registry; }
    // Null when the list has no tags.
    const std::shared_ptr<Sequence>& sequence() const noexcept { return _tags; }
    std::size_t count() const noexcept { return _tags ? _tags->size() : 0; }
    const CPdsContentMarkItem& tag(std::size_t index) const { return *(*_tags)[index]; }

    int find_artifact_tag() const;
    int find_mcid_tag() const;
    // The MCID of the first tag that has one, -1 when none has.
    int get_marked_content_id() const;
    // The length of the common prefix of a and b.
    static int count_equal_tags(const CPdsContentMark& a, const CPdsContentMark& b);
    // index in 0..count, else 9. The kind rule of PdsContentMarkInsertTag:
    // by_reference keeps properties (kind 1), otherwise a copy of it
    // (kind 2) or no properties (kind 0).
    void insert_tag_at(int index, std::string name, pdf_obj* properties, bool by_reference);
    void remove_tag_at(int index);
    void rename_tag_at(int index, std::string name);
    void remove_mcid_entries();
    void remove_tags_by_flags(int flags);

    int GetNumTags() override;
    int GetTagName(int index, char16_t* buffer, int len) override;
    bool SetTagName(int index, const char16_t* name) override;
    PdsDictionary* GetTagObject(int index) override;
    bool SetTagObject(int index, PdsDictionary* object, bool indirect) override;
    int GetTagMcid() override { return find_mcid_tag(); }
    int GetTagArtifact() override { return find_artifact_tag(); }
    bool AddTag(const char16_t* name, PdsDictionary* object, bool indirect) override;
    bool InsertTag(int index, const char16_t* name, PdsDictionary* object, bool indirect) override;
    bool RemoveTag(int index) override;

private:
    // Raises 9 from function for an index outside the tags.
    std::size_t checked(int index, const char* function) const;
    // A private sequence before tags are added or removed.
    void make_private();
    // An empty sequence goes.
    void drop_if_empty() noexcept;
    void will_change() const;
    void did_change() const;
    // The dictionary object behind a handle, null for none; raises 3 for a
    // dictionary of another document.
    pdf_obj* dictionary_of(PdsDictionary* object, const char* function) const;

    CPdsObjectRegistry* _registry;
    CPdsContentMarkOwner* _owner;
    std::shared_ptr<Sequence> _tags;
};

// What the content writer offers the marked-content transitions.
class CPdsMarkedContentWriter {
public:
    // Flushes a pending text run and writes "ET\n" when a text object is
    // open; nothing otherwise.
    virtual void close_text() = 0;
    virtual void append(std::string_view text) = 0;
    // The name of dict in the "Properties" resources (prefix "MC").
    virtual std::string properties_name(pdf_obj* dict) = 0;
    // dict as inline content text.
    virtual std::string inline_object(pdf_obj* dict) = 0;
    // The number of q written and not closed; closing down to depth
    // writes the Q of every level above it. A sequence opened inside a q
    // level closes before its Q, so the two nest as the content had them.
    virtual std::size_t q_depth() const { return 0; }
    virtual void restore_q_depth(std::size_t depth) { kv_unused(depth); }
    // How many of the open sequences enclose the open text object; the
    // ones past them began inside it and end inside it, without its ET.
    virtual std::size_t text_marks() const { return SIZE_MAX; }
    // Writes "BT\n" unless a text object is open.
    virtual void begin_text() {}

protected:
    ~CPdsMarkedContentWriter() = default;
};

// The writer's marked-content state: the list of the object written last
// and the number of sequences open.
class CPdsMarkedContentState {
public:
    explicit CPdsMarkedContentState(CPdsObjectRegistry& registry) : _current(registry) {}

    // Closes the sequences next does not share with the current list,
    // opens its further ones, and makes next the current list. Those from
    // index inside_text on open inside a text object the writer begins.
    void transition(const CPdsContentMark& next, CPdsMarkedContentWriter& writer,
                    std::size_t inside_text = SIZE_MAX);
    // Closes the sequences opened inside the q levels above depth (before
    // the writer's Q of those levels); the next transition opens them again.
    void close_above(std::size_t depth, CPdsMarkedContentWriter& writer);
    // Closes the sequences past the first count (the writer's text object
    // ends after them); the next transition opens them again.
    void close_to(std::size_t count, CPdsMarkedContentWriter& writer);
    int open_count() const noexcept { return static_cast<int>(_depths.size()); }

private:
    CPdsContentMark _current;
    // The q depth each open sequence began at, outermost first.
    std::vector<std::size_t> _depths;
};

// name in PDF name syntax, without the slash: bytes outside ! to ~ and
// the delimiters as #xx.
std::string pdf_name_syntax(std::string_view name);

#endif // KESTROVA_PDFSDK_PDS_CONTENT_MARK_H
