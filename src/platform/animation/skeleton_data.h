#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/animation/shape_geometry.h"
#include "platform/base/math.h"

// Authored skeleton data, read from assets/Skeletons/<Name>.json and shared by every skeleton made
// from it. Characters are vector drawings: each slot shows one attachment (a few filled, outlined
// shapes) on a bone, so no image files are involved. The format is described in
// assets/Skeletons/README.md.
//
//   const SkeletonData* data = SkeletonData::Load("Fighter");   // cached; nullptr (logged) if bad
//   data->FindAnimation("Knife/attack_1")->duration;

// One bone of the rest ("setup") pose. Rotation in degrees, counter-clockwise; positions in
// skeleton units (1 unit = 1 world unit at scale 1), relative to the parent bone.
struct BoneData {
    std::string name;
    int parent = -1;     // index into SkeletonData::bones; bones come after their parent
    float x = 0, y = 0;  // units, in the parent's frame
    float rotation = 0;  // degrees
    float scaleX = 1, scaleY = 1;
    float length = 0;  // units along the bone's x axis (for capsule limbs and tips)
};

// One filled shape of an attachment, in the bone's frame. Colours are "#RRGGBB", "#RRGGBBAA" or a
// palette name ("skin", "shirt" ...) that the active skin resolves.
struct ShapeData {
    enum class Kind { Capsule, Polygon, Circle };
    Kind kind = Kind::Polygon;
    std::vector<Vector2> points;  // polygon vertices; capsule: the two end centres; circle: the centre
    float radius = 0.1f;          // circle radius, capsule radius at points[0] (units)
    float radius2 = -1;           // capsule radius at points[1]; < 0 means the same as radius
    std::string fill = "#ffffff";
    std::string outline = "auto";  // "auto": a darker shade of the fill; "none": no outline
    float outlineWidth = 0.05f;    // units
    ShapeGeometry geometry;        // worked out from the fields above when the data loads
};

// A named drawing that a slot can show: a list of shapes drawn in order.
struct AttachmentData {
    std::string name;
    std::vector<ShapeData> shapes;
};

// A draw-order entry bound to a bone; `shade` darkens everything in it (the far arm and leg).
struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the setup pose; empty = nothing
    float shade = 0;         // 0 = as authored, 1 = black
};

// A named look: attachments per slot and palette colours. Lookups fall back to the "default" skin.
struct SkinData {
    std::string name;
    std::map<std::string, std::map<std::string, AttachmentData>> attachments;  // slot -> name -> drawing
    std::map<std::string, std::string> palette;                                // palette name -> "#RRGGBB"
};

// A named moment inside an animation; listeners are told its name.
struct EventKey {
    float time = 0;  // seconds from the animation's start
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// How a key eases into the next one.
enum class CurveType { Linear, Stepped, EaseIn, EaseOut, EaseInOut };

// Keyframes for one bone: rotation offsets (degrees), translation offsets (units) and scale factors,
// all relative to the setup pose.
struct BoneTimeline {
    int bone = 0;
    struct Key {
        float time = 0;      // seconds
        float a = 0, b = 0;  // rotate: a; translate: x, y; scale: x, y
        CurveType curve = CurveType::Linear;
    };
    std::vector<Key> rotate, translate, scale;
};

// Keys that swap a slot's attachment ("" hides the slot) or tint it.
struct SlotTimeline {
    int slot = 0;
    struct AttachmentKey {
        float time = 0;
        std::string name;
    };
    struct ColorKey {
        float time = 0;
        Color color;
        CurveType curve = CurveType::Linear;
    };
    std::vector<AttachmentKey> attachment;
    std::vector<ColorKey> color;
};

struct AnimationData {
    std::string name;
    float duration = 0;  // seconds: the last key or event, or the authored "duration" if longer
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<EventKey> events;  // sorted by time
    // Per bone of the skeleton: its timeline's index in `bones`, or -1 (filled at load; a bone has
    // at most one). Empty in data made by hand, where the timelines are searched.
    std::vector<int> timelineOfBone;
};

class SkeletonData {
public:
    // The most a file may hold; a larger one is refused at load naming the list. The game's own
    // characters have a few dozen bones and slots and under a hundred animations.
    static constexpr size_t MostBones = 100000;
    static constexpr size_t MostSlots = 100000;
    static constexpr size_t MostSkins = 1000;
    static constexpr size_t MostAnimations = 10000;
    static constexpr size_t MostBoneAnimations = 10000000;  // animations times bones
    static constexpr size_t MostKeys = 100000;              // keys of one timeline, or declared events
    static constexpr float MostSeconds = 600;               // an animation's length and its keys' times

    // Loads assets/Skeletons/<name>.json once and keeps it for the process. A missing or malformed
    // file logs an error naming the file and the field and returns nullptr.
    static const SkeletonData* Load(const std::string& name);
    // Parses JSON text (tests and tools); on failure returns nullptr and sets `error`.
    static std::unique_ptr<SkeletonData> Parse(const std::string& name, const std::string& jsonText,
                                               std::string* error = nullptr);
    static void ClearCache();
    // "#RRGGBB" or "#RRGGBBAA"; throws std::runtime_error naming `where` when malformed.
    static Color ParseHexColor(const std::string& text, const std::string& where);

    int FindBone(const std::string& boneName) const;  // -1 when absent
    int FindSlot(const std::string& slotName) const;
    const SkinData* FindSkin(const std::string& skinName) const;
    const AnimationData* FindAnimation(const std::string& animationName) const;
    // The drawing for (slot, attachment name): the skin's own, else the default skin's; may be null.
    const AttachmentData* FindAttachment(const SkinData* skin, int slot, const std::string& attachmentName) const;

    std::string name;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;  // draw order, back to front
    std::vector<SkinData> skins;  // "default" first
    std::vector<AnimationData> animations;
    std::vector<std::string> eventNames;  // every event name declared by the file
    // How far from the skeleton-space origin any drawing can reach, in any pose the animations can
    // give (skeleton units at a skeleton scale of 1, bones placed by hand aside); < 0 = unknown
    // (data made by hand).
    float reach = -1;

    // Bone and slot indices by name, filled at load; data made by hand, whose lists these do not
    // match, is searched instead.
    std::unordered_map<std::string, int> boneIndex, slotIndex;
};
