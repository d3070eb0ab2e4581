#include "engine/assets/JsonReader.hpp"

#include <vector>

#include "engine/core/Errors.hpp"

namespace engine::assets {
namespace {

using nlohmann::json;

std::string JsonRefusal(const std::string& file, const std::string& path, const std::string& reason) {
    return (file.empty() ? "" : file + ": ") + path + ": " + reason;
}

// Builds the document from parser events, keeping the chain of open containers so that a refusal can
// name where it happened.
class DocumentBuilder {
public:
    explicit DocumentBuilder(const std::string& file) : _file(file) {}

    json Take() { return std::move(_root); }

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(json::number_integer_t value) { return Put(value); }
    bool number_unsigned(json::number_unsigned_t value) { return Put(value); }
    bool number_float(json::number_float_t value, const std::string&) { return Put(value); }
    bool string(std::string& value) { return Put(std::move(value)); }
    bool binary(json::binary_t& value) { return Put(json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(std::string& name) {
        Level& top = _open.back();
        // The member is made here, so the value that follows goes straight into its place.
        const auto [member, added] = top.container->get_ref<json::object_t&>().try_emplace(std::move(name));
        if (!added) Refuse(Path() + "." + name, "the key '" + name + "' appears twice");
        top.key = &member->first;
        top.member = &member->second;
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
        std::string reason = error.what();
        // Drop the library's "[json.exception.parse_error.101] " prefix: designers need the rest only.
        if (const auto close = reason.find("] "); reason.starts_with("[json.exception") && close != std::string::npos)
            reason = reason.substr(close + 2);
        Refuse("$", "invalid JSON at byte " + std::to_string(position) + ": " + reason);
    }

private:
    struct Level {
        json* container;
        // The member being read, in place, when the container is an object.
        const std::string* key = nullptr;
        json* member = nullptr;
    };

    [[noreturn]] void Refuse(const std::string& path, const std::string& reason) const {
        throw DataError(JsonRefusal(_file, path, reason));
    }

    // Path of the value being read now: the chain of members and elements down from the root.
    std::string Path() const {
        std::string path = "$";
        for (std::size_t i = 0; i + 1 < _open.size(); ++i) {
            const Level& level = _open[i];
            if (level.container->is_object())
                path += "." + *level.key;
            else
                path += "[" + std::to_string(level.container->size() - 1) + "]";
        }
        return path;
    }

    json* Insert(json value) {
        if (_open.empty()) {
            _root = std::move(value);
            return &_root;
        }
        Level& top = _open.back();
        if (top.container->is_object()) return &(*top.member = std::move(value));
        top.container->push_back(std::move(value));
        return &top.container->back();
    }

    bool Put(json value) {
        Insert(std::move(value));
        return true;
    }

    bool Open(json container) {
        json* inserted = Insert(std::move(container));
        _open.push_back({inserted});
        if (static_cast<int>(_open.size()) > MaxJsonDepth)
            Refuse(Path(), "nested deeper than " + std::to_string(MaxJsonDepth) + " levels");
        return true;
    }

    bool Close() {
        _open.pop_back();
        return true;
    }

    const std::string& _file;
    json _root;
    std::vector<Level> _open;
};

}  // namespace

json ParseJson(std::string_view text, const std::string& file) {
    // The parser takes a NUL byte for the end of the text, which would accept "}\0anything".
    if (const auto nul = text.find('\0'); nul != std::string_view::npos)
        throw DataError(JsonRefusal(file, "$", "invalid JSON at byte " + std::to_string(nul) + ": a NUL byte"));
    DocumentBuilder builder(file);
    json::sax_parse(text, &builder);
    return builder.Take();
}

}  // namespace engine::assets
