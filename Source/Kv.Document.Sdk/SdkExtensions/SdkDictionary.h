/*
 * Adapts the engine's dictionaries and arrays to the pc_dictionary and pc_array interfaces, so
 * that convention functions such as pc_read_rect can work on them. A wrapper holds one engine
 * object and nothing else. Nested containers come back as new wrappers behind the abstract
 * interfaces, and Engine() leads back to the engine object.
 */
#pragma once

#include "Kestrova.PDF.SDK.UWP/PdsArray.h"
#include "Kestrova.PDF.SDK.UWP/PdsDictionary.h"

#include "pc_dictionary.h"

namespace Kestrova::Sdk {

// The shared annotation conventions over engine dictionaries and arrays,
// so both back-ends read and write the same entries alike. The wrappers
// borrow the engine objects; numbers are stored in single precision, as
// the engine keeps them.
class SdkDictionary final : public pc_dictionary
{
public:
    // Explicit, so an engine dictionary turns into a wrapper only where the code says so.
    explicit SdkDictionary(PdsDictionary dict) : _dict(std::move(dict)) {}
    // The reference points into this wrapper, so it must not be kept after a temporary wrapper has
    // gone.
    const PdsDictionary& Engine() const { return _dict; }

    bool has(std::string_view key) const override;
    std::optional<std::string> get_name(std::string_view key) const override;
    // An empty result keeps a missing number apart from a stored 0. GetOpacity depends on this:
    // without CA it answers 1, not 0.
    std::optional<double> get_number(std::string_view key) const override;
    std::optional<std::string> get_string(std::string_view key) const override;
    std::optional<std::string> get_text(std::string_view key) const override;
    std::optional<bool> get_bool(std::string_view key) const override;
    // Callers use the result after the SdkDictionary that produced it, often a temporary, has been
    // destroyed. The nested wrapper therefore must not refer back to its parent wrapper.
    std::unique_ptr<pc_array> get_array(std::string_view key) const override;
    std::unique_ptr<pc_dictionary> get_dictionary(std::string_view key) const override;
    void put_name(std::string_view key, std::string_view name) override;
    void put_number(std::string_view key, double value) override;
    void put_string(std::string_view key, std::string_view bytes) override;
    void put_text(std::string_view key, std::string_view utf8) override;
    void put_bool(std::string_view key, bool value) override;
    std::unique_ptr<pc_array> put_array(std::string_view key) override;
    std::unique_ptr<pc_dictionary> put_dictionary(std::string_view key) override;
    void put_reference(std::string_view key, const pc_dictionary& indirect) override;
    void erase(std::string_view key) override;
    bool is_reference(std::string_view key) const override;
    std::unique_ptr<pc_dictionary> new_indirect_dictionary() override;
    bool is_indirect() const override;
    bool same_object(const pc_dictionary& other) const override;

private:
    PdsDictionary _dict;
};

class SdkArray final : public pc_array
{
public:
    explicit SdkArray(PdsArray array) : _array(std::move(array)) {}
    const PdsArray& Engine() const { return _array; }

    std::size_t size() const override;
    // Empty when there is no number to give, which lets the caller choose the fallback. NumbersOf
    // puts 0 there, so later numbers keep their positions.
    std::optional<double> get_number(std::size_t index) const override;
    std::optional<std::string> get_name(std::size_t index) const override;
    std::optional<std::string> get_string(std::size_t index) const override;
    std::optional<std::string> get_text(std::size_t index) const override;
    std::unique_ptr<pc_array> get_array(std::size_t index) const override;
    std::unique_ptr<pc_dictionary> get_dictionary(std::size_t index) const override;
    void push_number(double value) override;
    void push_name(std::string_view name) override;
    void push_string(std::string_view bytes) override;
    void push_text(std::string_view utf8) override;
    std::unique_ptr<pc_array> push_array() override;
    std::unique_ptr<pc_dictionary> push_dictionary() override;
    void push_reference(const pc_dictionary& indirect) override;
    void insert_number(std::size_t index, double value) override;
    void erase(std::size_t index) override;

private:
    // The entry count, which as an index lies one past the last entry.
    std::int32_t End() const { return _array.GetNumObjects(); }

    PdsArray _array;
};

} // namespace Kestrova::Sdk
