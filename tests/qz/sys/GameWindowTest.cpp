#include "qz/sys/GameWindow.h"

#include <gtest/gtest.h>

namespace {

int closed = 0;

TEST(GameWindowTest, DestroyForgetsAndClosesOnce)
{
    int window = 0;
    closed = 0;
    qz::sys::setGameWindow(&window, [](void*) { ++closed; });
    EXPECT_EQ(qz::sys::getGameWindow(), &window);
    EXPECT_TRUE(qz::sys::destroyGameWindow());
    EXPECT_EQ(qz::sys::getGameWindow(), nullptr);
    EXPECT_FALSE(qz::sys::destroyGameWindow());
    EXPECT_EQ(closed, 1);
    qz::sys::setGameWindow(nullptr, nullptr);
}

} // namespace
