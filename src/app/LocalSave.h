#pragma once

#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace app {

// The text a key is made from: texts as they are, numbers in decimal, enumerations by their name
// (each game enumeration has a ToString found by argument-dependent lookup).
inline std::string KeyText(std::string_view text) { return std::string(text); }
template <class E>
    requires std::is_enum_v<E>
std::string KeyText(E value)
{
    return std::string(ToString(value));
}
template <class N>
    requires std::is_arithmetic_v<N>
std::string KeyText(N value)
{
    return std::to_string(value);
}

// A list stored as {"target":[...]}.
template <class T>
class Serialization {
public:
    explicit Serialization(std::vector<T> list) : target(std::move(list)) {}
    const std::vector<T>& ToList() const { return target; }
    nlohmann::json ToJson() const { return {{"target", target}}; }

private:
    std::vector<T> target;
};

// A dictionary stored as {"keys":[...],"values":[...]}.
template <class K, class V>
class DictionarySerialization {
public:
    explicit DictionarySerialization(std::map<K, V> dictionary) : target(std::move(dictionary)) {}
    const std::map<K, V>& ToDictionary() const { return target; }
    nlohmann::json ToJson() const
    {
        nlohmann::json keys = nlohmann::json::array(), values = nlohmann::json::array();
        for (const auto& [k, v] : target) {
            keys.push_back(k);
            values.push_back(v);
        }
        return {{"keys", keys}, {"values", values}};
    }

private:
    std::map<K, V> target;
};

// The typed facade over the preference store: booleans as 1/0 ints, keys made from any value's text, lists
// and dictionaries as JSON text. Writes reach memory at once and the disk only at SaveAll.
class LocalSave {
public:
    static int GetInt(std::string_view key, int defaultValue) { return engine::PlayerPrefs::GetInt(key, defaultValue); }
    static void SetInt(std::string_view key, int value) { engine::PlayerPrefs::SetInt(key, value); }
    template <class Obj>
        requires(!std::convertible_to<Obj, std::string_view>)
    static int GetInt(const Obj& obj, int defaultValue)
    {
        return GetInt(KeyText(obj), defaultValue);
    }
    template <class Obj>
        requires(!std::convertible_to<Obj, std::string_view>)
    static void SetInt(const Obj& obj, int value)
    {
        SetInt(KeyText(obj), value);
    }

    static float GetFloat(std::string_view key, float defaultValue) { return engine::PlayerPrefs::GetFloat(key, defaultValue); }
    static void SetFloat(std::string_view key, float value) { engine::PlayerPrefs::SetFloat(key, value); }
    static std::string GetString(std::string_view key, std::string_view defaultValue)
    {
        return engine::PlayerPrefs::GetString(key, defaultValue);
    }
    static void SetString(std::string_view key, std::string_view value) { engine::PlayerPrefs::SetString(key, value); }

    // True only when the stored int is exactly 1.
    static bool GetBool(std::string_view key, bool defaultValue) { return GetInt(key, defaultValue ? 1 : 0) == 1; }
    static void SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }
    static bool HasKey(std::string_view key) { return engine::PlayerPrefs::HasKey(key); }

    template <class T>
    static void SetList(std::string_view key, const std::vector<T>& list)
    {
        SetString(key, Serialization<T>(list).ToJson().dump());
    }
    // Absent or empty text reads as an empty list; text that is not such a list logs an error and reads empty.
    template <class T>
    static std::vector<T> GetList(std::string_view key)
    {
        const std::string text = GetString(key, "");
        if (text.empty())
            return {};
        try {
            return nlohmann::json::parse(text).at("target").get<std::vector<T>>();
        } catch (const nlohmann::json::exception& e) {
            engine::LogError("LocalSave list " + std::string(key) + " is not readable: " + e.what());
            return {};
        }
    }

    template <class K, class V>
    static void SetDictionary(std::string_view key, const std::map<K, V>& dictionary)
    {
        SetString(key, DictionarySerialization<K, V>(dictionary).ToJson().dump());
    }
    // Pairs are taken up to the shorter of the two lists; a repeated key fails the whole read (error, empty).
    template <class K, class V>
    static std::map<K, V> GetDictionary(std::string_view key)
    {
        const std::string text = GetString(key, "");
        if (text.empty())
            return {};
        try {
            const auto j = nlohmann::json::parse(text);
            const auto keys = j.at("keys").get<std::vector<K>>();
            const auto values = j.at("values").get<std::vector<V>>();
            std::map<K, V> result;
            const size_t n = std::min(keys.size(), values.size());
            for (size_t i = 0; i < n; ++i)
                if (!result.emplace(keys[i], values[i]).second) {
                    engine::LogError("LocalSave dictionary " + std::string(key) + " repeats a key");
                    return {};
                }
            return result;
        } catch (const nlohmann::json::exception& e) {
            engine::LogError("LocalSave dictionary " + std::string(key) + " is not readable: " + e.what());
            return {};
        }
    }

    static bool SaveAll() { return engine::PlayerPrefs::Save(); }
    static void DeleteAll() { engine::PlayerPrefs::DeleteAll(); }
};

}  // namespace app
