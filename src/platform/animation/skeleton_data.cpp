/*
 * Turns a skeleton's JSON into a SkeletonData whose names are resolved to indices, or into null
 * and one message naming the faulty field. Load (from the resources, cached by name) and Parse
 * (from text) both end in FromJson, which reads bones, slots, skins, events and animations in that
 * order because later sections refer to names from earlier ones. The small readers at the top
 * throw through Fail, and FromJson catches at its end, so a half-read skeleton is dropped whole.
 * Palette names are checked once the sections are in, then Reach bounds the drawing's size. The
 * Find functions answer lookups on the finished data.
 */
#include "platform/animation/skeleton_data.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <unordered_map>

#include "platform/app/resources.h"
#include "platform/base/json.h"
#include "platform/base/json_nesting.h"
#include "platform/base/log.h"

namespace {

// Parse failures carry the path of the offending field so the log names it.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn, it lets a caller carry on as if the check had passed, and lets Curve end on a
// call to it without a return value.
[[noreturn]] void Fail(const std::string& where, const std::string& what) { throw FieldError(where + ": " + what); }

// Past this a number is no position, angle or time of a drawing: it would also turn into an
// infinite float (1e39) and poison every pose.
constexpr double MostMagnitude = 1e6;

// Checks the range while the value is still a double, so the conversion to float below cannot
// overflow.
float Num(const Json& j, const std::string& where) {
    if (!j.is_number()) Fail(where, "expected a number");
    const double v = j.get<double>();
    // Written as a negated "within" rather than as "greater than", so that a NaN, which fails
    // every comparison, is refused as well.
    if (!(std::fabs(v) <= MostMagnitude)) Fail(where, j.dump() + " is outside -1e6 to 1e6");
    return static_cast<float>(v);
}

// The same, with the field's path made only when it is wanted (a fault): keys come by the thousand.
template <class Where>
float NumAt(const Json& j, const Where& where) {
    if (!j.is_number()) Fail(where(), "expected a number");
    const double v = j.get<double>();
    if (!(std::fabs(v) <= MostMagnitude)) Fail(where(), j.dump() + " is outside -1e6 to 1e6");
    return static_cast<float>(v);
}

// Where each name stands, so a reference is found at once whatever the size of the file.
using NameIndex = std::unordered_map<std::string, int>;
// Walks the list and returns the first match or -1. FindBone and FindSlot fall back to it when the
// name index does not cover their list.
template <class List>
int Search(const List& list, const std::string& name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}
// Answers -1 for an absent name, which callers test with "< 0" before they store or use the index.
int Lookup(const NameIndex& index, const std::string& name) {
    auto it = index.find(name);
    return it == index.end() ? -1 : it->second;
}

// A list longer than the most the file may hold is refused before it is read.
void NotMoreThan(const Json& list, size_t most, const std::string& where) {
    // On an object, size() counts members, so the same check serves skins and animations, which
    // are objects, as well as the lists.
    if (list.size() > most)
        Fail(where,
             std::to_string(list.size()) + " entries, more than the " + std::to_string(most) + " a skeleton may have");
}

// Only an absent key gives the fallback. A key that is present but null or of another type goes on
// to Num and fails there.
float NumOr(const Json& obj, const char* key, float fallback, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    return Num(*it, where + "." + key);
}

// A name the format does not have is refused: a misspelt one would keep its default unnoticed.
void OnlyKeys(const Json& obj, std::initializer_list<const char*> known, const std::string& where) {
    // For a non-object, the lookups that follow find no keys, so a bone written as a number ends
    // in "a bone needs a name".
    if (!obj.is_object()) return;  // the shape itself is checked where it is read
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool ok = false;
        for (const char* k : known) ok = ok || it.key() == k;
        // With an empty path, as at the top level, the key stands alone in the message instead of
        // following a dot.
        if (!ok) Fail(where.empty() ? it.key() : where + "." + it.key(), "is not a field of the skeleton format");
    }
}

// A field that only draws within [lo, hi] (a radius below 0, a shade past black).
float NumIn(const Json& obj, const char* key, float fallback, float lo, float hi, const std::string& where) {
    // The fallback passes through the range check too, so a default outside lo to hi would fail on
    // every file that leaves the field out.
    const float v = NumOr(obj, key, fallback, where);
    if (!(v >= lo && v <= hi))
        Fail(where + "." + key, std::to_string(v) + " is outside " + std::to_string(lo) + " to " + std::to_string(hi));
    return v;
}

