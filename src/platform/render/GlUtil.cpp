// GL object deleters and shader compilation.
#include "platform/render/GlUtil.hpp"

#include <vector>

#include "platform/core/Log.hpp"

namespace platform::gl {

// Creates and deletes GL objects and builds shader programs. The delete functions share one
// signature, so each can be the template argument of Name, which calls it when an owner is reset
// or destroyed; the Make functions wrap a freshly generated name in such an owner. BuildProgram
// compiles two stages, links them and hands over the result. All of it needs a current GL context.
void DeleteBuffer(GLuint id) {
    glDeleteBuffers(1, &id);
}
void DeleteTexture(GLuint id) {
    glDeleteTextures(1, &id);
}
void DeleteVertexArray(GLuint id) {
    glDeleteVertexArrays(1, &id);
}
void DeleteProgram(GLuint id) {
    glDeleteProgram(id);
}
void DeleteFramebuffer(GLuint id) {
    glDeleteFramebuffers(1, &id);
}
void DeleteRenderbuffer(GLuint id) {
    glDeleteRenderbuffers(1, &id);
}

Buffer MakeBuffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return Buffer(id);
}
Texture MakeTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return Texture(id);
}
VertexArray MakeVertexArray() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return VertexArray(id);
}

namespace {

// Returns 0 on failure, after logging the compiler's message and deleting the shader.
GLuint Compile(GLenum stage, std::string_view header, std::string_view body, std::string_view label) {
    GLuint shader = glCreateShader(stage);
    const GLchar* parts[] = {header.data(), body.data()};
    // Explicit lengths are passed because the string views need not end in a zero byte. The header
    // goes first since GLSL wants #version ahead of other code.
    GLint lengths[] = {static_cast<GLint>(header.size()), static_cast<GLint>(body.size())};
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the terminator and can be 0; keeping at least one zeroed
        // char makes the log text a valid empty string then.
        std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetShaderInfoLog(shader, length, nullptr, text.data());
        Log::Error("renderer: the {0} {1} shader does not compile: {2}", label,
                   stage == GL_VERTEX_SHADER ? "vertex" : "fragment", text.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

Program BuildProgram(std::string_view header, std::string_view vertex, std::string_view fragment,
                     std::string_view label) {
    GLuint vs = Compile(GL_VERTEX_SHADER, header, vertex, label);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, header, fragment, label);
    // Both stages are compiled before this test, so errors in both get logged. GL ignores deleting
    // shader 0, so the one that failed needs no check.
    if (vs == 0 || fs == 0) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return Program();
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them once the program is
    // deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, text.data());
        Log::Error("renderer: the {0} shaders do not link: {1}", label, text.data());
        glDeleteProgram(program);
        return Program();
    }
    return Program(program);
}

}  // namespace platform::gl
