/*
 * Caches painted icons in a shelf-packed GL texture and draws each one back as a single quad.
 * BeginFrame rotates the request lists, Paint looks for a stored picture or, for a request also
 * noted last frame, has Keep paint one into a private draw list, and EndFrame renders that list
 * into the texture. Quads are queued before the texture holds their new pictures, so EndFrame has
 * to run before the frame's own lists are rendered. When space runs out, the whole texture is
 * emptied from the next BeginFrame on.
 */
#include "app/desktop/IconCache.h"

#include <algorithm>
#include <cmath>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "app/desktop/DrawListRenderer.h"

namespace App {

namespace {

constexpr int MaxPicture = 512; // texels across: a bigger picture is painted each frame
constexpr int MaxEntries = 512;
constexpr int Gap = 1; // empty texels between pictures

// Floor keeps the result from 0 up for negative places too: -0.25 gives 0.75.
float Fraction(float v) {
    return v - std::floor(v);
}

} // namespace

// Only the fraction of the position counts, so a picture moved from x 12.25 to 40.25 still
// matches, while one at 12.5 needs its own entry. Floats are compared exactly, since a small
// difference can change the painted pixels.
bool IconCache::Key::Matches(std::string_view n, const IconPainter::Frame& f) const {
    return width == f.rect.width && height == f.rect.height && fractionX == Fraction(f.rect.x) &&
           fractionY == Fraction(f.rect.y) && color[0] == f.color.r && color[1] == f.color.g &&
           color[2] == f.color.b && color[3] == f.color.a && alpha == f.alpha && scale == f.scale &&
           name == n;
}

void IconCache::Key::Set(std::string_view n, const IconPainter::Frame& f) {
    name.assign(n.data(), n.size());
    width = f.rect.width;
    height = f.rect.height;
    fractionX = Fraction(f.rect.x);
    fractionY = Fraction(f.rect.y);
    color[0] = f.color.r;
    color[1] = f.color.g;
    color[2] = f.color.b;
    color[3] = f.color.a;
    alpha = f.alpha;
    scale = f.scale;
}

IconCache::~IconCache() {
    // A failed Initialize has already deleted both objects and left this false.
    if (_ready) {
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteTextures(1, &_texture);
    }
}

bool IconCache::Initialize(DrawListRenderer& drawer, std::string& error) {
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Side, Side, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Laid texel on pixel: nearest is an exact copy.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteTextures(1, &_texture);
        error = "the pictures' texture cannot be drawn into";
        return false;
    }
    drawer.SetPremultiplied(_texture);
    // Sized once to the limit that Allocate checks, so Keep can fill entries by index without
    // growing the vector.
    _entries.resize(MaxEntries);
    _ready = true;
    return true;
}

void IconCache::BeginFrame() {
    ++_frame;
    // Last frame's requests become the ones Paint looks back on; the older list is refilled from
    // zero, its strings keeping their storage.
    std::swap(_asked[0], _asked[1]);
    std::swap(_askedCount[0], _askedCount[1]);
    _askedCount[1] = 0;
    if (_full) {
        // Emptied between frames, never under a picture laid this frame.
        _full = false;
        _entryCount = 0;
        _shelfX = _shelfY = _shelfHeight = 0;
        _clear = true;
    }
    if (_list == nullptr) {
        _list = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
    }
    _list->_ResetForNewFrame();
    // Shapes cut as those of the frame's own lists.
    _list->Flags = ImGui::GetBackgroundDrawList()->Flags;
    // ImGui's plain shapes sample a white texel of the font texture, so it must be set before
    // anything is painted.
    _list->PushTextureID(ImGui::GetIO().Fonts->TexID);
    _list->PushClipRect(ImVec2(0, 0), ImVec2(Side, Side));
    _pending = false;
}

void IconCache::Lay(ImDrawList& draw, const Entry& entry, const Engine::Rect& rect) const {
    const float x = std::floor(rect.x) + static_cast<float>(entry.offsetX);
    const float y = std::floor(rect.y) + static_cast<float>(entry.offsetY);
    const float w = static_cast<float>(entry.width);
    const float h = static_cast<float>(entry.height);
    // The texture's rows run up from the bottom; the pictures were drawn with window rows down.
    const float u0 = static_cast<float>(entry.slotX) / Side;
    const float u1 = static_cast<float>(entry.slotX + entry.width) / Side;
    // With Side 1024, a picture at slotY 0 and 40 texels high runs from v 1 down to about 0.961.
    const float v0 = 1 - static_cast<float>(entry.slotY) / Side;
    const float v1 = 1 - static_cast<float>(entry.slotY + entry.height) / Side;
    draw.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(_texture)), ImVec2(x, y),
                  ImVec2(x + w, y + h), ImVec2(u0, v0), ImVec2(u1, v1));
}

// Places a picture on the current shelf, or on a new one when the row is too short: at _shelfX
// 1000 a width of 30 passes 1024 and starts a row. Failure sets _full, which stops Paint from
// keeping more until BeginFrame resets the shelves. The entry itself is counted by Keep.
bool IconCache::Allocate(int width, int height, int& x, int& y) {
    if (_shelfX + width > Side) {
        _shelfX = 0;
        _shelfY += _shelfHeight + Gap;
        _shelfHeight = 0;
    }
    if (_shelfY + height > Side || _entryCount >= MaxEntries) {
        _full = true;
        return false;
    }
    x = _shelfX;
    y = _shelfY;
    _shelfX += width + Gap;
    _shelfHeight = std::max(_shelfHeight, height);
    return true;
}