// Like NumOr: the fallback covers a missing key only, and a value that is not a string is a fault.
std::string StrOr(const Json& obj, const char* key, const std::string& fallback, const std::string& where) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_string()) Fail(where + "." + key, "expected a string");
    return it->get<std::string>();
}

// Exactly two entries are required, so a point with a third number is refused rather than cut
// short.
Vector2 Point(const Json& j, const std::string& where) {
    if (!j.is_array() || j.size() != 2) Fail(where, "expected [x, y]");
    return {Num(j[0], where + "[0]"), Num(j[1], where + "[1]")};
}

// Reads the optional curve name that follows a key's values. The index is where that name would
// stand: 2 after one value (rotate, color), 3 after two (translate, scale). So [0.5, 90] is linear
// and [0.5, 90, "out"] eases out.
template <class Where>
CurveType Curve(const Json& key, size_t index, const Where& where) {
    if (key.size() <= index) return CurveType::Linear;
    if (!key[index].is_string()) Fail(where(), "expected a curve name");
    const std::string& c = key[index].get_ref<const std::string&>();
    if (c == "linear") return CurveType::Linear;
    if (c == "stepped") return CurveType::Stepped;
    if (c == "in") return CurveType::EaseIn;
    if (c == "out") return CurveType::EaseOut;
    if (c == "inout") return CurveType::EaseInOut;
    Fail(where(), "unknown curve \"" + c + "\"");
}

// The first of capsule, poly and circle that is present decides the kind, and the points are
// stored according to it: two ends, three or more corners, or one centre. Fields left out of the
// file keep the defaults of ShapeData, which are passed as the fallbacks below.
ShapeData ParseShape(const Json& j, const std::string& where) {
    if (!j.is_object()) Fail(where, "expected a shape object");
    ShapeData s;
    OnlyKeys(j, {"capsule", "poly", "circle", "r", "r2", "fill", "outline", "ow"}, where);
    if (auto it = j.find("capsule"); it != j.end()) {
        s.kind = ShapeData::Kind::Capsule;
        if (!it->is_array() || it->size() != 2) Fail(where + ".capsule", "expected two end points");
        s.points = {Point((*it)[0], where + ".capsule[0]"), Point((*it)[1], where + ".capsule[1]")};
    } else if (auto pit = j.find("poly"); pit != j.end()) {
        s.kind = ShapeData::Kind::Polygon;
        if (!pit->is_array() || pit->size() < 3) Fail(where + ".poly", "expected at least three points");
        for (size_t i = 0; i < pit->size(); ++i)
            s.points.push_back(Point((*pit)[i], where + ".poly[" + std::to_string(i) + "]"));
    } else if (auto cit = j.find("circle"); cit != j.end()) {
        s.kind = ShapeData::Kind::Circle;
        s.points = {Point(*cit, where + ".circle")};
    } else {
        Fail(where, "a shape needs \"capsule\", \"poly\" or \"circle\"");
    }
    s.radius = NumIn(j, "r", s.radius, 0, static_cast<float>(MostMagnitude), where);
    // Absent, it becomes -1. NumIn with a floor of 0, as used for "r", would refuse that value,
    // since it checks its fallback too.
    s.radius2 = NumOr(j, "r2", -1, where);
    s.fill = StrOr(j, "fill", s.fill, where);
    s.outline = StrOr(j, "outline", s.outline, where);
    s.outlineWidth = NumIn(j, "ow", s.outlineWidth, 0, static_cast<float>(MostMagnitude), where);
    // Has to come last, as it works from the finished shape. Reach later reads the extent from it,
    // so a field changed after this line would not be counted there.
    s.geometry = ShapeGeometry::Of(s);
    return s;
}

