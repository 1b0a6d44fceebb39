/*
 * Gives each test its own runtime, built in SetUp after the shared session and controller readers
 * are reset, and destroyed in TearDown before they are reset again. A derived fixture adjusts the
 * runtime by overriding opciones, and tests move time forward by stepping frames.
 */
#pragma once
// A headless runtime with fresh globals and the four layers, for the HUD and animation tests.
#include "engine/display.hpp"
#include "engine/runtime.hpp"
#include "hud/joystick.hpp"
#include "level/sprite_animation.hpp"
#include "shell/globals.hpp"
#include "support/registro.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class HudTest : public ::testing::Test {
  protected:
    void SetUp() override {
        bolimo::resetGlobals();
        bolimo::olvidaLectoresJoystick();
        bolimo::engine::RuntimeOptions o = opciones();
        // Set after opciones has returned, so an override cannot turn headless mode off.
        o.headless = true;
        rt_ = std::make_unique<bolimo::engine::Runtime>(o);
        std::string err;
        ASSERT_TRUE(rt_->init(err)) << err;
        auto& stage = rt_->stage();
        bolimo::sesion().CAPA0 = stage.add<bolimo::engine::Group>();
        bolimo::sesion().CAPA1 = stage.add<bolimo::engine::Group>();
        bolimo::sesion().CAPA2 = stage.add<bolimo::engine::Group>();
        bolimo::sesion().CAPA3 = stage.add<bolimo::engine::Group>();
    }
    void TearDown() override {
        log_.reset();
        rt_.reset();
        // The session's layer pointers lead into the stage, so they are cleared once the runtime
        // is gone.
        bolimo::resetGlobals();
        bolimo::olvidaLectoresJoystick();
    }
    virtual bolimo::engine::RuntimeOptions opciones() { return {}; }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            rt_->step();
    }
    // Collects the log lines from now on.
    std::vector<std::string>& capturaLog() {
        // A second call replaces the collector, so references returned earlier must no longer be
        // used.
        log_.emplace();
        return log_->lineas;
    }
    bolimo::engine::Runtime& rt() { return *rt_; }

    std::unique_ptr<bolimo::engine::Runtime> rt_;
    std::optional<bolimo::test::Registro> log_;
};
