// The preference file loader: any bytes in prefs.json (and, after a 0xff 0x00 separator, in prefs.json.bak)
// load or are set aside, and a save of what loaded reads back as the very same store.
#include "FuzzInput.h"
#include "engine/core/Log.h"
#include "engine/io/PlayerPrefs.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

std::filesystem::path folder;

void Put(const std::filesystem::path& file, std::string_view bytes)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Log::SetStderrEnabled(false);
    // A memory file system where there is one: every save flushes, and flushing a disk is slow.
    const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    folder = base / ("yolk-fuzz-prefs-" + std::to_string(::getpid()));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input = fuzz::Text(data, size);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const size_t split = input.find(std::string_view("\xff\x00", 2));
    Put(folder / "prefs.json", input.substr(0, split));
    if (split != std::string_view::npos)
        Put(folder / "prefs.json.bak", input.substr(split + 2));

    engine::PlayerPrefs::Open(folder);
    const std::string loaded = engine::PlayerPrefs::ToJsonText();
    if (!engine::PlayerPrefs::Save())
        fuzz::Broken("a save into a fresh folder failed");
    engine::PlayerPrefs::Open(folder);
    if (engine::PlayerPrefs::LastLoad().source != engine::PlayerPrefs::LoadSource::File)
        fuzz::Broken("the file just saved did not load");
    if (engine::PlayerPrefs::ToJsonText() != loaded)
        fuzz::Broken("a saved store reads back different");
    engine::PlayerPrefs::OpenInMemory();
    return 0;
}