// Reads any timeline written as a list of [time, ...] entries. This function handles the limits,
// the time and the order; "fill" reads the rest of the entry into the key and gets a callable that
// makes the entry's path, so it can report faults without a string being built for every good key.
template <class K, class F>
std::vector<K> Keys(const Json& j, const std::string& where, F fill) {
    if (!j.is_array()) Fail(where, "expected a list of keys");
    // Comes before the reserve, so an oversized list is refused before memory is set aside for it.
    NotMoreThan(j, SkeletonData::MostKeys, where);
    std::vector<K> keys;
    keys.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        // Captures the loop counter by reference, so it names the right entry only when called
        // during the same pass of the loop.
        const auto w = [&] { return where + "[" + std::to_string(i) + "]"; };
        if (!j[i].is_array() || j[i].empty()) Fail(w(), "expected [time, ...]");
        K k;
        k.time = NumAt(j[i][0], [&] { return w() + "[0]"; });
        if (!(k.time >= 0 && k.time <= SkeletonData::MostSeconds))
            Fail(w() + "[0]",
                 "a key's time must lie within 0 and " + std::to_string(int(SkeletonData::MostSeconds)) + " s");
        fill(k, j[i], w);
        keys.push_back(std::move(k));
    }
    // The file may list keys in any order. Callers take back().time as the latest time, which
    // holds only after this sort. Being stable, it keeps keys of equal time in file order, such as
    // two events at 0.3 s.
    std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
    return keys;
}

float LastTime(float t, float candidate) { return std::max(t, candidate); }

}  // namespace

namespace {
// The parse of an already read document: the loader has one in hand, so it is not written out as
// text and read again.
std::unique_ptr<SkeletonData> FromJson(const std::string& name, const Json& root, std::string* error);
}  // namespace

std::unique_ptr<SkeletonData> SkeletonData::Parse(const std::string& name, const std::string& jsonText,
                                                  std::string* error) {
    // Measured on the raw text, so a document that nests too deeply is turned away before it is
    // parsed.
    if (JsonNesting::Depth(jsonText, JsonNesting::MostForRecords) > JsonNesting::MostForRecords) {
        if (error) *error = name + ".json: nests deeper than any skeleton";
        return nullptr;
    }
    // The last two arguments mean no callback and no exceptions: malformed text gives a discarded
    // value, which FromJson reports as "not valid JSON".
    return FromJson(name, Json::parse(jsonText, nullptr, false), error);
}

