#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "support/GameTest.h"
#include "support/ScreenScope.h"

#include <string>

namespace ui_test {

// A world with the UI components registered, a 750 x 1334 screen and an event system; helpers to build
// canvases and widgets and to press and release the pointer through the input feed.
class UiTest : public testing_support::GameTest {
protected:
    UiTest()
    {
        engine::RegisterUiComponents();
        engine::InputFeed::Reset();
        events = world->CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    }
    ~UiTest() override { engine::InputFeed::Reset(); }

    static void SetScreen(int width, int height)
    {
        engine::Platform().screenWidth = width;
        engine::Platform().screenHeight = height;
    }

    engine::GameObject* Canvas(std::string name, int sortingOrder = 0, engine::Transform* parent = nullptr,
                               engine::RenderMode mode = engine::RenderMode::ScreenSpace)
    {
        // A null `parent` puts the canvas at the top of the scene. Passing the transform of an
        // object under another canvas makes a nested one.
        engine::GameObject* go = world->CreateObject(std::move(name), parent);
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->sortingOrder = sortingOrder;
        canvas->renderMode = mode;
        return go;
    }

    engine::GameObject* Node(std::string name, engine::GameObject* parent, engine::Vec2 anchorMin,
                             engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size)
    {
        // `parent` is dereferenced, so it must not be null, unlike in Canvas.
        engine::GameObject* go = world->CreateObject(std::move(name), &parent->transform);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        return go;
    }

    // A centre-anchored image at `position` from the parent's centre.
    engine::GameObject* Picture(std::string name, engine::GameObject* parent, engine::Vec2 position,
                                engine::Vec2 size)
    {
        engine::GameObject* go =
            Node(std::move(name), parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        go->AddComponent<engine::Image>();
        return go;
    }

    // An image button that counts its clicks in `clicks`.
    engine::Button* CountingButton(std::string name, engine::GameObject* parent, engine::Vec2 position,
                                   engine::Vec2 size, int& clicks)
    {
        auto* button = Picture(std::move(name), parent, position, size)->AddComponent<engine::Button>();
        // The listener keeps a reference to `clicks`, so the counter must outlive every click on
        // the button.
        button->onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }

    void Frame()
    {
        // Opens the input frame before the world steps, so the step works on the input fed just
        // before this call.
        engine::InputFeed::BeginFrame();
        Step();
    }
    void Press(engine::Vec2 at)
    {
        engine::InputFeed::MouseDown(0, at);
        Frame();
    }
    void MoveTo(engine::Vec2 at)
    {
        engine::InputFeed::MouseMove(at);
        Frame();
    }
    void Release(engine::Vec2 at)
    {
        engine::InputFeed::MouseUp(0, at);
        Frame();
    }
    void Tap(engine::Vec2 at)
    {
        // Press and release fall in separate frames, so one tap advances the world by two steps.
        Press(at);
        Release(at);
    }

    // The reference screen with no unsafe margins at a pixel ratio of 1, until a test says otherwise.
    const testing_support::ScreenScope screen{testing_support::REFERENCE_SCREEN};
    engine::EventSystem* events = nullptr;
};

}  // namespace ui_test
