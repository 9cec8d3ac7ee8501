// AtlasPages: square CPU pages that small images are packed into (shelf packing), with the dirty flags the
// renderer uploads from. No GL here.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <vector>

#include "platform/render/Bitmap.hpp"
#include "platform/render/SpriteOutline.hpp"

namespace platform {

// Where one packed image lives: its page, its texture coordinates (u0, v0, u1, v1 with v0 the top edge:
// pages are uploaded top row first), its size in pixels and the outline of its pixels that show.
struct AtlasRegion {
    int page = -1;
    glm::vec4 uv{0.0f};
    glm::ivec2 pixels{0};
    SpriteOutline outline;
};

class AtlasPages {
public:
    // padding: free pixels around each image, filled by extruding its edge (filtering and mipmaps never
    // reach a neighbour).
    AtlasPages(int pageSize, int padding) : m_pageSize(pageSize), m_padding(padding) {}

    // Copies image into a page (a new page when none has room); images larger than a page are refused.
    [[nodiscard]] AtlasRegion Add(const Bitmap& image);

    [[nodiscard]] int PageCount() const { return static_cast<int>(m_pages.size()); }
    [[nodiscard]] int PageSize() const { return m_pageSize; }
    [[nodiscard]] const Bitmap& Page(int index) const { return m_pages[static_cast<size_t>(index)].bitmap; }
    // Changed since the last ClearDirty (the renderer then uploads it).
    [[nodiscard]] bool Dirty(int index) const { return m_pages[static_cast<size_t>(index)].dirty; }
    void ClearDirty(int index) { m_pages[static_cast<size_t>(index)].dirty = false; }
    // Forgets every image and page.
    void Clear() { m_pages.clear(); }

private:
    struct Shelf {
        int y, height, x;
    };
    struct PageData {
        Bitmap bitmap;
        std::vector<Shelf> shelves;
        int nextY = 0;
        bool dirty = true;
    };
    bool Place(PageData& page, int w, int h, glm::ivec2& at);

    int m_pageSize;
    int m_padding;
    std::vector<PageData> m_pages;
};

}  // namespace platform