namespace {
// A bound on the drawing's distance from the origin over every pose: keys blend between their own
// values and the setup pose's, so no bone goes further or grows more than its largest key takes it.
float Reach(const SkeletonData& data) {
    // Works in three steps: the largest scale and translation keys of each bone over all
    // animations, the largest shape on each bone over all skins, then one pass from the root
    // outwards. Rotation is left out because turning a bone does not change its distance from its
    // parent.
    const size_t n = data.bones.size();
    // Growth starts at 1, the setup scale itself. A bone whose keys only shrink it still counts at
    // full size, because poses without those keys show it so.
    std::vector<float> grow(n, 1), shift(n, 0), extent(n, 0);
    for (const AnimationData& a : data.animations)
        for (const BoneTimeline& tl : a.bones) {
            const auto b = static_cast<size_t>(tl.bone);
            // Absolute values, because a scale of -2 mirrors the bone but still doubles its size.
            for (const BoneTimeline::Key& k : tl.scale) grow[b] = std::max({grow[b], std::fabs(k.a), std::fabs(k.b)});
            for (const BoneTimeline::Key& k : tl.translate) shift[b] = std::max(shift[b], std::hypot(k.a, k.b));
        }
    for (const SkinData& skin : data.skins)
        for (const auto& [slot, atts] : skin.attachments) {
            // Attachments are filed by slot name, while the bound is kept per bone, so the slot
            // leads to the bone that carries the shape.
            const int s = data.FindSlot(slot);
            if (s < 0) continue;
            const auto b = static_cast<size_t>(data.slots[static_cast<size_t>(s)].bone);
            for (const auto& [an, att] : atts)
                for (const ShapeData& shape : att.shapes) extent[b] = std::max(extent[b], shape.geometry.extent);
        }
    // Per bone: how far its origin can be from the skeleton's, and how much its frame can scale.
    std::vector<float> at(n, 0), scale(n, 1);
    float reach = 0;
    for (size_t i = 0; i < n; ++i) {
        const BoneData& bd = data.bones[i];
        // The parent's entries are final by now because bones stand after their parents in the
        // list. Reading them in any other order would use the initial values and make the bound
        // too small.
        const float parentScale = bd.parent >= 0 ? scale[static_cast<size_t>(bd.parent)] : 1;
        const float parentAt = bd.parent >= 0 ? at[static_cast<size_t>(bd.parent)] : 0;
        // With a parent at 10 and scale 2, a bone set at (3, 4) with keys shifting it by up to 1
        // can lie 10 + 2 * (5 + 1) = 22 away. The parent's scale stretches the offset, not the
        // bone's own.
        at[i] = parentAt + parentScale * (std::hypot(bd.x, bd.y) + shift[i]);
        // Takes the larger of the two axes, as a shape may point along either. Continuing the
        // example, a setup scale of 1.5 and growth of 2 give 2 * 1.5 * 2 = 6, so a shape extent of
        // 4 reaches 22 + 6 * 4 = 46.
        scale[i] = parentScale * std::max(std::fabs(bd.scaleX), std::fabs(bd.scaleY)) * grow[i];
        reach = std::max(reach, at[i] + scale[i] * extent[i]);
    }
    return reach;
}

// Returns null on any fault and writes the reason to "error" when that is given. It logs nothing
// itself; Load does that.
std::unique_ptr<SkeletonData> FromJson(const std::string& name, const Json& root, std::string* error) {
    if (root.is_discarded() || !root.is_object()) {
        if (error)
            *error = name + ".json: " +
                     (root.is_discarded() ? std::string("not valid JSON")
                                          : std::string("is ") + root.type_name() + ", not an object");
        return nullptr;
    }
    auto data = std::make_unique<SkeletonData>();
    data->name = name;
    try {
        OnlyKeys(root, {"name", "bones", "slots", "skins", "events", "animations"}, "");
        // Bones: parents before children, so world transforms are one pass.
        const Json& bones = root.at("bones");
        if (!bones.is_array() || bones.empty()) Fail("bones", "expected a non-empty list");
        NotMoreThan(bones, SkeletonData::MostBones, "bones");
        // These are the skeleton's own indexes, filled as the lists grow, so the references
        // resolved here and later FindBone and FindSlot calls agree.
        NameIndex& boneIndex = data->boneIndex;
        NameIndex& slotIndex = data->slotIndex;
        boneIndex.reserve(bones.size());
        for (size_t i = 0; i < bones.size(); ++i) {
            const std::string w = "bones[" + std::to_string(i) + "]";
            const Json& b = bones[i];
            BoneData bd;
            OnlyKeys(b, {"name", "parent", "x", "y", "rotation", "scaleX", "scaleY", "length"}, w);
            bd.name = StrOr(b, "name", "", w);
            if (bd.name.empty()) Fail(w, "a bone needs a name");
            // Asked before the bone is added, since emplace keeps the first entry and would pass
            // over a repeated name silently.
            if (Lookup(boneIndex, bd.name) >= 0) Fail(w, "duplicate bone \"" + bd.name + "\"");
            std::string parent = StrOr(b, "parent", "", w);
            if (!parent.empty()) {
                // The index holds only the bones read so far, so a bone naming itself or a later
                // one fails here. That rules out cycles and gives every parent a smaller index
                // than its child.
                bd.parent = Lookup(boneIndex, parent);
                if (bd.parent < 0) Fail(w + ".parent", "unknown (or later) bone \"" + parent + "\"");
            } else if (i > 0) {
                // Together with the parent check this leaves exactly one root, at index 0: the
                // first bone cannot name a parent, as none is known yet, and every other bone
                // must.
                Fail(w, "only the first bone may have no parent");
            }
            bd.x = NumOr(b, "x", 0, w);
            bd.y = NumOr(b, "y", 0, w);
            bd.rotation = NumOr(b, "rotation", 0, w);
            bd.scaleX = NumOr(b, "scaleX", 1, w);
            bd.scaleY = NumOr(b, "scaleY", 1, w);
            bd.length = NumOr(b, "length", 0, w);
            // Stays after the parent lookup, so a bone cannot find itself, and before the move on
            // the next line, which takes the name out of bd.
            boneIndex.emplace(bd.name, static_cast<int>(i));
            data->bones.push_back(std::move(bd));
        }

        if (auto it = root.find("slots"); it != root.end()) {
            if (!it->is_array()) Fail("slots", "expected a list of slots");
            NotMoreThan(*it, SkeletonData::MostSlots, "slots");
            for (size_t i = 0; i < it->size(); ++i) {
                const std::string w = "slots[" + std::to_string(i) + "]";
                const Json& s = (*it)[i];
                SlotData sd;
                OnlyKeys(s, {"name", "bone", "attachment", "shade"}, w);
                sd.name = StrOr(s, "name", "", w);
                if (sd.name.empty()) Fail(w, "a slot needs a name");
                // Inserts and tests in one step: emplace reports false when the name was already
                // there.
                if (!slotIndex.emplace(sd.name, static_cast<int>(i)).second)
                    Fail(w, "duplicate slot \"" + sd.name + "\"");
                std::string bone = StrOr(s, "bone", "", w);
                sd.bone = Lookup(boneIndex, bone);
                if (sd.bone < 0) Fail(w + ".bone", "unknown bone \"" + bone + "\"");
                sd.attachment = StrOr(s, "attachment", "", w);
                sd.shade = NumIn(s, "shade", 0, 0, 1, w);
                data->slots.push_back(std::move(sd));
            }
        }

        // Skins: "default" first, so lookups can fall back to skins[0].
        data->skins.push_back(SkinData{"default", {}, {}});
        if (auto it = root.find("skins"); it != root.end()) {
            if (!it->is_object()) Fail("skins", "expected an object of skins");
            NotMoreThan(*it, SkeletonData::MostSkins, "skins");
            for (auto sk = it->begin(); sk != it->end(); ++sk) {
                const std::string w = "skins." + sk.key();
                OnlyKeys(*sk, {"palette", "attachments"}, w);
                // The default skin already exists at index 0, so a "default" in the file fills
                // that one instead of adding a second, wherever it stands among the skins.
                SkinData* skin = sk.key() == "default" ? &data->skins[0] : nullptr;
                if (!skin) {
                    data->skins.push_back(SkinData{sk.key(), {}, {}});
                    // Good only until the next push_back, which may move the vector's contents; it
                    // is taken afresh for each skin.
                    skin = &data->skins.back();
                }
                if (auto pal = sk->find("palette"); pal != sk->end())
                    for (auto p = pal->begin(); p != pal->end(); ++p) {
                        if (!p->is_string()) Fail(w + ".palette." + p.key(), "expected a colour");
                        skin->palette[p.key()] = p->get<std::string>();
                    }
                if (auto att = sk->find("attachments"); att != sk->end())
                    for (auto slot = att->begin(); slot != att->end(); ++slot) {
                        // Needs the slots to have been read already. A misspelt slot would
                        // otherwise leave its shapes stored under a name nothing asks for.
                        if (Lookup(slotIndex, slot.key()) < 0) Fail(w + ".attachments." + slot.key(), "unknown slot");
                        for (auto a = slot->begin(); a != slot->end(); ++a) {
                            const std::string aw = w + ".attachments." + slot.key() + "." + a.key();
                            AttachmentData ad;
                            ad.name = a.key();
                            if (!a->is_array()) Fail(aw, "expected a list of shapes");
                            for (size_t i = 0; i < a->size(); ++i)
                                ad.shapes.push_back(ParseShape((*a)[i], aw + "[" + std::to_string(i) + "]"));
                            // The slot's map is created by its first attachment, so a slot with no
                            // attachments in a skin leaves no entry there.
                            skin->attachments[slot.key()][a.key()] = std::move(ad);
                        }
                    }
            }
        }
        // Skins may be appended above, so pointers into the vector are only taken now.

        std::unordered_map<std::string, int> declared;
        if (auto it = root.find("events"); it != root.end()) {
            if (!it->is_array()) Fail("events", "expected a list of names");
            NotMoreThan(*it, SkeletonData::MostKeys, "events");
            for (size_t i = 0; i < it->size(); ++i) {
                if (!(*it)[i].is_string()) Fail("events[" + std::to_string(i) + "]", "expected a name");
                data->eventNames.push_back((*it)[i].get<std::string>());
                // A set in effect, used below to check that animations fire declared events only.
                // A name listed twice appears twice in eventNames but once here.
                declared.emplace(data->eventNames.back(), static_cast<int>(i));
            }
        }

        if (auto it = root.find("animations"); it != root.end()) {
            if (!it->is_object()) Fail("animations", "expected an object of animations");
            NotMoreThan(*it, SkeletonData::MostAnimations, "animations");
            // Every animation keeps a slot per bone of the skeleton.
            if (it->size() * data->bones.size() > SkeletonData::MostBoneAnimations)
                Fail("animations", std::to_string(it->size()) + " animations of " + std::to_string(data->bones.size()) +
                                       " bones, more than the " + std::to_string(SkeletonData::MostBoneAnimations) +
                                       " bone animations a skeleton may have");
            for (auto an = it->begin(); an != it->end(); ++an) {
                const std::string w = "animations." + an.key();
                AnimationData ad;
                OnlyKeys(*an, {"bones", "slots", "events", "duration"}, w);
                ad.name = an.key();
                // The latest key time over all of this animation's timelines and events, from
                // which its duration is taken.
                float end = 0;
                if (auto bt = an->find("bones"); bt != an->end())
                    for (auto b = bt->begin(); b != bt->end(); ++b) {
                        const std::string bw = w + ".bones." + b.key();
                        BoneTimeline tl;
                        OnlyKeys(*b, {"rotate", "translate", "scale"}, bw);
                        tl.bone = Lookup(boneIndex, b.key());
                        if (tl.bone < 0) Fail(bw, "unknown bone");
                        // For rotate: one value, kept in "a"; "b" keeps its default.
                        auto one = [&](BoneTimeline::Key& k, const Json& key, const auto& kw) {
                            if (key.size() < 2) Fail(kw(), "expected [time, degrees]");
                            k.a = NumAt(key[1], [&] { return kw() + "[1]"; });
                            k.curve = Curve(key, 2, [&] { return kw() + "[2]"; });
                        };
                        // For translate and scale: [0.5, 10, -4, "in"] gives time 0.5, a = 10, b =
                        // -4 and an ease-in curve.
                        auto two = [&](BoneTimeline::Key& k, const Json& key, const auto& kw) {
                            if (key.size() < 3) Fail(kw(), "expected [time, x, y]");
                            k.a = NumAt(key[1], [&] { return kw() + "[1]"; });
                            k.b = NumAt(key[2], [&] { return kw() + "[2]"; });
                            k.curve = Curve(key, 3, [&] { return kw() + "[3]"; });
                        };
                        if (auto r = b->find("rotate"); r != b->end())
                            tl.rotate = Keys<BoneTimeline::Key>(*r, bw + ".rotate", one);
                        if (auto t = b->find("translate"); t != b->end())
                            tl.translate = Keys<BoneTimeline::Key>(*t, bw + ".translate", two);
                        if (auto s = b->find("scale"); s != b->end())
                            tl.scale = Keys<BoneTimeline::Key>(*s, bw + ".scale", two);
                        // Keys come back sorted, so the last is the latest. An empty timeline has
                        // no last key and must be skipped.
                        for (auto* keys : {&tl.rotate, &tl.translate, &tl.scale})
                            if (!keys->empty()) end = LastTime(end, keys->back().time);
                        ad.bones.push_back(std::move(tl));
                    }
                if (auto st = an->find("slots"); st != an->end())
                    for (auto s = st->begin(); s != st->end(); ++s) {
                        const std::string sw = w + ".slots." + s.key();
                        SlotTimeline tl;
                        OnlyKeys(*s, {"attachment", "color"}, sw);
                        tl.slot = Lookup(slotIndex, s.key());
                        if (tl.slot < 0) Fail(sw, "unknown slot");
                        if (auto a = s->find("attachment"); a != s->end())
                            tl.attachment = Keys<SlotTimeline::AttachmentKey>(
                                *a, sw + ".attachment",
                                [](SlotTimeline::AttachmentKey& k, const Json& key, const auto& kw) {
                                    // A null is accepted beside a string, so a key can say that
                                    // the slot shows no attachment from then on.
                                    if (key.size() < 2 || !(key[1].is_string() || key[1].is_null()))
                                        Fail(kw(), "expected [time, name]");
                                    k.name = key[1].is_null() ? "" : key[1].get<std::string>();
                                });
                        if (auto c = s->find("color"); c != s->end())
                            tl.color = Keys<SlotTimeline::ColorKey>(
                                *c, sw + ".color", [](SlotTimeline::ColorKey& k, const Json& key, const auto& kw) {
                                    if (key.size() < 2 || !key[1].is_string())
                                        Fail(kw(), "expected [time, \"#rrggbbaa\"]");
                                    // Converted while loading, so a bad colour fails with its path
                                    // and the timeline holds ready colours instead of text.
                                    k.color = SkeletonData::ParseHexColor(key[1].get<std::string>(), kw() + "[1]");
                                    k.curve = Curve(key, 2, [&] { return kw() + "[2]"; });
                                });
                        if (!tl.attachment.empty()) end = LastTime(end, tl.attachment.back().time);
                        if (!tl.color.empty()) end = LastTime(end, tl.color.back().time);
                        ad.slots.push_back(std::move(tl));
                    }
                if (auto ev = an->find("events"); ev != an->end()) {
                    ad.events = Keys<EventKey>(*ev, w + ".events", [&](EventKey& k, const Json& key, const auto& kw) {
                        if (key.size() < 2 || !key[1].is_string()) Fail(kw(), "expected [time, name]");
                        k.name = key[1].get<std::string>();
                        if (!declared.count(k.name))
                            Fail(kw(), "event \"" + k.name + "\" is not declared in \"events\"");
                        // The JSON type of the third entry picks the field it lands in: 3 sets
                        // intValue, 3.5 sets floatValue and "left" sets stringValue. The other two
                        // keep their defaults, so a listener for a float needs the number written
                        // with a decimal point.
                        if (key.size() > 2 && key[2].is_number_integer()) k.intValue = key[2].get<int>();
                        if (key.size() > 2 && key[2].is_number_float()) k.floatValue = key[2].get<float>();
                        if (key.size() > 2 && key[2].is_string()) k.stringValue = key[2].get<std::string>();
                    });
                    if (!ad.events.empty()) end = LastTime(end, ad.events.back().time);
                }
                // A stated duration can lengthen an animation but not cut it. With the last key at
                // 0.8 s, "duration": 1 gives 1 s, while 0.5 still gives 0.8 s.
                ad.duration = std::max(end, NumIn(*an, "duration", 0, 0, SkeletonData::MostSeconds, w));
                // Turns the timeline list round, so a bone's timeline is found without a search.
                // If the timelines are for bones 4 and 2, entry 4 holds 0, entry 2 holds 1 and the
                // rest stay -1, meaning the bone is not animated here.
                ad.timelineOfBone.assign(data->bones.size(), -1);
                for (size_t i = 0; i < ad.bones.size(); ++i)
                    ad.timelineOfBone[static_cast<size_t>(ad.bones[i].bone)] = static_cast<int>(i);
                data->animations.push_back(std::move(ad));
            }
        }
        // Validates every palette reference now, so a typo fails at load rather than drawing white.
        for (const SkinData& skin : data->skins)
            for (const auto& [slot, atts] : skin.attachments)
                for (const auto& [an, att] : atts)
                    for (const ShapeData& s : att.shapes)
                        for (const std::string* c : {&s.fill, &s.outline}) {
                            // These are not palette names: a literal starting with "#", the words
                            // "auto" and "none", and an empty value. Only the literal needs
                            // checking.
                            if (c->empty() || (*c)[0] == '#' || *c == "auto" || *c == "none") {
                                // Parsed for its exception alone; the colour itself is dropped and
                                // the text stays in the shape.
                                if (!c->empty() && (*c)[0] == '#')
                                    SkeletonData::ParseHexColor(*c, "skins." + skin.name + "." + slot + "." + an);
                                continue;
                            }
                            // A skin may use the default palette's names as well as its own. For
                            // shapes of the default skin both tests look in the same palette, so
                            // those shapes cannot depend on a colour that only some other skin
                            // defines.
                            if (!data->skins[0].palette.count(*c) && !skin.palette.count(*c))
                                Fail("skins." + skin.name + ".attachments." + slot + "." + an,
                                     "palette colour \"" + *c + "\" is not in the default skin's palette");
                        }
    } catch (const std::exception& e) {
        // Catches more than FieldError: the JSON library's exceptions arrive here too, such as the
        // one from at() when "bones" is missing.
        if (error) *error = name + ".json: " + e.what();
        return nullptr;
    }
    // Needs the complete data: parents in order, slots indexed and every shape's geometry worked
    // out.
    data->reach = Reach(*data);
    return data;
}
}  // namespace

