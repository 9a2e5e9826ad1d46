/*
 * Renders a scene with only a camera to PNG files and checks one good write and several that fail.
 * A failing write must return false and log the file together with the reason. Some failures come
 * from the path itself, and the others are injected through the FileOps hook, which gives the
 * chosen file call an error number. The fixture makes a folder for each test, and afterwards
 * removes both the hook and the folder.
 */
#include "engine/backend/Screenshot.h"
#include "engine/core/GameObject.h"
#include "engine/io/FileOps.h"
#include "engine/scene/Camera.h"
#include "support/GameTest.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

using engine::FileOps;
using Call = FileOps::Call;

// Width and height differ, so a picture with the two swapped would fail the size check.
constexpr int WIDTH = 120;
constexpr int HEIGHT = 90;

// A camera alone, drawn offscreen into PNGs in a folder of the test's own.
class ScreenshotTest : public testing_support::GameTest {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so machines without OpenGL report
        // a skip, not a failure.
        if (const std::string why = engine::OffscreenUnavailableReason(); !why.empty())
            GTEST_SKIP() << "No OpenGL context can be had here, so nothing is rendered: " << why;
        engine::GameObject* go = world->CreateObject("Main Camera");
        go->tag = "MainCamera";
        go->transform.SetPosition({0.0f, 0.0f, -10.0f});
        go->AddComponent<engine::Camera>()->orthographicSize = 5.0f;
        // The process id keeps test programs running side by side apart, and the serial does the
        // same for the tests within one process.
        static int serial = 0;
        folder = std::filesystem::path(::testing::TempDir()) /
                 ("yolk-shot-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override
    {
        // The hook refers to locals of the test body, which are gone by now, so it has to be
        // cleared before any further file call.
        FileOps::SetFaultHook({});
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
};

TEST_F(ScreenshotTest, WritesAPictureOfTheAskedSize)
{
    const auto png = folder / "shot.png";
    ASSERT_TRUE(engine::RenderToPng(png, WIDTH, HEIGHT));
    int w = 0, h = 0, channels = 0;
    // Decoding the file shows that it is a real PNG. The pixels are freed at once because only the
    // size is compared.
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    stbi_image_free(pixels);
    EXPECT_EQ(w, WIDTH);
    EXPECT_EQ(h, HEIGHT);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

struct UnwritableCase {
    const char* name;
    const char* file;   // below the test's folder unless absolute
    Call failing;       // the file call made to fail with `error`
    int error;          // 0: nothing injected, the file itself fails
    const char* says;   // the end of the log line
};

// GoogleTest finds this by the argument's type and prints the case's name instead of its raw
// bytes.
void PrintTo(const UnwritableCase& c, std::ostream* out) { *out << c.name; }

class UnwritableScreenshot : public ScreenshotTest, public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableScreenshot, FailsWithALogLineNamingTheFileAndTheReason)
{
    const UnwritableCase& c = GetParam();
    // Returning 0 lets a call go through. Cases with error 0 therefore inject nothing, whatever
    // call they name.
    FileOps::SetFaultHook([&](Call call, const std::filesystem::path&) { return call == c.failing ? c.error : 0; });
    // An absolute name is used as it stands. The folder "none" is never created, so opening a file
    // in it fails by itself.
    const std::filesystem::path png = c.file[0] == '/' ? std::filesystem::path(c.file) : folder / c.file;
    EXPECT_FALSE(engine::RenderToPng(png, WIDTH, HEIGHT));
    // Only a part of the line is looked for: a short ending such as "open " checks which step
    // failed and leaves out the text after it.
    EXPECT_TRUE(log.ContainsPart("Could not write the screenshot " + png.string() + ": " + c.says))
        << (log.Lines().empty() ? "" : log.Lines().back().text);
}

INSTANTIATE_TEST_SUITE_P(Faults, UnwritableScreenshot, ::testing::Values(
    // stb's own writer ignored the failed writes and reported this as written.
    UnwritableCase{"AFullDevice", "/dev/full", Call::OpenFile, 0, "write /dev/full: No space left on device"},
    UnwritableCase{"AMissingFolder", "none/shot.png", Call::OpenFile, 0, "open "},
    UnwritableCase{"AWriteThatFails", "shot.png", Call::Write, ENOSPC, "write "},
    UnwritableCase{"ACloseThatFails", "shot.png", Call::CloseFile, EIO, "close "}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