bool IconCache::Keep(std::string_view name, const IconPainter::Frame& frame) {
    // Painted where the frame asks, then moved by whole pixels into its place in the texture, so it
    // keeps its place within a pixel.
    ImDrawList& list = *_list;
    const int firstVertex = list.VtxBuffer.Size;
    IconPainter::Frame into = frame;
    into.draw = &list;
    IconPainter::Paint(name, into);
    if (list.VtxBuffer.Size == firstVertex) {
        return false;
    }
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = firstVertex; i < list.VtxBuffer.Size; ++i) {
        const ImVec2 p = list.VtxBuffer[i].pos;
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    const float baseX = std::floor(frame.rect.x);
    const float baseY = std::floor(frame.rect.y);
    // At least one empty texel is left on each side. Shapes from x 99.6 to 130.2 give left 98 and
    // width 34.
    const int left = static_cast<int>(std::floor(minX)) - 1;
    const int top = static_cast<int>(std::floor(minY)) - 1;
    const int width = static_cast<int>(std::ceil(maxX)) + 1 - left;
    const int height = static_cast<int>(std::ceil(maxY)) + 1 - top;
    int slotX = 0;
    int slotY = 0;
    // The size test comes first so that an oversized picture neither takes a slot nor marks the
    // texture full.
    if (width > MaxPicture || height > MaxPicture || !Allocate(width, height, slotX, slotY)) {
        // Not kept: its shapes move off the texture, where nothing of them is drawn.
        for (int i = firstVertex; i < list.VtxBuffer.Size; ++i) {
            list.VtxBuffer[i].pos.x += 4 * Side;
        }
        return false;
    }
    const float dx = static_cast<float>(slotX - left);
    const float dy = static_cast<float>(slotY - top);
    for (int i = firstVertex; i < list.VtxBuffer.Size; ++i) {
        list.VtxBuffer[i].pos.x += dx;
        list.VtxBuffer[i].pos.y += dy;
    }
    Entry& entry = _entries[static_cast<size_t>(_entryCount++)];
    entry.key.Set(name, frame);
    entry.slotX = slotX;
    entry.slotY = slotY;
    // Measured from the rectangle's floored corner: with rect.x 100.25 and left 98 it is -2, so at
    // x 300.25 the picture is laid from 298.
    entry.offsetX = left - static_cast<int>(baseX);
    entry.offsetY = top - static_cast<int>(baseY);
    entry.width = width;
    entry.height = height;
    Lay(*frame.draw, entry, frame.rect);
    _pending = true;
    ++_kept;
    return true;
}

bool IconCache::Paint(std::string_view name, const IconPainter::Frame& frame) {
    // These go straight to the painter, whose result also tells the caller of an unknown name.
    if (!_ready || frame.worldSpace || !IconPainter::IsIcon(name) || frame.alpha <= 0 ||
        frame.rect.width <= 0 || frame.rect.height <= 0) {
        return IconPainter::Paint(name, frame);
    }
    for (int i = 0; i < _entryCount; ++i) {
        const Entry& entry = _entries[static_cast<size_t>(i)];
        if (entry.key.Matches(name, frame)) {
            Lay(*frame.draw, entry, frame.rect);
            ++_reused;
            return true;
        }
    }
    const bool askedBefore = std::any_of(_asked[0].begin(), _asked[0].begin() + _askedCount[0],
                                         [&](const Key& key) { return key.Matches(name, frame); });
    // Keep paints into the private list and queues its quad only on success, so painting below
    // after a failure does not draw the picture twice.
    if (askedBefore && !_full && Keep(name, frame)) {
        return true;
    }
    // A new request is only noted. One made twice in a frame is noted twice without harm: next
    // frame the first call can store it and the second then finds the entry.
    if (!askedBefore) {
        std::vector<Key>& asked = _asked[1];
        int& count = _askedCount[1];
        if (count == static_cast<int>(asked.size())) {
            asked.emplace_back();
        }
        asked[static_cast<size_t>(count++)].Set(name, frame);
    }
    return IconPainter::Paint(name, frame);
}

void IconCache::EndFrame(DrawListRenderer& drawer) {
    if (!_ready || (!_pending && !_clear)) {
        return;
    }
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    // Clearing must come before the new pictures, whose slots may overlap old ones. The scissor
    // test is off because it would limit glClear.
    if (_clear) {
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, Side, Side);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
        _clear = false;
    }
    if (_pending) {
        ImDrawList* lists[] = {_list.get()};
        // The private list is wrapped as draw data whose display is the texture itself at scale 1,
        // so one unit is one texel. Without a clear, earlier pictures stay, as new ones go into
        // free slots.
        ImDrawData data;
        data.Valid = true;
        data.CmdLists = lists;
        data.CmdListsCount = 1;
        data.TotalVtxCount = _list->VtxBuffer.Size;
        data.TotalIdxCount = _list->IdxBuffer.Size;
        data.DisplayPos = ImVec2(0, 0);
        data.DisplaySize = ImVec2(Side, Side);
        data.FramebufferScale = ImVec2(1, 1);
        drawer.Render(data);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

} // namespace App
