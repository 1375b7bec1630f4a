#include "engine/render/UiRenderer.h"

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/render/Renderer3D.h"
#include "engine/render/ShaderSources.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiSprites.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace engine::render {

namespace {
using ui::UiVertex;

void SetSampling(bool clamp, bool linear, bool mipmaps) {
    const GLint wrap = clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    const GLint magnify = linear ? GL_LINEAR : GL_NEAREST;
    const GLint minify = mipmaps ? GL_LINEAR_MIPMAP_NEAREST : magnify;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

GLuint MakeTexture() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    return texture;
}

bool CameraAlive(const Camera* camera) {
    const auto& all = Camera::All();
    return camera && std::find(all.begin(), all.end(), camera) != all.end();
}

// Grows a buffer's store when needed and gives it fresh storage each frame, so that the driver
// need not wait for the last frame's draws.
void Stream(GLenum target, std::size_t bytes, std::size_t& capacity, const void* data) {
    if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}
}  // namespace

bool UiRenderer::Initialise(std::string& error) {
    if (initialised) return true;
    if (!program.Build(shaders::UI_VERTEX, shaders::UI_FRAGMENT, error)) {
        error = "the UI's shaders do not build: " + error;
        return false;
    }
    program.Use();
    glUniform1i(program.Uniform("uAtlas"), 0);
    screenUniform = program.Uniform("uScreen");
    ownTextureUniform = program.Uniform("uOwnTexture");
    glUseProgram(0);

    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    auto attribute = [stride](GLuint index, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
    };
    static_assert(sizeof(UiVertex) == 16 * sizeof(float), "UI vertices are packed");
    attribute(0, 2, offsetof(UiVertex, position));
    attribute(1, 2, offsetof(UiVertex, uv));
    attribute(2, 4, offsetof(UiVertex, color));
    attribute(3, 4, offsetof(UiVertex, outlineColor));
    attribute(4, 4, offsetof(UiVertex, params));
    glBindVertexArray(0);

    // Sprites on the left, the font's field on the right (no mipmaps: a field must not be
    // averaged, and the icons are drawn near their painted size).
    atlasTexture = MakeTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, ATLAS_WIDTH, ATLAS_HEIGHT, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, ui::UiSprites::ATLAS_WIDTH, ui::UiSprites::ATLAS_HEIGHT, GL_RGBA,
                    GL_UNSIGNED_BYTE, ui::UiSprites::AtlasPixels().data());
    fontPixels.assign(static_cast<std::size_t>(ui::Font::ATLAS_WIDTH) * ui::Font::ATLAS_HEIGHT * 4, 255);
    for (std::size_t i = 3; i < fontPixels.size(); i += 4) fontPixels[i] = 0;
    glTexSubImage2D(GL_TEXTURE_2D, 0, ui::UiSprites::ATLAS_WIDTH, 0, ui::Font::ATLAS_WIDTH, ui::Font::ATLAS_HEIGHT,
                    GL_RGBA, GL_UNSIGNED_BYTE, fontPixels.data());
    SetSampling(true, true, false);
    fontVersion = 0;
    fallbackTexture = MakeTexture();
    const std::array<std::uint8_t, 4> white = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    SetSampling(true, false, false);
    glBindTexture(GL_TEXTURE_2D, 0);
    initialised = true;
    return true;
}

void UiRenderer::Shutdown() {
    if (!initialised) return;
    for (GpuTexture& gpu : textures) Release(gpu);
    textures.clear();
    for (GLuint* texture : {&atlasTexture, &fallbackTexture}) {
        if (*texture) glDeleteTextures(1, texture);
        *texture = 0;
    }
    if (vertexBuffer) glDeleteBuffers(1, &vertexBuffer);
    if (indexBuffer) glDeleteBuffers(1, &indexBuffer);
    if (vao) glDeleteVertexArrays(1, &vao);
    vao = vertexBuffer = indexBuffer = 0;
    vertexCapacity = indexCapacity = 0;
    program.Destroy();
    initialised = false;
}

void UiRenderer::Release(GpuTexture& gpu) {
    if (gpu.texture) glDeleteTextures(1, &gpu.texture);
    if (gpu.framebuffer) glDeleteFramebuffers(1, &gpu.framebuffer);
    if (gpu.depth) glDeleteRenderbuffers(1, &gpu.depth);
    gpu = GpuTexture{};
}

void UiRenderer::SyncFont() {
    const ui::Font& font = ui::Font::Default();
    if (!font.IsLoaded() || font.Version() == fontVersion) return;
    const std::vector<std::uint8_t>& field = font.AtlasPixels();
    for (std::size_t i = 0; i < field.size(); ++i) fontPixels[i * 4 + 3] = field[i];
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, ui::UiSprites::ATLAS_WIDTH, 0, ui::Font::ATLAS_WIDTH, ui::Font::ATLAS_HEIGHT,
                    GL_RGBA, GL_UNSIGNED_BYTE, fontPixels.data());
    fontVersion = font.Version();
}