// Accepts "#rrggbb" and "#rrggbbaa" in either letter case, and throws on anything else. "#ff8000"
// gives red 1, green (8 * 16 + 0) / 255, about 0.502, blue 0 and alpha 1.
Color SkeletonData::ParseHexColor(const std::string& text, const std::string& where) {
    // Reads two characters without a bounds check of its own. It relies on the length test below,
    // which runs before the first call.
    auto hex = [&](size_t at) -> float {
        auto digit = [&](char ch) -> int {
            if (ch >= '0' && ch <= '9') return ch - '0';
            if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
            if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
            throw FieldError(where + ": bad colour \"" + text + "\"");
        };
        return static_cast<float>(digit(text[at]) * 16 + digit(text[at + 1])) / 255.0f;
    };
    if (text.size() != 7 && text.size() != 9) throw FieldError(where + ": bad colour \"" + text + "\"");
    if (text[0] != '#') throw FieldError(where + ": bad colour \"" + text + "\"");
    return {hex(1), hex(3), hex(5), text.size() == 9 ? hex(7) : 1.0f};
}

namespace {
// Kept inside a function so that the map is built on first use, whichever part of the program asks
// first.
std::map<std::string, std::unique_ptr<SkeletonData>>& Cache() {
    static std::map<std::string, std::unique_ptr<SkeletonData>> cache;
    return cache;
}
}  // namespace

