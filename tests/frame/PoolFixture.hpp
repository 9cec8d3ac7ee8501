// Test fixture for the pool and the loaders: a headless engine over a throw-away asset root that each test
// fills.
#pragma once

#include "FrameFixture.hpp"
#include "frame/ObjectPool.hpp"
#include "platform/resources/AudioClip.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/resources/Sprite.hpp"
#include "support/TestSupport.hpp"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class PoolFixture : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // The pool borrows templates from the resource cache: empty it before the root changes.
        ObjectPool::Instance().Clear();
        platform::Resources::SetRoot(m_root.Path());
        platform::Sprite::ClearCache();
        platform::AudioClip::ClearCache();
    }
    void TearDown() override {
        ObjectPool::Instance().Clear();
        platform::Resources::SetRoot(testsupport::AssetRoot());
        platform::Sprite::ClearCache();
        platform::AudioClip::ClearCache();
        FrameFixture::TearDown();
    }

    // Writes the resource file at relative path (with its extension) byte for byte.
    void WriteAsset(std::string_view relative, std::string_view text) {
        std::filesystem::path file = m_root.Path() / std::filesystem::path(relative);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out << text;
    }

private:
    testsupport::TempDir m_root;
};
