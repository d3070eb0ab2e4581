// The one scratch folder of the tests and the benchmarks: a fresh, empty folder under the system's
// temporary folder, removed with everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string>

namespace barrage::testing {

class TempFolder {
public:
    explicit TempFolder(const std::string& label = "scratch");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    /// Writes `text` to <folder>/<relative>, making the folders on the way.
    void Write(const std::filesystem::path& relative, const std::string& text) const;

private:
    std::filesystem::path _path;
};

}  // namespace barrage::testing
