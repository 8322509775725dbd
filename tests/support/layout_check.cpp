#include "support/layout_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/object/game_object.h"
#include "platform/object/world.h"
#include "platform/render/particle_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_metrics.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/text_metrics.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_tree.h"

namespace {
// Where a drawing stands in the frame's order: canvas layer, then order inside it (as the canvas and
// the particles hand them to the draw list).
struct DrawKey {
    int layer = 0;
    long long order = 0;
    bool operator<(const DrawKey& o) const { return layer != o.layer ? layer < o.layer : order < o.order; }
};

struct Drawn {
    Graphic* graphic;
    DrawKey key;
    Rect rect;       // canvas units
    bool masked;     // inside a mask (a scroll view's viewport)
    Rect viewport;   // the mask's rectangle when masked
    Canvas* canvas;  // the root canvas drawing it (nullptr for a loose graphic)
};

struct ShownText {
    Text* text;
    DrawKey key;
    Rect ink, box;
};

GameObject* ParentOf(const GameObject* g) {
    Transform* p = g->transform().parent();
    return p ? p->gameObject() : nullptr;
}

bool IsAncestor(const GameObject* a, const GameObject* of) {
    for (const GameObject* g = ParentOf(of); g; g = ParentOf(g))
        if (g == a) return true;
    return false;
}

bool Related(const GameObject* a, const GameObject* b) { return a == b || IsAncestor(a, b) || IsAncestor(b, a); }

std::string PathOf(const GameObject* g) {
    std::string path = g->name();
    int depth = 0;
    for (const GameObject* p = ParentOf(g); p && depth < 3; p = ParentOf(p), ++depth) path = p->name() + "/" + path;
    return path;
}

std::string Quoted(Text* t) {
    std::string s = t->plainText();
    for (char& c : s)
        if (c == '\n') c = ' ';
    if (s.size() > 40) s = s.substr(0, 37) + "...";
    return "text \"" + s + "\" (" + PathOf(t->gameObject()) + ")";
}

std::string Named(const GameObject* g) { return "button " + PathOf(g); }

std::string Fmt(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.0f", v);
    return b;
}

Rect Bounds(const std::array<Vector2, 4>& c) {
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

// `local` (the rectangle's own space) in canvas units.
Rect ToCanvas(const Transform& t, const Rect& local) {
    auto at = [&](float x, float y) {
        const Vector3 p = t.TransformPoint({x, y, 0});
        return Vector2{p.x, p.y};
    };
    return Bounds({at(local.x, local.y), at(local.x, local.y + local.height), at(local.x + local.width, local.y),
                   at(local.x + local.width, local.y + local.height)});
}

Rect Intersection(const Rect& a, const Rect& b) {
    const Vector2 lo{std::max(a.x, b.x), std::max(a.y, b.y)};
    const Vector2 hi{std::min(a.x + a.width, b.x + b.width), std::min(a.y + a.height, b.y + b.height)};
    if (hi.x <= lo.x || hi.y <= lo.y) return {};
    return Rect::MinMax(lo, hi);
}

bool Inside(const Rect& inner, const Rect& outer, float slack) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.width <= outer.x + outer.width + slack &&
           inner.y + inner.height <= outer.y + outer.height + slack;
}

// How far `inner` passes `outer`, worst side first ("" when it does not).
std::string Passes(const Rect& inner, const Rect& outer, float slack) {
    struct Side {
        const char* name;
        float by;
    } sides[4] = {{"left", outer.x - inner.x},
                  {"right", inner.x + inner.width - (outer.x + outer.width)},
                  {"bottom", outer.y - inner.y},
                  {"top", inner.y + inner.height - (outer.y + outer.height)}};
    const Side* worst = nullptr;
    for (const Side& s : sides)
        if (s.by > slack && (!worst || s.by > worst->by)) worst = &s;
    return worst ? std::string(worst->name) + " by " + Fmt(worst->by) : "";
}

bool CoversScreen(const Rect& r, const Rect& screen) { return Inside(screen, r, 1); }

std::vector<Drawn> DrawnWidgets(const Rect& screen) {
    std::vector<Drawn> out;
    UiTree::Frame frame = UiTree::Collect();
    for (const UiTree::Layer& layer : frame.layers) {
        int index = 0;
        for (const UiTree::Entry& e : layer.entries) {
            Graphic* g = e.graphic;
            ++index;
            if (!g->IsDrawn()) continue;
            const Rect r = g->rectTransform()->canvasRect();
            if (e.mask >= 0 && !frame.masks.Overlaps(e.mask, r)) continue;
            if (!Intersection(r, screen).width && !(r.width == 0 && r.height == 0)) continue;
            DrawKey key;
            if (layer.canvas) {
                key.layer = layer.canvas->sortingOrder;
                key.order = static_cast<long long>(layer.rank) * 100000 + index;
            } else {
                key.order = g->sortingOrder;
            }
            Rect viewport = screen;
            if (e.mask >= 0) viewport = frame.masks.nodes[static_cast<size_t>(e.mask)].rect->canvasRect();
            out.push_back({g, key, r, e.mask >= 0, viewport, layer.canvas});
        }
    }
    return out;
}

// Whether a picture fills its rectangle: plain fills and the panel, card, key and street drawings
// do; other drawings (icons, a sunburst) may be see-through between their strokes.
bool Fills(const Image& image) {
    const std::string& s = image.sprite;
    for (const char* kind : {"panel", "shop_card", "button", "street_", "rounded", "white"})
        if (s.rfind(kind, 0) == 0) return true;
    return s.empty();
}

// An opaque picture drawn between `below` and `above` that covers all of `area`.
const Drawn* CoverBetween(const std::vector<Drawn>& drawn, DrawKey below, DrawKey above, const Rect& area,
                          const GameObject* except) {
    for (const Drawn& d : drawn) {
        if (!(below < d.key) || !(d.key < above)) continue;
        const auto* image = dynamic_cast<const Image*>(d.graphic);
        if (!image || !Fills(*image) || d.graphic->drawnColor().a < 0.95f) continue;
        if (except && Related(d.graphic->gameObject(), except)) continue;
        if (Inside(area, d.rect, 0)) return &d;
    }
    return nullptr;
}

GameObject* TapHandler(GameObject* g) {
    for (; g; g = ParentOf(g))
        for (auto& c : g->components())
            if (dynamic_cast<PointerListener*>(c.get()) && c->isActiveAndEnabled()) return g;
    return nullptr;
}
}  // namespace

