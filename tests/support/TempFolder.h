#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

// A fresh, empty folder below the test temporary directory, made by mkdtemp so that no two tests, and no two
// checkouts testing on the same machine at once, ever share one; removed with everything in it on destruction.
class TempFolder {
public:
    // `prefix` only makes the folder easy to recognise; the name's end is random.
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    // The folder, or `child` inside it, in single quotes for a shell command line.
    std::string Quoted(const std::string& child = "") const;

private:
    std::filesystem::path path;
};

}  // namespace testing_support
