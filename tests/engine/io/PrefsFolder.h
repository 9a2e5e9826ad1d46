#pragma once

#include "engine/io/FileOps.h"
#include "engine/io/FolderLock.h"
#include "engine/io/PlayerPrefs.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace prefs_test {

// A game test with its own empty save folder; the store goes back to memory-only and faults are off after.
class PrefsFolderTest : public testing_support::GameTest {
protected:
    PrefsFolderTest()
    {
        // The process id separates test processes running side by side, the counter the fixtures
        // within one.
        static int serial = 0;
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("yolk-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~PrefsFolderTest() override
    {
        engine::FileOps::SetFaultHook({});
        engine::PlayerPrefs::OpenInMemory();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path File() const { return folder / "prefs.json"; }
    std::filesystem::path Backup() const { return folder / "prefs.json.bak"; }

    static std::optional<std::string> Bytes(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const std::filesystem::path& file, const std::string& bytes)
    {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    // Only these files in the folder: prefs.json and its backup, as given (nullptr: absent).
    void Lay(const std::string* file, const std::string* backup) const
    {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        if (file)
            Write(File(), *file);
        if (backup)
            Write(Backup(), *backup);
    }
    // Every name in the folder but the lock file (there from the first Open on, and no part of any save), sorted.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename() != engine::FolderLock::FILE_NAME)
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder;
};

}  // namespace prefs_test
