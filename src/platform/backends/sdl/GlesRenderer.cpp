/*
 * Draws lists of coloured, textured triangles with OpenGL ES 2, to the window or into an image.
 * DrawFrame and Capture both turn the scene into a DrawList, bring the video textures up to date
 * and call Present, which renders nested views into targets of their own before Draw issues the
 * batches. One shader program, one vertex buffer and the font and white textures serve every draw.
 * The GL context must be current for all of it, from Create to the destructor.
 */
#include "platform/backends/sdl/GlesRenderer.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/backends/sdl/RenderTarget.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/video/VideoTextures.h"

namespace platform {
namespace {

// Positions arrive in pixels of the list's size and become clip coordinates from -1 to 1: x = 200
// in a width of 800 gives 200 / 800 * 2 - 1 = -0.5. A y of 0 lands on the bottom edge.
const char* kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec2 uSize;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture is multiplied by the vertex colour, so one shader tints glyphs and pictures and,
// with the white texture, fills plain shapes.
const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_FragColor = vColor * texture2D(uTexture, vUv);
}
)";

// Returns 0 on failure, with the driver's message (cut to fit the buffer) in the log.
GLuint Compile(GLenum kind, const char* source) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("Render: shader does not build: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Leaves the new texture bound. There are no mipmaps, so the minifying filter must be set: GL's
// default one needs them, and the texture would be incomplete. Clamping is what ES 2 requires for
// sizes that are not powers of two.
GLuint MakeTexture(int width, int height, const uint8_t* rgba) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Averages blocks of factor x factor pixels.
PixelImage Shrink(const PixelImage& large, int factor) {
    PixelImage small;
    // Division drops leftover columns and rows; Capture renders exact multiples of the factor, so
    // there it loses none.
    small.width = large.width / factor;
    small.height = large.height / factor;
    small.rgba.resize(static_cast<size_t>(small.width) * small.height * 4);
    for (int y = 0; y < small.height; ++y)
        for (int x = 0; x < small.width; ++x)
            for (int channel = 0; channel < 4; ++channel) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += large.rgba[(static_cast<size_t>(y * factor + dy) * large.width +
                                           static_cast<size_t>(x * factor + dx)) *
                                              4 +
                                          channel];
                // The average is rounded down: with a factor of 2, the values 255, 255, 0 and 0
                // give 510 / 4 = 127.
                small.rgba[(static_cast<size_t>(y) * small.width + x) * 4 + channel] =
                    static_cast<uint8_t>(sum / (factor * factor));
            }
    return small;
}

}  // namespace

std::unique_ptr<GlesRenderer> GlesRenderer::Create(std::unique_ptr<TrueTypeFont> font) {
    std::unique_ptr<GlesRenderer> renderer(new GlesRenderer());
    renderer->font_ = std::move(font);
    // When Build fails, the renderer is destroyed on return, and its destructor deletes whatever
    // was already made.
    if (!renderer->Build()) return nullptr;
    return renderer;
}

bool GlesRenderer::Build() {
    GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vertex || !fragment) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // GL only marks attached shaders for deletion and keeps them as long as the program needs
    // them.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        Log::Error("Render: shader program does not link");
        return false;
    }
    // Locations exist only once the program is linked, hence after the check.
    positionAttribute_ = glGetAttribLocation(program_, "aPosition");
    uvAttribute_ = glGetAttribLocation(program_, "aUv");
    colorAttribute_ = glGetAttribLocation(program_, "aColor");
    sizeUniform_ = glGetUniformLocation(program_, "uSize");
    textureUniform_ = glGetUniformLocation(program_, "uTexture");
    glGenBuffers(1, &buffer_);
    // One white pixel leaves the vertex colour unchanged in the fragment shader, so untextured
    // batches need no second program.
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = MakeTexture(1, 1, white);
    UploadFont();
    return true;
}