// The cache owns the result. The pointer stays good until ClearCache, and callers must be ready
// for null.
const SkeletonData* SkeletonData::Load(const std::string& name) {
    auto& cache = Cache();
    // A remembered failure is a hit as well and returns null here, without reading the file again.
    if (auto it = cache.find(name); it != cache.end()) return it->second.get();
    auto json = Resources::LoadJson("Skeletons/" + name);  // logs a missing file itself
    std::unique_ptr<SkeletonData> data;
    if (json) {
        std::string error;
        data = FromJson(name, *json, &error);
        if (!data) Log::Error("Skeleton data " + error);
    }
    // A failed load is cached too, so a broken file is reported once rather than every frame.
    auto* raw = data.get();
    // The raw pointer is taken before this line because the move leaves "data" empty.
    cache[name] = std::move(data);
    return raw;
}

// Destroys every loaded skeleton, so pointers from Load, and those to skins, animations or
// attachments inside them, must no longer be used. The next Load of a name reads its file again,
// including one that failed before.
void SkeletonData::ClearCache() { Cache().clear(); }

// Loaded data has one index entry per bone, since duplicates are refused. Where the sizes differ,
// as when bones were added without the index, the list itself is searched, which is slower but
// gives the right answer.
int SkeletonData::FindBone(const std::string& boneName) const {
    return boneIndex.size() == bones.size() ? Lookup(boneIndex, boneName) : Search(bones, boneName);
}