// Textures whose entry was released are dropped; pictures are sent again when their version moved.
void UiRenderer::SyncTextures() {
    const auto& entries = ui::UiTextures::All();
    for (GpuTexture& gpu : textures) {
        const ui::UiTextures::Entry* entry = ui::UiTextures::Find(gpu.id);
        if (!entry || entry->width != gpu.width || entry->height != gpu.height) Release(gpu);
    }
    std::erase_if(textures, [](const GpuTexture& gpu) { return gpu.id == 0; });
    for (const ui::UiTextures::Entry& entry : entries) {
        GpuTexture* gpu = TextureFor(entry.id);
        if (!gpu) {
            textures.push_back({});
            gpu = &textures.back();
            gpu->id = entry.id;
            gpu->width = entry.width;
            gpu->height = entry.height;
            gpu->texture = MakeTexture();
            const bool target = entry.pixels.empty();
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, entry.width, entry.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         target ? nullptr : entry.pixels.data());
            SetSampling(entry.clamp, entry.linear, false);
            gpu->version = entry.version;
        } else if (!entry.pixels.empty() && gpu->version != entry.version) {
            glBindTexture(GL_TEXTURE_2D, gpu->texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, entry.width, entry.height, GL_RGBA, GL_UNSIGNED_BYTE,
                            entry.pixels.data());
            gpu->version = entry.version;
        }
        gpu->drawn = false;
    }
}

UiRenderer::GpuTexture* UiRenderer::TextureFor(std::uint32_t id) {
    for (GpuTexture& gpu : textures)
        if (gpu.id == id) return &gpu;
    return nullptr;
}

void UiRenderer::DrawRenderTarget(GpuTexture& gpu, Renderer3D& world) {
    const ui::UiTextures::Entry* entry = ui::UiTextures::Find(gpu.id);
    if (!entry || !CameraAlive(entry->camera) || !world.IsInitialised()) return;
    if (!gpu.framebuffer) {
        glGenFramebuffers(1, &gpu.framebuffer);
        glGenRenderbuffers(1, &gpu.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, gpu.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, gpu.width, gpu.height);
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, gpu.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        world.Render(*entry->camera, gpu.width, gpu.height);
    } else {
        Log::Error("[Renderer]: The UI render target {0} of {1} x {2} is incomplete.", gpu.id, gpu.width, gpu.height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    gpu.drawn = true;
}

void UiRenderer::Upload() {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    Stream(GL_ARRAY_BUFFER, list.Vertices().size() * sizeof(UiVertex), vertexCapacity, list.Vertices().data());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    Stream(GL_ELEMENT_ARRAY_BUFFER, list.Indices().size() * sizeof(std::uint32_t), indexCapacity,
           list.Indices().data());
}

void UiRenderer::Render(int width, int height, Renderer3D* world) {
    drawCalls = 0;
    if (!initialised || width <= 0 || height <= 0) return;
    ui::UiSystem::Refresh();
    ui::UiSystem::BuildDrawList(list);
    if (list.Empty()) return;
    SyncTextures();
    if (world)
        for (const ui::UiDrawCommand& command : list.Commands())
            if (GpuTexture* gpu = TextureFor(command.texture); gpu && !gpu->drawn) {
                const ui::UiTextures::Entry* entry = ui::UiTextures::Find(command.texture);
                if (entry && entry->pixels.empty()) DrawRenderTarget(*gpu, *world);
            }
    SyncFont();
    Draw(width, height);
}

void UiRenderer::Draw(int width, int height) {
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The destination keeps its alpha, so that a picture read back stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    program.Use();
    glUniform2f(screenUniform, static_cast<float>(width), static_cast<float>(height));
    Upload();
    glActiveTexture(GL_TEXTURE0);
    GLuint bound = atlasTexture;
    glBindTexture(GL_TEXTURE_2D, bound);
    glUniform1f(ownTextureUniform, 0.0f);
    bool scissor = false;
    for (const ui::UiDrawCommand& command : list.Commands()) {
        if (command.indexCount == 0) continue;
        GLuint texture = atlasTexture;
        if (command.texture) {
            const GpuTexture* gpu = TextureFor(command.texture);
            texture = gpu ? gpu->texture : fallbackTexture;
        }
        if (texture != bound) {
            glBindTexture(GL_TEXTURE_2D, texture);
            glUniform1f(ownTextureUniform, texture == atlasTexture ? 0.0f : 1.0f);
            bound = texture;
        }
        if (command.clipped) {
            if (!scissor) glEnable(GL_SCISSOR_TEST), scissor = true;
            const int x0 = static_cast<int>(std::floor(command.clip.min.x));
            const int y0 = static_cast<int>(std::floor(command.clip.min.y));
            const int x1 = static_cast<int>(std::ceil(command.clip.max.x));
            const int y1 = static_cast<int>(std::ceil(command.clip.max.y));
            glScissor(x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
        } else if (scissor) {
            glDisable(GL_SCISSOR_TEST), scissor = false;
        }
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(command.firstIndex) * sizeof(std::uint32_t)));
        ++drawCalls;
    }
    if (scissor) glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace engine::render