void GlesRenderer::UploadFont() {
    // Without a font no atlas is uploaded; Draw skips Glyphs batches while glyphs_ is 0.
    if (!font_) return;
    const PixelImage& atlas = font_->atlas();
    glyphs_ = MakeTexture(atlas.width, atlas.height, atlas.rgba.data());
}

GlesRenderer::~GlesRenderer() {
    if (glyphs_) glDeleteTextures(1, &glyphs_);
    if (white_) glDeleteTextures(1, &white_);
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (program_) glDeleteProgram(program_);
}

// Targets are kept by slot from frame to frame and made anew only when the rounded size changes,
// which spares an allocation per view and frame.
RenderTarget& GlesRenderer::ViewTarget(size_t slot, Vector2 size) {
    const int width = static_cast<int>(std::lround(size.x));
    const int height = static_cast<int>(std::lround(size.y));
    if (slot >= viewTargets_.size()) viewTargets_.resize(slot + 1);
    std::unique_ptr<RenderTarget>& target = viewTargets_[slot];
    if (!target || target->width() != width || target->height() != height)
        target = RenderTarget::Create(width, height);
    return *target;
}

void GlesRenderer::Present(const DrawList& list, const std::function<void()>& bind) {
    // Calls nest, and nextViewTarget_ counts slots over the whole tree, so no two views of one
    // picture share a target. A view A holding B, followed by C, takes slots 0 for A, 1 for B and
    // 2 for C. The counter is above 0 within nested calls, so only the outermost one resets it.
    const bool outermost = nextViewTarget_ == 0;
    std::vector<unsigned> views;
    for (const DrawList& view : list.views()) {
        const size_t slot = nextViewTarget_++;
        // The pointer stays good while nested calls grow viewTargets_: the vector moves its
        // unique_ptrs, not the targets they own.
        RenderTarget* target = &ViewTarget(slot, view.size());
        if (!target->texture()) {
            // White stands in for the view, because batches refer to views by index and a gap
            // would shift the later ones.
            views.push_back(white_);
            continue;
        }
        Present(view, [target] { target->Bind(); });
        views.push_back(target->texture());
    }
    // Only now, since the nested calls have bound their own framebuffers; bound earlier, this list
    // would land in the last view's target.
    bind();
    Draw(list, views);
    if (outermost) nextViewTarget_ = 0;
}

void GlesRenderer::Draw(const DrawList& list, const std::vector<unsigned>& views) {
    Vector2 size = list.size();
    Color clear = list.clearColor();
    glClearColor(clear.r, clear.g, clear.b, clear.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // With alpha 1 below and 0.5 on top, the alpha factors give 0.5 + 1 * 0.5 = 1. The colour's
    // source factor would give 0.25 + 0.5 = 0.75, a translucent spot in the capture.
    glEnable(GL_BLEND);
    // Colour blends over; alpha adds up, so that a capture of an opaque board stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(sizeUniform_, size.x, size.y);
    glUniform1i(textureUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Two floats of position, two of uv and four of colour, without padding: the attribute
    // pointers below rely on this layout.
    static_assert(sizeof(DrawVertex) == 8 * sizeof(float));
    auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
    glEnableVertexAttribArray(static_cast<GLuint>(positionAttribute_));
    glEnableVertexAttribArray(static_cast<GLuint>(uvAttribute_));
    glEnableVertexAttribArray(static_cast<GLuint>(colorAttribute_));
    // The list's order is the painting order: with the depth test off, later batches cover earlier
    // ones.
    for (const DrawBatch& batch : list.batches()) {
        if (batch.vertices.empty()) continue;
        if (batch.texture == DrawTexture::Glyphs && !glyphs_) continue;
        unsigned texture = white_;
        if (batch.texture == DrawTexture::Glyphs) texture = glyphs_;
        if (batch.texture == DrawTexture::View) {
            // The index comes from the batch and is checked against the views Present rendered for
            // this same list.
            if (batch.view < 0 || static_cast<size_t>(batch.view) >= views.size()) continue;
            texture = views[static_cast<size_t>(batch.view)];
        }
        if (batch.texture == DrawTexture::Video) {
            texture = videos_.Find(batch.videoTexture);
            if (!texture) continue;  // no picture yet
        }
        glBindTexture(GL_TEXTURE_2D, texture);
        // Replaces the buffer's whole content for each batch. The attribute pointers that follow
        // are byte offsets into this bound buffer, not addresses in memory.
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(batch.vertices.size() * sizeof(DrawVertex)),
                     batch.vertices.data(), GL_STREAM_DRAW);
        glVertexAttribPointer(static_cast<GLuint>(positionAttribute_), 2, GL_FLOAT, GL_FALSE,
                              stride,
                              reinterpret_cast<const void*>(offsetof(DrawVertex, position)));
        glVertexAttribPointer(static_cast<GLuint>(uvAttribute_), 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(DrawVertex, uv)));
        glVertexAttribPointer(static_cast<GLuint>(colorAttribute_), 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(DrawVertex, color)));
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices.size()));
    }
}

