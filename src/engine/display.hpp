#pragma once
// The display tree. A parent owns its children; game code keeps raw pointers.
// removeSelf() detaches at once and frees at the end of the frame, so a callback of the
// removed object may still run to its end safely.
#include "engine/affine.hpp"
#include "engine/font.hpp"
#include "engine/sheet.hpp"
#include "engine/texture.hpp"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace bolimo::engine {

class Group;
class DisplayObject;

// Shared by an object and the weak references to it; `obj` is cleared when the object is
// removed from the tree or freed, whichever comes first.
struct Lifeline {
    DisplayObject* obj = nullptr;
};

struct TouchEvent {
    enum class Phase { Began, Moved, Ended, Cancelled };
    Phase phase = Phase::Began;
    int id = 0;          // finger; the mouse is finger 0
    double x = 0, y = 0; // logical screen units
    double xStart = 0, yStart = 0;
    DisplayObject* target = nullptr;
};
using TouchFn = std::function<bool(const TouchEvent&)>;

enum class RefPoint {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Center,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

struct DrawStats {
    int copies = 0, rotated = 0, geometry = 0, rects = 0, culled = 0;
};

// What a draw pass needs: the target renderer, its texture slot and the current clip.
struct DrawContext {
    SDL_Renderer* renderer = nullptr;
    // The pixels a software renderer draws into, where translucent pictures are blended by
    // hand; nullptr leaves all drawing to the renderer.
    SDL_Surface* target = nullptr;
    int slot = 0;
    RectF viewport; // pixels
    RectF clip;     // current clip, pixels
    DrawStats stats;
};

class DisplayObject {
  public:
    DisplayObject();
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    double x = 0, y = 0;
    double xScale = 1, yScale = 1;
    double rotation = 0; // degrees, clockwise
    double alpha = 1;
    bool isVisible = true;
    // Reference point as a fraction of the content box; groups ignore it (origin is theirs).
    double anchorX = 0.5, anchorY = 0.5;
    std::string tag; // for logs and tests

    void setReferencePoint(RefPoint p);
    void setScale(double s) { xScale = yScale = s; }

    uint64_t id() const { return id_; }
    Group* parent() const { return parent_; }
    bool isRemoved() const { return removed_; }
    // Detach now, free at the end of the frame. Timers and tweens bound to it (or to any
    // descendant) die at once.
    void removeSelf();
    void toFront();
    void toBack();

    virtual double contentWidth() const { return 0; }
    virtual double contentHeight() const { return 0; }
    double width() const { return contentWidth(); }
    double height() const { return contentHeight(); }

    Affine localTransform() const;
    Affine worldTransform() const; // up to the stage (logical units)
    Point localToContent(Point world) const;

    void setTouchListener(TouchFn fn) { touch_ = std::move(fn); }
    bool hasTouchListener() const { return static_cast<bool>(touch_); }
    bool dispatchTouch(const TouchEvent& e) { return touch_ ? touch_(e) : false; }

    // Whether a point in this object's own space (before anchor offset) lies on its content.
    virtual bool containsLocal(Point p) const;
    virtual void draw(DrawContext& ctx, const Affine& world, double alpha) const = 0;

    // Marks that listeners, timers or tweens are bound to this object (the runtime cancels
    // them when it is removed or freed).
    void markBound() { hasBound_ = true; }
    bool hasBound() const { return hasBound_; }

    // What weak references to this object share (made on first use).
    const std::shared_ptr<Lifeline>& lifeline();

    // The group behind this object, or nullptr: a type tag cheaper than a cast.
    virtual Group* asGroup() { return nullptr; }
    virtual const Group* asGroup() const { return nullptr; }

    // The game object this display object is part of, set by the game layer that made it so
    // that finding it among a group's children needs no type check. The engine never reads it.
    void* gameObject = nullptr;

  protected:
    friend class Group;
    double contentLeft() const { return -anchorX * contentWidth(); }
    double contentTop() const { return -anchorY * contentHeight(); }
    void markRemoved();

