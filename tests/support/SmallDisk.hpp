// A small tmpfs mounted on a fresh folder for the length of a test: a disk that can be filled up.
#pragma once

#include "support/TestSupport.hpp"

#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

class SmallDisk {
public:
    // size as mount takes it ("4m"). Mounting needs root; Mounted() says whether it worked.
    explicit SmallDisk(const char* size) {
        const std::string options = std::string("size=") + size;
        m_mounted =
            ::geteuid() == 0 && ::mount("tmpfs", m_folder.Str().c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (m_mounted) {
            ::umount2(m_folder.Str().c_str(), MNT_DETACH);
        }
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    [[nodiscard]] bool Mounted() const { return m_mounted; }
    const std::filesystem::path& Path() const { return m_folder.Path(); }

    // Fills what is left of the disk with one file; Free removes it.
    void Fill() const {
        std::ofstream filler(Filler(), std::ios::binary);
        const std::string block(65536, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
    }
    void Free() const { std::filesystem::remove(Filler()); }

private:
    std::filesystem::path Filler() const { return m_folder.Path() / "filler"; }

    TempDir m_folder;
    bool m_mounted = false;
};

}  // namespace testsupport
