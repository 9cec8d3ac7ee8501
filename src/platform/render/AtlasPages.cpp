// Shelf packing of images into atlas pages.
#include "platform/render/AtlasPages.hpp"

namespace platform {

// Packs images into square pages in rows. Add grows the image by its padding, offers it to Place
// page by page and opens a new page when none has room; Place reserves a spot on a shelf that
// fits, or starts a new shelf below the last. Add then copies the pixels, extrudes their edge and
// marks the page dirty.
bool AtlasPages::Place(PageData& page, int w, int h, glm::ivec2& at) {
    // A shelf 40 high takes heights 30 to 40.
    for (Shelf& shelf : page.shelves) {
        // A shelf takes images up to its height and not much lower, so short ones do not waste tall rows.
        if (h <= shelf.height && h * 4 >= shelf.height * 3 && shelf.x + w <= m_pageSize) {
            at = {shelf.x, shelf.y};
            shelf.x += w;
            return true;
        }
    }
    if (page.nextY + h > m_pageSize || w > m_pageSize) {
        return false;
    }
    page.shelves.push_back({page.nextY, h, w});
    at = {0, page.nextY};
    page.nextY += h;
    return true;
}

AtlasRegion AtlasPages::Add(const Bitmap& image) {
    AtlasRegion region;
    // With padding 2 a 30 x 20 image reserves 34 x 24.
    int w = image.Width() + 2 * m_padding;
    int h = image.Height() + 2 * m_padding;
    if (image.Empty() || w > m_pageSize || h > m_pageSize) {
        return region;
    }
    glm::ivec2 at{0};
    size_t index = 0;
    for (; index < m_pages.size(); ++index) {
        if (Place(m_pages[index], w, h, at)) {
            break;
        }
    }
    if (index == m_pages.size()) {
        m_pages.push_back({Bitmap(m_pageSize, m_pageSize), {}, 0, true});
        // The size check above means the image fits an empty page, so the result needs no test.
        Place(m_pages.back(), w, h, at);
    }
    PageData& page = m_pages[index];
    int x = at.x + m_padding;
    int y = at.y + m_padding;
    page.bitmap.Blit(image, x, y);
    page.bitmap.Extrude(x, y, image.Width(), image.Height(), m_padding);
    page.dirty = true;
    auto size = static_cast<float>(m_pageSize);
    region.page = static_cast<int>(index);
    region.uv = {static_cast<float>(x) / size, static_cast<float>(y) / size,
                 static_cast<float>(x + image.Width()) / size, static_cast<float>(y + image.Height()) / size};
    region.pixels = {image.Width(), image.Height()};
    region.outline = OutlineOf(image);
    return region;
}

}  // namespace platform
