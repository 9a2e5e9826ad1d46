// The desktop's clipboard reaches the game through PlatformExchange while a window runs, and only then.
#include "engine/backend/SdlClipboard.h"
#include "engine/io/TextExchange.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// SDL's offscreen video needs no display; without a driver of its own for the clipboard, SDL keeps the text
// itself, which is all this test asks of it.
class SdlClipboardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << "SDL video does not start here: " << SDL_GetError();
        started = true;
    }
    void TearDown() override
    {
        if (started)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
    }
    static std::pair<std::optional<std::string>, std::string> Paste()
    {
        std::pair<std::optional<std::string>, std::string> got;
        engine::PlatformExchange().paste([&](std::optional<std::string> text, const std::string& why) {
            got = {std::move(text), why};
        });
        return got;
    }
    bool started = false;
};

TEST_F(SdlClipboardTest, WhatIsCopiedIsPastedBackWhileTheClipboardIsOffered)
{
    {
        const engine::SdlClipboard clipboard;
        ASSERT_TRUE(engine::PlatformExchange().copy && engine::PlatformExchange().paste);
        const std::string save = "{\n  \"string\": {\n    \"Gold\": \"25000\"\n  }\n}\n";
        EXPECT_TRUE(engine::PlatformExchange().copy(save));
        EXPECT_EQ(Paste().first, save);

        ASSERT_EQ(SDL_SetClipboardText(""), 0);
        const auto [text, why] = Paste();
        EXPECT_FALSE(text);
        EXPECT_EQ(why, "The clipboard holds no text: copy the save first");
    }
    EXPECT_FALSE(engine::PlatformExchange().copy) << "the window has gone, and its clipboard with it";
    EXPECT_FALSE(engine::PlatformExchange().paste);
}

}  // namespace
