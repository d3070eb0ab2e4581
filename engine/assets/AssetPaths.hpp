// Asset keys: "Scenes/Level01" names <root>/Scenes/Level01.json. A key is refused unless it stays
// inside the assets folder, with symbolic links followed, so a data file can never reach elsewhere.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine::assets {

class AssetPaths {
public:
    explicit AssetPaths(std::filesystem::path root);

    /// The assets folder, canonical.
    const std::filesystem::path& Root() const { return _root; }

    /// The file of an existing asset. Throws DataError naming the key and why it is refused: an empty
    /// key, an absolute one, a "..", "." or empty part, a backslash, a NUL, a file outside the folder
    /// (through a link), or a file that does not exist.
    std::filesystem::path Resolve(std::string_view key) const;
    /// The whole file of an asset as text. Throws DataError as Resolve, or when it cannot be read.
    std::string ReadText(std::string_view key) const;

private:
    /// <root>/<key>.json after the key checks, without following links.
    std::filesystem::path Locate(std::string_view key) const;

    std::filesystem::path _root;
};

}  // namespace engine::assets