int SkeletonData::FindSlot(const std::string& slotName) const {
    return slotIndex.size() == slots.size() ? Lookup(slotIndex, slotName) : Search(slots, slotName);
}

// Compares names one by one and returns a pointer into the vector, which adding a skin may
// invalidate.
const SkinData* SkeletonData::FindSkin(const std::string& skinName) const {
    for (const SkinData& s : skins)
        if (s.name == skinName) return &s;
    return nullptr;
}

// Also a walk through the list, so a caller that needs the animation repeatedly does better to
// keep the pointer.
const AnimationData* SkeletonData::FindAnimation(const std::string& animationName) const {
    for (const AnimationData& a : animations)
        if (a.name == animationName) return &a;
    return nullptr;
}

// Looks in the given skin first, then in the default one. The skin may be null, which leaves only
// the default. Null comes back when neither has the attachment.
const AttachmentData* SkeletonData::FindAttachment(const SkinData* skin, int slot,
                                                   const std::string& attachmentName) const {
    if (slot < 0 || slot >= static_cast<int>(slots.size()) || attachmentName.empty()) return nullptr;
    const std::string& slotName = slots[static_cast<size_t>(slot)].name;
    for (const SkinData* s : {skin, skins.empty() ? nullptr : &skins[0]}) {
        if (!s) continue;
        auto it = s->attachments.find(slotName);
        // The fallback works per attachment, not per slot: a skin that redraws only one attachment
        // of a slot still gets the slot's others from the default skin.
        if (it == s->attachments.end()) continue;
        auto at = it->second.find(attachmentName);
        if (at != it->second.end()) return &at->second;
    }
    return nullptr;
}
