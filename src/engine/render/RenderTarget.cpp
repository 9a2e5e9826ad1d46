/*
 * Makes an offscreen framebuffer from two renderbuffers, RGBA8 colour and packed depth with
 * stencil, and turns the bound framebuffer's pixels into a byte array or a PNG file. Create lets
 * go of the old objects through Release before it makes new ones, and the destructor ends the same
 * way. The two reading functions know nothing of RenderTarget: they read whatever is bound at the
 * time, so Bind or BindWindow has to come first.
 */
#include "engine/render/RenderTarget.h"

#include "engine/core/Log.h"
#include "engine/io/FileOps.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace engine {

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release()
{
    if (framebuffer)
        glDeleteFramebuffers(1, &framebuffer);
    // Either name may be zero here; OpenGL ignores zeros on deletion.
    const GLuint buffers[] = {colour, depth};
    glDeleteRenderbuffers(2, buffers);
    // Zeroed names make a second Release harmless and keep the next Create from taking its early
    // return.
    framebuffer = colour = depth = 0;
    width = height = 0;
}

bool RenderTarget::Create(int w, int h)
{
    // A matching size returns without binding anything, whereas a remake leaves the new
    // framebuffer bound, so call Bind before drawing either way.
    if (framebuffer && w == width && h == height)
        return true;
    Release();
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        LogError("The offscreen framebuffer of " + std::to_string(w) + " x " + std::to_string(h) +
                 " pixels is incomplete");
        Release();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    width = w;
    height = h;
    return true;
}

void RenderTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer); }

void RenderTarget::BindWindow() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

std::vector<std::uint8_t> ReadPixelsTopDown(int width, int height)
{
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
    // Rows must arrive without padding, as the swap below steps by exactly rowBytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL's rows run from the bottom up.
    std::vector<std::uint8_t> row(rowBytes);
    // Swaps rows from the outside in: with a height of 5, rows 0 and 4, then 1 and 3, while row 2
    // stays put.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* top = pixels.data() + static_cast<std::size_t>(y) * rowBytes;
        std::uint8_t* bottom = pixels.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
    return pixels;
}

namespace {

// Appending keeps the picture whole however many pieces the encoder hands over.
void AppendBytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

bool WriteFramebufferPng(const std::filesystem::path& png, int width, int height)
{
    const std::vector<std::uint8_t> pixels = ReadPixelsTopDown(width, height);
    // Encoded in memory and written by us: stb's own file writer ignores failed writes and a failed close,
    // so a full disk left a cut-off picture that reported success.
    std::string bytes;
    if (!stbi_write_png_to_func(AppendBytes, &bytes, width, height, 4, pixels.data(), width * 4)) {
        LogError("Could not encode the screenshot " + png.string());
        return false;
    }
    if (!FileOps::WriteWhole(png, bytes)) {
        LogError("Could not write the screenshot " + png.string() + ": " + FileOps::LastError());
        return false;
    }
    return true;
}

}  // namespace engine
