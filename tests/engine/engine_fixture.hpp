/*
 * Builds a headless Runtime before each test and destroys it afterwards. rt() is valid only
 * between SetUp and TearDown; a test looping over cases may call both itself to restart the clock.
 */
#pragma once
#include "engine/runtime.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// A headless runtime per test; the clock starts at frame 0.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bolimo::engine::RuntimeOptions o;
        o.headless = true;
        rt_ = std::make_unique<bolimo::engine::Runtime>(o);
        std::string err;
        ASSERT_TRUE(rt_->init(err)) << err;
    }
    void TearDown() override { rt_.reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt_->step();
    }
    bolimo::engine::Runtime& rt() { return *rt_; }
    std::unique_ptr<bolimo::engine::Runtime> rt_;
};