std::vector<std::string> LayoutCheck::Faults(const Rules& rules) {
    std::vector<std::string> faults;
    const Vector2 size = CanvasMetrics::Size();
    const Rect screen{0, 0, size.x, size.y};
    const float slack = rules.slack;
    const std::vector<Drawn> drawn = DrawnWidgets(screen);
    const DrawKey top{1 << 30, 0};

    // Texts: their letters against their box, the screen and the readable size.
    std::vector<ShownText> texts;
    for (const Drawn& d : drawn) {
        auto* t = dynamic_cast<Text*>(d.graphic);
        if (!t || t->drawnColor().a < 0.05f) continue;
        const TextLayout& l = t->layout();
        const Rect localInk = l.Ink();
        if (localInk.width <= 0) continue;
        const Rect ink = ToCanvas(t->transform(), localInk);
        const float scale = std::fabs(t->transform().lossyScale().y);
        const float cap = l.size * scale * TextMetrics::CapHeight * (720.0f / CanvasMetrics::ReferenceHeight);
        if (cap < 1) continue;  // grown from nothing or shrunk away: nothing of it is seen
        // Letters under an opaque picture drawn above them are not seen.
        if (CoverBetween(drawn, d.key, top, ink, t->gameObject())) continue;
        // A scroll view's content partly out of its viewport is scrolled there, not misplaced (a row
        // of cards runs on past the screen's edge); the viewport itself must stay on the screen.
        const bool scrolledOut = d.masked && !Inside(ink, d.viewport, slack);
        if (scrolledOut) {
            const std::string off = Passes(d.viewport, screen, slack);
            if (!off.empty())
                faults.push_back("off screen: the viewport of " + Quoted(t) + " passes the screen's " + off);
        } else {
            texts.push_back({t, d.key, ink, d.rect});
            const std::string off = Passes(ink, screen, slack);
            if (!off.empty()) faults.push_back("off screen: " + Quoted(t) + " passes the screen's " + off);
        }
        const std::string box = Passes(ink, d.rect, slack);
        if (!box.empty()) faults.push_back("spills: " + Quoted(t) + " passes its box " + box);
        if (cap < rules.minCapPixels - 0.05f) {
            char b[64];
            std::snprintf(b, sizeof b, " is %.1f px high at 720p", cap);
            faults.push_back("small: " + Quoted(t) + b);
        }
    }
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const ShownText &a = texts[i], &b = texts[j];
            if (Related(a.text->gameObject(), b.text->gameObject())) continue;
            const Rect both = Intersection(a.ink, b.ink);
            if (both.width <= slack || both.height <= slack) continue;
            const ShownText& lower = a.key < b.key ? a : b;
            const ShownText& upper = a.key < b.key ? b : a;
            if (CoverBetween(drawn, lower.key, upper.key, both, nullptr)) continue;
            faults.push_back("overlap: " + Quoted(upper.text) + " over " + Quoted(lower.text));
        }

    // The topmost layer over the whole screen (a dialog's backdrop): what is drawn under it belongs
    // to the screen behind the dialog. The topmost that also takes taps makes the buttons under it
    // inert.
    const Drawn* layer = nullptr;
    const Drawn* modal = nullptr;
    for (const Drawn& d : drawn) {
        if (!CoversScreen(d.rect, screen) || dynamic_cast<Text*>(d.graphic)) continue;
        if (d.graphic->drawnColor().a > 0.01f && (!layer || layer->key < d.key)) layer = &d;
        if (d.graphic->raycastTarget && (!modal || modal->key < d.key)) modal = &d;
    }
    // A backdrop drawn over nothing of its canvas but other full-screen pictures (a street under a
    // shade) is the screen's own background, not a dialog's: every widget of the canvas belongs
    // with it.
    const Drawn* backdrop = modal;
    if (backdrop) {
        for (const Drawn& d : drawn) {
            if (d.canvas == backdrop->canvas && d.key < backdrop->key && !CoversScreen(d.rect, screen)) break;
            if (&d == backdrop) {
                backdrop = nullptr;
                break;
            }
        }
    }
    // Pictures over letters: a text a picture is drawn over (not its own, nor one holding it).
    for (const ShownText& t : texts) {
        if (layer && t.key < layer->key) continue;
        for (const Drawn& d : drawn) {
            if (!(t.key < d.key) || dynamic_cast<Text*>(d.graphic) || d.graphic->drawnColor().a < 0.05f) continue;
            if (CoversScreen(d.rect, screen) || Related(d.graphic->gameObject(), t.text->gameObject())) continue;
            const Rect both = Intersection(t.ink, d.rect);
            if (both.width <= slack || both.height <= slack) continue;
            faults.push_back("covered: " + Quoted(t.text) + " is under picture " + PathOf(d.graphic->gameObject()));
        }
    }

    // Buttons: what a tap at the centre reaches, and the ones that take taps against each other.
    struct Live {
        GameObject* object;
        Rect rect;
    };
    std::vector<Live> live;
    for (Selectable* s : FindObjectsOfType<Selectable>()) {
        if (!s->IsInteractable()) continue;
        GameObject* go = s->gameObject();
        auto* rt = go->GetComponent<RectTransform>();
        if (!rt) continue;
        const Rect r = rt->canvasRect();
        const Vector2 c = r.center();
        if (!screen.Contains(c)) continue;
        Graphic* own = nullptr;
        for (const Drawn& d : drawn)
            if (d.graphic->gameObject() == go || IsAncestor(go, d.graphic->gameObject())) own = d.graphic;
        if (!own) continue;  // nothing of it is drawn (a hidden page, an empty slot)
        DrawKey ownKey;
        for (const Drawn& d : drawn)
            if (d.graphic == own) ownKey = d.key;
        if (modal && ownKey < modal->key) continue;  // behind a dialog, inert by design
        Graphic* hit = UiSystem::Raycast(CanvasMetrics::ToScreen(c));
        GameObject* taker = hit ? TapHandler(hit->gameObject()) : nullptr;
        if (taker == go) {
            live.push_back({go, r});
            continue;
        }
        if (hit && CoversScreen(hit->rectTransform()->canvasRect(), screen)) continue;  // under a modal layer
        faults.push_back("covered: " + Named(go) + " is under " +
                         (hit ? PathOf(hit->gameObject()) : std::string("nothing that takes its tap")));
    }
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j) {
            if (Related(live[i].object, live[j].object)) continue;
            const Rect both = Intersection(live[i].rect, live[j].rect);
            if (both.width <= slack || both.height <= slack) continue;
            faults.push_back("overlap: " + Named(live[i].object) + " and " + Named(live[j].object));
        }
    if (backdrop) {
        // The dialog a backdrop is for: its parent, or, for a backdrop laid straight on a canvas,
        // the widget after it (the pop-up drawn on it).
        const GameObject* dialog = ParentOf(backdrop->graphic->gameObject());
        if (dialog && dialog->GetComponent<Canvas>()) {
            const Transform& bt = backdrop->graphic->gameObject()->transform();
            const int next = bt.GetSiblingIndex() + 1;
            dialog =
                next < dialog->transform().childCount() ? dialog->transform().GetChild(next)->gameObject() : nullptr;
        }
        for (const Live& l : live)
            if ((!dialog || !IsAncestor(dialog, l.object)) && !IsAncestor(backdrop->graphic->gameObject(), l.object))
                faults.push_back("above a modal layer: " + Named(l.object) + " stays live over " +
                                 PathOf(backdrop->graphic->gameObject()));
    }

    // Particles on a canvas over what is drawn before them.
    for (ParticleSystem* ps : FindObjectsOfType<ParticleSystem>()) {
        if (ps->drawSpace != DrawSpace::Canvas || ps->particles().empty()) continue;
        const DrawKey key{ps->sortingLayer, ps->sortingOrder};
        const Vector3 origin = ps->transform().position();
        std::vector<Rect> squares;
        for (const ParticleSystem::Particle& p : ps->particles()) {
            const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            if (Color::Lerp(ps->startColor, ps->endColor, t).a < 0.05f) continue;
            const float side = ps->startSize + (ps->endSize - ps->startSize) * t;
            const Vector2 at = ps->worldSpace ? p.position : Vector2{origin.x + p.position.x, origin.y + p.position.y};
            squares.push_back({at.x - side / 2, at.y - side / 2, side, side});
        }
        auto hits = [&](const Rect& r) {
            for (const Rect& s : squares)
                if (Intersection(s, r).width > 0) return true;
            return false;
        };
        const std::string who = "particles " + PathOf(ps->gameObject());
        for (const ShownText& t : texts)
            if (t.key < key && hits(t.ink)) faults.push_back("covered: " + Quoted(t.text) + " is under " + who);
        for (const Drawn& d : drawn)
            if (d.key < key && dynamic_cast<Selectable*>(d.graphic->gameObject()->GetComponent<Selectable>()) &&
                d.graphic->gameObject()->GetComponent<Selectable>()->IsInteractable() && hits(d.rect))
                faults.push_back("covered: " + Named(d.graphic->gameObject()) + " is under " + who);
    }
    return faults;
}

std::string LayoutCheck::Describe(const std::vector<std::string>& faults) {
    std::string out;
    for (const std::string& f : faults) out += "  " + f + "\n";
    return out;
}