    Group* parent_ = nullptr;
    bool removed_ = false;
    uint64_t id_ = 0;
    TouchFn touch_;
    bool hasBound_ = false;
    std::shared_ptr<Lifeline> lifeline_;
};

// A reference to a display object that knows when the object is gone: once it is removed
// from the tree or freed, get() is null and -> or * throw instead of touching it.
template <class T> class WeakRef {
  public:
    WeakRef() = default;
    WeakRef(T* obj) : life_(obj ? obj->lifeline() : nullptr), ptr_(obj) {} // NOLINT: implicit on purpose
    T* get() const { return life_ && life_->obj ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return &**this; }
    T& operator*() const {
        T* p = get();
        if (!p) throw std::logic_error("WeakRef: the object is gone");
        return *p;
    }
    // Whether it refers to `obj` and `obj` is still there.
    bool is(const T* obj) const { return obj && get() == obj; }
    void reset() { *this = WeakRef(); }
    // Empty, or its object gone.
    friend bool operator==(const WeakRef& r, std::nullptr_t) { return r.get() == nullptr; }

  private:
    std::shared_ptr<Lifeline> life_;
    T* ptr_ = nullptr;
};

class Group : public DisplayObject {
  public:
    Group() { anchorX = anchorY = 0; }
    ~Group() override;

    template <class T, class... A> T* add(A&&... args) {
        auto p = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = p.get();
        insert(std::move(p));
        return raw;
    }
    // index is 0-based from the bottom; -1 (or past the end) puts it on top.
    DisplayObject* insert(std::unique_ptr<DisplayObject> obj, int index = -1);
    // Moves an object that lives elsewhere in the tree into this group.
    void adopt(DisplayObject* obj, int index = -1);

    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObject* child(int i) const { return children_[static_cast<size_t>(i)].get(); }
    int indexOf(const DisplayObject* obj) const;
    // Puts the children in order of increasing key from back to front; equal keys keep
    // their order. Each key is read once. Children already in order cost one pass, and a
    // few out of place (new ones on top) are inserted where they belong.
    using SortKey = double (*)(const DisplayObject*);
    void sortChildren(SortKey key);

    void setClip(double cx, double cy, double cw, double ch) { clip_ = RectF{cx, cy, cw, ch}; }
    void clearClip() { clip_.reset(); }
    const std::optional<RectF>& clip() const { return clip_; }

    Group* asGroup() override { return this; }
    const Group* asGroup() const override { return this; }
    bool containsLocal(Point p) const override; // any visible child under the point
    void draw(DrawContext& ctx, const Affine& world, double alpha) const override;
    // Removes (see removeSelf) every child.
    void removeChildren();
    // Frees every child now, top to bottom, as the group's end does: for a derived group whose
    // children lean on its own members, which end before the group's base does.
    void freeChildren();

  private:
    friend class DisplayObject;
    std::unique_ptr<DisplayObject> detach(DisplayObject* obj);
    std::vector<std::unique_ptr<DisplayObject>> children_;
    std::optional<RectF> clip_;
};

class Image : public DisplayObject {
  public:
    // Natural size of the picture.
    explicit Image(const std::string& path);
    // Shown at the given content size (the picture is scaled to fit it).
    Image(const std::string& path, double w, double h);
    explicit Image(std::shared_ptr<Texture> tex);

    double contentWidth() const override { return w_; }
    double contentHeight() const override { return h_; }
    void setContentSize(double w, double h) { w_ = w, h_ = h; }
    const std::shared_ptr<Texture>& texture() const { return tex_; }
    Color tint{255, 255, 255, 255};
    void draw(DrawContext& ctx, const Affine& world, double alpha) const override;

  private:
    std::shared_ptr<Texture> tex_;
    double w_ = 0, h_ = 0;
};

class Rect : public DisplayObject {
  public:
    Rect(double w, double h, Color fill = {255, 255, 255, 255});
    double contentWidth() const override { return w_; }
    double contentHeight() const override { return h_; }
    void setSize(double w, double h) { w_ = w, h_ = h; }
    Color fill;
    Color stroke{0, 0, 0, 0};
    double strokeWidth = 0;
    void draw(DrawContext& ctx, const Affine& world, double alpha) const override;

