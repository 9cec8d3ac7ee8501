// GlUtil: small owners of GL objects and the shader builder, for the renderer's sources only (this header
// pulls in GL; nothing outside platform/render includes it).
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>  // WebGL 2 in the browser build
#else
#include <epoxy/gl.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <string>
#include <string_view>
#include <utility>

namespace platform::gl {

// Owns one GL name; deleter is the matching glDelete* call. Must die while its context is current.
template <void (*Delete)(GLuint)>
class Name {
public:
    Name() = default;
    explicit Name(GLuint id) : m_id(id) {}
    ~Name() { Reset(); }
    Name(Name&& other) noexcept : m_id(std::exchange(other.m_id, 0)) {}
    Name& operator=(Name&& other) noexcept {
        if (this != &other) {
            Reset();
            m_id = std::exchange(other.m_id, 0);
        }
        return *this;
    }
    Name(const Name&) = delete;
    Name& operator=(const Name&) = delete;

    [[nodiscard]] GLuint Get() const { return m_id; }
    void Reset() {
        if (m_id != 0) {
            Delete(m_id);
            m_id = 0;
        }
    }

private:
    GLuint m_id = 0;
};

void DeleteBuffer(GLuint id);
void DeleteTexture(GLuint id);
void DeleteVertexArray(GLuint id);
void DeleteProgram(GLuint id);
void DeleteFramebuffer(GLuint id);
void DeleteRenderbuffer(GLuint id);

// While alive, what the GL library allocates for itself is not reported by the leak checker: Mesa keeps
// the shaders it compiles on first use (and a few tables) for the life of the process, by design. Our
// own allocations happen outside such scopes and stay checked.
class LibraryAllocationScope {
public:
    LibraryAllocationScope() {}
    ~LibraryAllocationScope() {}
    LibraryAllocationScope(const LibraryAllocationScope&) = delete;
    LibraryAllocationScope& operator=(const LibraryAllocationScope&) = delete;

private:
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler m_disabler;
#endif
};

using Buffer = Name<DeleteBuffer>;
using Texture = Name<DeleteTexture>;
using VertexArray = Name<DeleteVertexArray>;
using Program = Name<DeleteProgram>;
using Framebuffer = Name<DeleteFramebuffer>;
using Renderbuffer = Name<DeleteRenderbuffer>;

[[nodiscard]] Buffer MakeBuffer();
[[nodiscard]] Texture MakeTexture();
[[nodiscard]] VertexArray MakeVertexArray();

// Compiles and links a program from sources written without a #version line; header (the #version and
// precision lines for the context) is put in front of both. Empty on failure, with the GL log logged.
[[nodiscard]] Program BuildProgram(std::string_view header, std::string_view vertex,
                                   std::string_view fragment, std::string_view label);

}  // namespace platform::gl
