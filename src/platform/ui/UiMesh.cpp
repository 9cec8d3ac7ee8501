// UiMesh: quad and vertex helpers.
#include "platform/ui/UiMesh.hpp"

namespace platform {

// Appends vertices to the mesh and joins each quad's four into two triangles, with AddRect
// building its corners for AddQuad.
uint32_t UiMesh::AddVertex(glm::vec2 position, glm::vec2 uv, glm::vec4 color) {
    vertices.push_back({{position, 0.0f}, uv, color});
    return static_cast<uint32_t>(vertices.size() - 1);
}

void UiMesh::AddQuad(const glm::vec2 corners[4], const glm::vec2 uvs[4], glm::vec4 color) {
    // Taken before the vertices are added: with 4 already present, the indices become 4, 5, 6 and
    // 6, 7, 4.
    auto first = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) {
        vertices.push_back({{corners[i], 0.0f}, uvs[i], color});
    }
    AddTriangle(first, first + 1, first + 2);
    AddTriangle(first + 2, first + 3, first);
}

void UiMesh::AddRect(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color) {
    // Corners and uvs must follow the same order, the one AddQuad expects.
    const glm::vec2 corners[4] = {min, {min.x, max.y}, max, {max.x, min.y}};
    const glm::vec2 uvs[4] = {uvMin, {uvMin.x, uvMax.y}, uvMax, {uvMax.x, uvMin.y}};
    AddQuad(corners, uvs, color);
}

}  // namespace platform