  private:
    double w_, h_;
};

class Text : public DisplayObject {
  public:
    Text(std::string text, std::string font, double size);
    void setText(const std::string& t);
    const std::string& text() const { return text_; }
    // Another font or size (the language changed); rendered again when next drawn.
    void setFont(const std::string& font, double size);
    void setColor(Color c);
    Color color() const { return color_; }
    double size() const { return size_; }
    const std::string& font() const { return font_; }
    // A black edge this many units wide around the letters (0: none), so the text reads
    // over any background.
    void setOutline(double units);
    double outline() const { return outline_; }
    double contentWidth() const override;
    double contentHeight() const override;
    // Letters are rendered at the size they are shown (the font size times the scale down
    // the tree, in steps of about a fifth), never stretched from a smaller picture; numbers
    // draw from a shared strip of their characters, so a changing counter uploads nothing.
    void draw(DrawContext& ctx, const Affine& world, double alpha) const override;
    // The pixel size a font of `size` is rendered at when shown at `scale`.
    static int renderSize(double size, double scale);
    // Shown at more than `k` times its own scale now, the text stretches the picture
    // rendered at k times instead of rendering a larger one (0: no limit). A message that
    // swells far past the screen while it fades then needs a few small pictures, made ahead.
    void limitRenderScale(double k) { limit_ = k > 0 ? k * std::sqrt(std::fabs(xScale * yScale)) : 0; }

  private:
    void measure() const;
    std::string text_, font_;
    double size_;
    double outline_ = 0;
    double limit_ = 0; // largest own scale rendered at (0: none)
    Color color_{255, 255, 255, 255};
    mutable bool measured_ = false;
    mutable int mw_ = 0, mh_ = 0;
    mutable int texPx_ = 0; // size tex_ was rendered at (0: none yet)
    mutable std::shared_ptr<Texture> tex_;
};

class Sprite : public DisplayObject {
  public:
    // Shows frames 1..count of the sheet (count 0: all of them).
    Sprite(std::shared_ptr<SpriteSheet> sheet, int count = 0);
    void setFrame(int k);
    int frame() const { return frame_; }
    int numFrames() const { return count_; }
    const std::shared_ptr<SpriteSheet>& sheet() const { return sheet_; }
    double contentWidth() const override;
    double contentHeight() const override;
    Color tint{255, 255, 255, 255};
    void draw(DrawContext& ctx, const Affine& world, double alpha) const override;

  private:
    std::shared_ptr<SpriteSheet> sheet_;
    int count_ = 1;
    int frame_ = 1;
};

// Renders and uploads, ahead of time, the pictures a text will be drawn from while it is
// shown between minScale and maxScale (a swelling message): the first time it shows then
// costs nothing. Kept by the active picture set. Does nothing without a window.
void prepareText(const std::string& font, double size, const std::string& text, double outline,
                 double minScale, double maxScale);

// Pixels per stage unit of the window's last drawn picture (0 before the first); the runtime
// sets it as it draws, so texts prepared ahead match the sizes they are drawn at.
void setWindowScale(double pixelsPerUnit);

// Draws one textured quad (src rect of tex, content rect in local units) by the cheapest exact path.
void drawQuad(DrawContext& ctx, Texture& tex, const RectF& src, const Affine& world, const RectF& local,
              double alpha, Color tint);
void fillQuad(DrawContext& ctx, const Affine& world, const RectF& local, Color c, double alpha);

// Clears the renderer and draws the tree under `root`, scaled from logical units to pixels.
// `target`: the surface a software renderer made with SDL_CreateSoftwareRenderer draws into
// (a window's software renderer is found by itself).
DrawStats drawTree(SDL_Renderer* r, int slot, const Group& root, double sx, double sy,
                   SDL_Surface* target = nullptr);

// Called for every object (and descendant) as it is removed; the runtime cancels its handles.
void setRemovalHook(std::function<void(DisplayObject&)> hook);
// Frees the objects removed since the last call (the runtime calls it at the end of a frame).
void freeRemoved();
size_t pendingRemoved();

} // namespace bolimo::engine
