/*
 * Creates a uniquely named directory on construction, builds shell-quoted paths into it, and
 * deletes the whole tree on destruction.
 */
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace testing_support {

TempFolder::TempFolder(const std::string& prefix)
{
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / ("yolk-" + prefix + "-XXXXXX")).string();
    // mkdtemp overwrites the X's in place, so it gets a writable, null-terminated copy; pattern
    // stays intact for the error message.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data()))
        throw std::runtime_error("mkdtemp " + pattern + ": " + std::strerror(errno));
    path = name.data();
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string TempFolder::Quoted(const std::string& child) const
{
    return "'" + (child.empty() ? path : path / child).string() + "'";
}

}  // namespace testing_support
