#include "DriverTest.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace driver_test {

RunResult RunGame(const std::string& args)
{
    const std::string command = std::string("'") + YOLK_EXE + "' " + args + " 2>&1";
    RunResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return result;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    result.status = status;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TempFolder::TempFolder(const std::string& name)
    : path(std::filesystem::temp_directory_path() / ("yolk-" + name + "-" + std::to_string(::getpid())))
{
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TempFolder::~TempFolder() { std::filesystem::remove_all(path); }

std::string TempFolder::Quoted(const std::string& child) const
{
    return "'" + (child.empty() ? path : path / child).string() + "'";
}

nlohmann::json ReadJson(const std::filesystem::path& file)
{
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace driver_test
