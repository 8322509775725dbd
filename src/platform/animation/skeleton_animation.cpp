#include "platform/animation/skeleton_animation.h"

#include <algorithm>
#include <cmath>

#include "platform/base/log.h"
#include "platform/object/transform.h"
#include "platform/object/world.h"
#include "platform/render/placed_points.h"
#include "platform/time/time.h"

namespace {

// Runs after routines and before LateUpdate, so LateUpdate hooks (shadows, trails) see this
// frame's pose, and events raised by the animations land in the same frame as their cause.

std::vector<SkeletonAnimation*>& Live() {
    static std::vector<SkeletonAnimation*> live;
    return live;
}

void TickSkeletons() {
    // Objects are only deleted at the end of the frame, so the list can only grow while it is
    // walked (a handler making a character); those made now start next frame.
    auto& live = Live();
    const size_t count = live.size();
    for (size_t i = 0; i < count && i < live.size(); ++i) {
        if (i + 8 < live.size()) live[i + 8]->ReadAhead(0);
        if (i + 4 < live.size()) live[i + 4]->ReadAhead(1);
        SkeletonAnimation* s = live[i];
        if (!s->isActiveAndEnabled()) continue;
        s->UpdateAnimation(s->useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
}

void EnsureSystem() {
    static bool added = false;
    if (added) return;
    added = true;
    World::Get().InstallSystem(FrameSystem::Skeletons, &TickSkeletons);
}

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color Darken(Color c, float amount) {
    float k = 1 - Mathf::Clamp01(amount);
    return {c.r * k, c.g * k, c.b * k, c.a};
}
Color Lighten(Color c, float amount) {
    return {c.r + (1 - c.r) * amount, c.g + (1 - c.g) * amount, c.b + (1 - c.b) * amount, c.a};
}

// Outline points in a bone's frame, placed into a polygon of the list.
[[gnu::always_inline]] inline void Place(DrawList& list, Color color, const Affine2& m,
                                         const std::vector<Vector2>& pts) {
    PlacedPoints::Place(m, pts.data(), pts.size(), list.PolygonPoints(color, pts.size()));
}

}  // namespace

SkeletonAnimation::~SkeletonAnimation() {
    auto& live = Live();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void SkeletonAnimation::Awake() {
    EnsureBuilt();
    EnsureSystem();
    if (!registered_) {
        Live().push_back(this);
        registered_ = true;
    }
}

void SkeletonAnimation::Build() {
    // Without a name yet (AddComponent outside a build runs Awake before fields are set) there is
    // nothing to build; the first use after the name is set builds it.
    if (skeletonDataName.empty()) return;
    built_ = true;
    builtName_ = skeletonDataName;
    skeleton_.reset();
    state_.reset();
    const SkeletonData* data = SkeletonData::Load(skeletonDataName);
    if (!data) return;  // the loader has logged why
    skeleton_ = std::make_unique<Skeleton>(*data);
    state_ = std::make_unique<::AnimationState>(*data);
    if (!initialSkinName.empty() && initialSkinName != "default") skeleton_->SetSkin(initialSkinName);
    if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, startingLoop);
    state_->Apply(*skeleton_);
    pose_.Drop();
    looks_.clear();
    lastBoneName_.clear();
    lastBone_ = -1;
    followedFresh_ = false;
}

Skeleton* SkeletonAnimation::skeleton() {
    EnsureBuilt();
    // Whoever holds the skeleton may read or change any of it: it gets the whole pose first.
    if (skeleton_) pose_.PoseAll(*skeleton_);
    slotsAtSetup_ = false;   // its slots may be changed by hand
    followedFresh_ = false;  // and its bones
    return skeleton_.get();
}

AnimationState* SkeletonAnimation::state() {
    EnsureBuilt();
    return state_.get();
}

bool SkeletonAnimation::valid() {
    EnsureBuilt();
    return skeleton_ != nullptr;
}

bool SkeletonAnimation::SetSkin(const std::string& skinName) {
    Skeleton* s = skeleton();
    if (!s || !s->SetSkin(skinName)) return false;
    initialSkinName = skinName;
    return true;
}

bool SkeletonAnimation::SetAttachment(const std::string& slotName, const std::string& attachmentName) {
    Skeleton* s = skeleton();
    if (!s || !s->SetAttachment(slotName, attachmentName)) return false;
    if (state_) state_->Apply(*s);
    return true;
}

Bone* SkeletonAnimation::FindBone(const std::string& boneName) {
    EnsureBuilt();
    if (!skeleton_) return nullptr;
    // Followers ask for the same bone every frame.
    if (lastBone_ < 0 || !SameText(boneName, lastBoneName_)) {
        const int i = skeleton_->data().FindBone(boneName);
        if (i < 0) return nullptr;
        lastBone_ = i;
        lastBoneName_ = boneName;
        followedFresh_ = false;  // kept for the bone found before
    }
    pose_.PoseBone(*skeleton_, lastBone_);
    return &skeleton_->bones()[static_cast<size_t>(lastBone_)];
}

Affine2 SkeletonAnimation::SkeletonToWorld() const { return SkeletonToWorldAt(transform().position()); }

Affine2 SkeletonAnimation::SkeletonToWorldAt(Vector3 p) const {
    const Transform& t = transform();
    // The lossy scale, the facing and the turn in one walk up the parents, each worked out in the
    // order its own walk would take.
    Vector3 s = t.localScale();
    // A half turn about the vertical axis mirrors a flat character; cos() keeps a tweened turn smooth.
    float facing = 1;
    float turn = t.localEulerAngles().z;
    if (const float y = t.localEulerAngles().y; y != 0) facing *= std::cos(y * Mathf::Deg2Rad);  // cos 0 is 1
    for (const Transform* q = t.parent(); q; q = q->parent()) {
        const Vector3 e = q->localEulerAngles();
        s = Vector3::Scale(s, q->localScale());
        if (e.y != 0) facing *= std::cos(e.y * Mathf::Deg2Rad);
        turn += e.z;
    }
    const Vector2 scale{s.x * facing * unitsPerSkeletonUnit, s.y * unitsPerSkeletonUnit};
    // Characters stand upright: cos +0 is 1 and sin +0 is +0, so skipping them gives the same matrix
    // to the bit.
    if (turn == 0 && !std::signbit(turn)) {
        const float cs = 1, sn = 0;
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, p.x, p.y};
    }
    return Affine2::TRS({p.x, p.y}, turn, scale);
}

Affine2 SkeletonAnimation::DrawAdjustInWorld() const { return DrawAdjustAbout(transform().position()); }

Affine2 SkeletonAnimation::DrawAdjustAbout(Vector3 o) const {
    const Affine2& m = drawAdjust;
    return {m.a, m.b, m.c, m.d, o.x + m.tx - (m.a * o.x + m.c * o.y), o.y + m.ty - (m.b * o.x + m.d * o.y)};
}

Affine2 SkeletonAnimation::SkeletonToDrawn() const {
    Affine2 m = SkeletonToWorld();
    m.a *= drawScale, m.b *= drawScale, m.c *= drawScale, m.d *= drawScale;
    return DrawAdjustInWorld() * m;
}

Vector3 SkeletonAnimation::BoneToDrawn(const Bone& bone, Vector2 local) {
    const Vector3 o = transform().position();
    const Vector3 w = BoneToWorldAt(bone, local, o);
    const Vector2 p = DrawAdjustAbout(o).Apply({o.x + (w.x - o.x) * drawScale, o.y + (w.y - o.y) * drawScale});
    return {p.x, p.y, w.z};
}

Vector3 SkeletonAnimation::GetBoneDrawnPosition(const std::string& boneName) {
    Bone* b = FindBone(boneName);
    if (!b) return transform().position();
    return BoneToDrawn(*b);
}

void SkeletonAnimation::HoldDrawing(int frames) {
    holdFrames_ = frames > 0 ? frames : 0;
    capture_ = holdFrames_ > 0;
    held_.Clear();
}

bool SkeletonAnimation::FollowedBoneDrawn(const std::string& boneName, Vector3& drawn) {
    if (!followedFresh_ || !SameText(boneName, lastBoneName_)) {
        const Bone* b = FindBone(boneName);
        if (!b) return false;
        drawn = BoneToDrawn(*b);
        return true;
    }
    // BoneToDrawn's arithmetic on the kept place.
    const Vector3 o = transform().position();
    const Vector2 w = SkeletonToWorldAt(o).Apply(followed_);
    const Vector2 p = DrawAdjustAbout(o).Apply({o.x + (w.x - o.x) * drawScale, o.y + (w.y - o.y) * drawScale});
    drawn = {p.x, p.y, o.z};
    return true;
}

Vector3 SkeletonAnimation::BoneToWorld(const Bone& bone, Vector2 local) {
    return BoneToWorldAt(bone, local, transform().position());
}

Vector3 SkeletonAnimation::BoneToWorldAt(const Bone& bone, Vector2 local, Vector3 origin) {
    if (skeleton_ && pose_.pending()) {
        const auto& bones = skeleton_->bones();
        if (!bones.empty() && &bone >= &bones.front() && &bone <= &bones.back())
            pose_.PoseBone(*skeleton_, static_cast<int>(&bone - &bones.front()));
    }
    Vector2 w = SkeletonToWorldAt(origin).Apply(bone.LocalToSkeleton(local));
    return {w.x, w.y, origin.z};
}

Vector3 SkeletonAnimation::GetBoneWorldPosition(const std::string& boneName) {
    Bone* b = FindBone(boneName);
    if (!b) return transform().position();
    return BoneToWorld(*b);
}

void SkeletonAnimation::SetBoneWorldPosition(const std::string& boneName, Vector3 world) {
    if (!skeleton()) return;  // posed whole: the offset is read back through every bone below
    Bone* bone = FindBone(boneName);
    if (!bone) return;
    Affine2 m = SkeletonToWorld();
    float det = m.a * m.d - m.c * m.b;
    if (std::fabs(det) < 1e-8f) return;
    // World -> skeleton space.
    float wx = world.x - m.tx, wy = world.y - m.ty;
    float sx = (m.d * wx - m.c * wy) / det, sy = (-m.b * wx + m.a * wy) / det;
    // Skeleton space -> the parent's frame (or the skeleton root's).
    float pa, pb, pc, pd, px, py;
    if (Bone* p = bone->parent()) {
        pa = p->a, pb = p->b, pc = p->c, pd = p->d, px = p->worldX, py = p->worldY;
    } else {
        pa = skeleton_->ScaleX, pb = 0, pc = 0, pd = skeleton_->ScaleY, px = skeleton_->x, py = skeleton_->y;
    }
    float pdet = pa * pd - pc * pb;
    if (std::fabs(pdet) < 1e-8f) return;
    float lx = (pd * (sx - px) - pc * (sy - py)) / pdet, ly = (-pb * (sx - px) + pa * (sy - py)) / pdet;
    handPlaced_ = true;
    bone->offsetX += lx - bone->x;
    bone->offsetY += ly - bone->y;
    bone->x = lx;
    bone->y = ly;
    skeleton_->UpdateWorldTransform();
}

Color SkeletonAnimation::GetColor() const {
    auto* self = const_cast<SkeletonAnimation*>(this);  // building is lazy, not a visible change
    self->EnsureBuilt();
    return skeleton_ ? skeleton_->color : Color::white();
}

void SkeletonAnimation::SetColor(Color color) {
    EnsureBuilt();  // the tint is no part of the pose: no posing needed
    if (skeleton_) skeleton_->color = color;
}

void SkeletonAnimation::UpdateAnimation(float delta) {
    EnsureBuilt();
    if (!state_) return;
    state_->Update(delta);
    // Bones are posed when drawn or read, from the tracks as they stand now.
    if (state_ && skeleton_) {
        std::vector<SkeletonPose::Track>& tracks = pose_.Begin(*skeleton_);
        state_->CapturePose(tracks);
        bool keysSlots = false;
        for (const SkeletonPose::Track& t : tracks)
            keysSlots = keysSlots || !t.animation->slots.empty() || (t.from && !t.from->slots.empty());
        // Slots nothing keys stay in their setup pose from frame to frame: set once, not every frame.
        if (!slotsAtSetup_ || keysSlots) pose_.PoseSlots(*skeleton_);
        slotsAtSetup_ = !keysSlots;
        followedFresh_ = lastBone_ >= 0;
        if (followedFresh_) {
            pose_.PoseBone(*skeleton_, lastBone_);
            followed_ = skeleton_->bones()[static_cast<size_t>(lastBone_)].LocalToSkeleton({0, 0});
        }
    }
}

const SkeletonAnimation::SlotLook& SkeletonAnimation::LookOf(const Skeleton& sk, size_t slot) {
    if (looks_.size() != sk.slots().size()) looks_.assign(sk.slots().size(), SlotLook{});
    SlotLook& look = looks_[slot];
    const Slot& s = sk.slots()[slot];
    if (look.known && look.skin == sk.skin() && SameText(look.attachmentName, s.attachment)) return look;
    look.known = true;
    look.skin = sk.skin();
    look.attachmentName = s.attachment;
    look.attachment = sk.GetAttachment(s);
    look.colours.clear();
    if (look.attachment)
        for (const ShapeData& shape : look.attachment->shapes) {
            look.colours.push_back(sk.ResolveColor(shape.fill));
            look.colours.push_back(sk.ResolveColor(shape.outline));
        }
    return look;
}

bool SkeletonAnimation::OutOfView(const DrawList& list, const Skeleton& sk, const Affine2& toWorld) const {
    const DrawList::Bounds& view = list.worldView();
    if (space() != DrawSpace::World || view.empty() || handPlaced_ || sk.data().reach < 0) return false;
    // The placement's largest stretch (its larger singular value), a hair over.
    const float sum = toWorld.a * toWorld.a + toWorld.b * toWorld.b + toWorld.c * toWorld.c + toWorld.d * toWorld.d;
    const float det = toWorld.a * toWorld.d - toWorld.b * toWorld.c;
    const float stretch = std::sqrt(0.5f * (sum + std::sqrt(std::max(0.0f, sum * sum - 4 * det * det)))) * 1.001f;
    float r = stretch * std::max(std::fabs(sk.ScaleX), std::fabs(sk.ScaleY)) * sk.data().reach;
    // A rim is a fixed world width, pushed out further at sharp corners (at most 1 / 0.35) and by
    // a figure stretched more one way than the other: four times that is plenty.
    if (silhouetteWidth > 0 && silhouetteColor.a > 0) r += 4 * silhouetteWidth / 0.35f;
    if (!std::isfinite(r)) return false;
    const Vector2 c = toWorld.Apply({sk.x, sk.y});
    return !view.Overlaps(c.x - r, c.y - r, c.x + r, c.y + r);
}

void SkeletonAnimation::Draw(DrawList& list) {
    EnsureBuilt();
    Skeleton* sk = skeleton_.get();  // read only: posed here, slots as they are
    if (!sk) return;
    const Affine2 toWorld = SkeletonToDrawn();
    // A figure wholly off the screen is neither posed nor drawn (its pose stays captured for any
    // bone read later); a held picture is shown (or taken) as it is.
    if (holdFrames_ == 0 && OutOfView(list, *sk, toWorld)) return;
    pose_.PoseAll(*sk);
    if (sk->color.a <= 0.001f) return;
    if (holdFrames_ > 0 && !capture_) {
        --holdFrames_;
        for (const DrawCommand& c : held_.commands()) list.Append(c);
        if (holdFrames_ == 0) held_.Clear();
        return;
    }
    const size_t first = list.commands().size();
    list.Begin(space(), sortingLayer, sortingOrder);
    const auto& slots = sk->slots();
    // Looked up and placed once for the rim and the figure both.
    places_.resize(slots.size());
    for (size_t si = 0; si < slots.size(); ++si) {
        if (!LookOf(*sk, si).attachment) continue;
        const Bone& bone = slots[si].bone();
        SlotPlace& p = places_[si];
        p.m = toWorld * Affine2{bone.a, bone.b, bone.c, bone.d, bone.worldX, bone.worldY};
        p.unit = std::sqrt(std::fabs(p.m.a * p.m.d - p.m.c * p.m.b));  // world units per bone unit
    }
    if (silhouetteWidth > 0 && silhouetteColor.a > 0) DrawSilhouette(list, *sk);
    for (size_t si = 0; si < slots.size(); ++si) {
        const Slot& slot = slots[si];
        const SlotLook& look = looks_[si];
        const AttachmentData* att = look.attachment;
        if (!att) continue;
        const Affine2& m = places_[si].m;
        const float unit = places_[si].unit;
        const Color tint = Mul(sk->color, slot.color);
        if (tint.a <= 0.001f) continue;
        const float shade = slot.data().shade;
        for (size_t k = 0; k < att->shapes.size(); ++k) {
            const ShapeData& shape = att->shapes[k];
            const ShapeGeometry& g = shape.geometry;
            Color fill = Darken(Mul(look.colours[2 * k], tint), shade);
            if (flash > 0) fill = Color::Lerp(fill, Color(1, 1, 1, fill.a), Mathf::Clamp01(flash));
            Color line = g.autoOutline ? Darken(fill, 0.55f) : Darken(Mul(look.colours[2 * k + 1], tint), shade);
            line.a = fill.a;
            const float ow = shape.outlineWidth;
            switch (shape.kind) {
                case ShapeData::Kind::Circle: {
                    Vector2 c = m.Apply(shape.points[0]);
                    float r = shape.radius * unit;
                    if (g.outlined) list.Circle(c, r + ow * unit, line);
                    list.Circle(c, r, fill);
                    // Light from above: a soft lighter cap on the upper half.
                    Color hi = Lighten(fill, 0.22f);
                    hi.a *= 0.55f;
                    list.Circle({c.x, c.y + r * 0.28f}, r * 0.62f, hi);
                    break;
                }
                case ShapeData::Kind::Capsule: {
                    if (g.outlined) Place(list, line, m, g.line);
                    Place(list, fill, m, g.body);
                    // A lighter stripe along one side gives the limb some roundness.
                    Color hi = Lighten(fill, 0.2f);
                    hi.a *= 0.5f;
                    Place(list, hi, m, g.highlight);
                    break;
                }
                case ShapeData::Kind::Polygon: {
                    if (g.outlined) Place(list, line, m, g.line);
                    Place(list, fill, m, shape.points);
                    break;
                }
            }
        }
    }
    if (capture_) {
        capture_ = false;
        held_.Clear();
        for (size_t i = first; i < list.commands().size(); ++i) held_.Append(list.commands()[i]);
    }
}

void SkeletonAnimation::DrawSilhouette(DrawList& list, const Skeleton& sk) {
    // One flat rim around the whole figure, drawn first so the figure covers its inner edges.
    Color rim = silhouetteColor;
    rim.a *= sk.color.a;
    const auto& slots = sk.slots();
    for (size_t si = 0; si < slots.size(); ++si) {
        const Slot& slot = slots[si];
        const AttachmentData* att = looks_[si].attachment;  // looked up by Draw
        if (!att || Mul(sk.color, slot.color).a <= 0.001f) continue;
        const Affine2& m = places_[si].m;
        const float unit = places_[si].unit;
        if (unit < 1e-6f) continue;
        const float grow = silhouetteWidth / unit;  // bone units
        for (const ShapeData& shape : att->shapes) {
            const ShapeGeometry& g = shape.geometry;
            switch (shape.kind) {
                case ShapeData::Kind::Circle:
                    list.Circle(m.Apply(shape.points[0]), (shape.radius + g.rimOutline + grow) * unit, rim);
                    break;
                case ShapeData::Kind::Capsule: {
                    // The capsule's outline for the grown radii, from its directions.
                    const float r0 = g.rimRadius0 + grow, r1 = g.rimRadius1 + grow;
                    const Vector2 p0 = shape.points[0], p1 = shape.points[1];
                    const size_t n = g.rimDirections.size(), half = n / 2;
                    Vector2* out = list.PolygonPoints(rim, n);
                    PlacedPoints::Around(m, p1, g.rimDirections.data(), r1, half, out);
                    PlacedPoints::Around(m, p0, g.rimDirections.data() + half, r0, n - half, out + half);
                    break;
                }
                case ShapeData::Kind::Polygon: {
                    // Every vertex pushed out along its bisector, as an inflated outline is.
                    const float w = g.rimOutline + grow;
                    Vector2* out = list.PolygonPoints(rim, shape.points.size());
                    PlacedPoints::Inflated(m, shape.points.data(), g.rimDirections.data(), g.rimCosHalf.data(), w,
                                           shape.points.size(), out);
                    break;
                }
            }
        }
    }
}
