#include "engine/io/PlayerPrefs.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace engine {

namespace {

struct Store {
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, std::string, std::less<>> strings;
    std::optional<std::filesystem::path> folder;
    int saves = 0;
};

Store& S()
{
    static Store store;
    return store;
}

template <class Map, class V>
V Read(const Map& map, std::string_view key, V fallback)
{
    const auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

// One key holds one kind: storing a value under a key drops what other kinds held there.
void Forget(std::string_view key)
{
    if (auto it = S().ints.find(key); it != S().ints.end())
        S().ints.erase(it);
    if (auto it = S().floats.find(key); it != S().floats.end())
        S().floats.erase(it);
    if (auto it = S().strings.find(key); it != S().strings.end())
        S().strings.erase(it);
}

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return Read(S().ints, key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) { return Read(S().floats, key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue)
{
    return Read(S().strings, key, std::string(defaultValue));
}

void PlayerPrefs::SetInt(std::string_view key, int value)
{
    Forget(key);
    S().ints.emplace(std::string(key), value);
}

void PlayerPrefs::SetFloat(std::string_view key, float value)
{
    Forget(key);
    S().floats.emplace(std::string(key), value);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value)
{
    Forget(key);
    S().strings.emplace(std::string(key), std::string(value));
}

bool PlayerPrefs::HasKey(std::string_view key)
{
    return S().ints.contains(key) || S().floats.contains(key) || S().strings.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) { Forget(key); }

void PlayerPrefs::DeleteAll()
{
    S().ints.clear();
    S().floats.clear();
    S().strings.clear();
}

void PlayerPrefs::OpenInMemory()
{
    DeleteAll();
    S().folder.reset();
    S().saves = 0;
}

const std::optional<std::filesystem::path>& PlayerPrefs::Folder() { return S().folder; }
int PlayerPrefs::SaveCount() { return S().saves; }

std::string PlayerPrefs::ToJsonText()
{
    nlohmann::json j = {{"int", nlohmann::json::object()}, {"float", nlohmann::json::object()},
                        {"string", nlohmann::json::object()}};
    for (const auto& [k, v] : S().ints)
        j["int"][k] = v;
    for (const auto& [k, v] : S().floats)
        j["float"][k] = v;
    for (const auto& [k, v] : S().strings)
        j["string"][k] = v;
    return j.dump(1);
}

// Interim: plain load and save; the durable versions replace these.
void PlayerPrefs::Open(const std::filesystem::path& folder)
{
    OpenInMemory();
    S().folder = folder;
    std::ifstream in(folder / "prefs.json");
    if (!in)
        return;
    try {
        const auto j = nlohmann::json::parse(in);
        for (const auto& [k, v] : j.at("int").items())
            S().ints[k] = v.get<int>();
        for (const auto& [k, v] : j.at("float").items())
            S().floats[k] = v.get<float>();
        for (const auto& [k, v] : j.at("string").items())
            S().strings[k] = v.get<std::string>();
    } catch (const std::exception& e) {
        LogError(std::string("prefs.json could not be read: ") + e.what());
        DeleteAll();
    }
}

bool PlayerPrefs::Save()
{
    if (!S().folder)
        return true;
    std::filesystem::create_directories(*S().folder);
    std::ofstream out(*S().folder / "prefs.json", std::ios::trunc);
    out << ToJsonText();
    if (!out)
        return false;
    ++S().saves;
    return true;
}

}  // namespace engine