void GlesRenderer::SyncVideos(Engine& engine) {
    // Must run before Present, as Draw looks the video textures up in videos_. An engine without
    // VideoTextures is left alone.
    if (const auto* videos = engine.Find<VideoTextures>()) videos_.Sync(*videos);
}

SceneDrawer GlesRenderer::DrawerFor(Engine& engine) const {
    // The drawer gets a plain pointer to the font, so it must not outlive this renderer.
    SceneDrawer drawer(font_.get());
    drawer.particleClock = engine.time().time();
    return drawer;
}

// Returns whether anything was drawn; on false the framebuffer has not been touched.
bool GlesRenderer::DrawFrame(Engine& engine) {
    Vector2 size = engine.Get<Screen>().size();
    auto bindScreen = [size] {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, static_cast<GLsizei>(size.x), static_cast<GLsizei>(size.y));
    };
    const Camera* camera = Camera::main();
    // Without a main camera the list has no batches, and the screen is just cleared to a dark
    // grey.
    DrawList list = camera ? DrawerFor(engine).Draw(engine.scene(), *camera, size)
                           : DrawList(size, {0.1f, 0.1f, 0.12f, 1});
    // A turn-based board stands still most of the time: the same picture is not drawn again
    // (a video's new picture makes a new look).
    if (shown_ && list.LooksLike(*shown_)) return false;
    SyncVideos(engine);
    Present(list, bindScreen);
    // Remembered only after drawing, as the move empties list, which Present still needs.
    shown_ = std::move(list);
    return true;
}

// Renders the scene larger than asked and averages it down, which smooths edges. With a factor of
// 2, a 400 x 300 capture would be drawn at 800 x 600. shown_ is not touched, so a capture does not
// make the next DrawFrame repeat an unchanged picture.
std::optional<PixelImage> GlesRenderer::Capture(Engine& engine, const Camera& camera, Vector2 size,
                                                SceneDrawer::Options options) {
    int width = static_cast<int>(std::lround(size.x)),
        height = static_cast<int>(std::lround(size.y));
    int factor = kCaptureSupersample;
    std::unique_ptr<RenderTarget> target = RenderTarget::Create(width * factor, height * factor);
    if (!target) {
        // The large target may exceed what the GPU can give; the plain size is tried before giving
        // up, and factor then also turns Shrink off.
        factor = 1;
        target = RenderTarget::Create(width, height);
    }
    if (!target) {
        Log::Error("Render: no render target of " + std::to_string(width) + " x " +
                   std::to_string(height));
        return std::nullopt;
    }
    // The scene is laid out for the enlarged size, so that it fills the whole target.
    Vector2 pixels{static_cast<float>(width * factor), static_cast<float>(height * factor)};
    SyncVideos(engine);
    Present(DrawerFor(engine).Draw(engine.scene(), camera, pixels, options),
            [&target] { target->Bind(); });
    PixelImage image = target->ReadPixels();
    // Goes back to the default framebuffer before target is destroyed at the end of this function.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return factor > 1 ? Shrink(image, factor) : image;
}

}  // namespace platform
