/*
 * Turns authored JSON into the duel's strike and animation records. The from_json overloads nest:
 * reading an AnimationData reads its strikes, and each strike's types go through TypeCode, which
 * accepts a name or a number. AttackTypeName goes the other way, from a type to text.
 */
#include "prototypes/stick_animation_data.h"

#include <string>

#include "platform/base/record_fields.h"

namespace StickDuel {

namespace {
// Authored by name ("Up", "Down", "Side") or by number (0, 1, 2).
int TypeCode(const Json& j) {
    // The codes match the enumerators of both AttackType and AttackPositionType, so one function
    // serves both casts: "Down" and 1 each give Down.
    if (j.is_number()) return static_cast<int>(Field::WholeValue(j, 0, 2));
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "Up") return 0;
        if (s == "Down") return 1;
        if (s == "Side") return 2;
    }
    // Must not return, since the function has no value to give after this point.
    Field::Refuse(j, "one of Up, Down, Side (or 0, 1, 2)");
}
}  // namespace

std::string AttackTypeName(AttackType type) {
    switch (type) {
        case AttackType::Up:
            return "Up";
        case AttackType::Down:
            return "Down";
        case AttackType::Side:
            return "Side";
    }
    // Reached only by a value outside the enum: a type cast from 7 gives "7".
    return std::to_string(static_cast<int>(type));
}

void from_json(const Json& j, AttackType& t) { t = static_cast<AttackType>(TypeCode(j)); }
void from_json(const Json& j, AttackPositionType& t) { t = static_cast<AttackPositionType>(TypeCode(j)); }

void from_json(const Json& j, StickAttackInfo& a) {
    // The table is static, so it is built on the first call and shared by later ones. Only
    // animationName is marked required.
    static const RecordFields<StickAttackInfo> fields = {
        Field::Text("animationName", &StickAttackInfo::animationName, true).Required(),
        Field::Custom<StickAttackInfo>("attackType",
                                       [](const Json& v, StickAttackInfo& out) { v.get_to(out.attackType); }),
        Field::Custom<StickAttackInfo>("attackPositionType",
                                       [](const Json& v, StickAttackInfo& out) { v.get_to(out.attackPositionType); }),
    };
    fields.Read(j, a);
}

void from_json(const Json& j, EnemyAttackInfo& a) {
    static const RecordFields<EnemyAttackInfo> fields = {
        Field::Text("animationName", &EnemyAttackInfo::animationName, true).Required(),
        Field::Custom<EnemyAttackInfo>("attackType",
                                       [](const Json& v, EnemyAttackInfo& out) { v.get_to(out.attackType); }),
    };
    fields.Read(j, a);
}

void from_json(const Json& j, AnimationData& d) {
    static const RecordFields<AnimationData> fields = {
        Field::Whole("ID", &AnimationData::ID, -1000000, 1000000),
        Field::Text("skinName", &AnimationData::skinName),
        Field::Text("Idle", &AnimationData::Idle, true).Required(),
        // The duel draws a strike from the list: without one the fighter could never strike.
        Field::Records("attackInfo", &AnimationData::attackInfo, 100).Required(),
    };
    fields.Read(j, d);
    // Checked after Read, on the filled list, so an authored "attackInfo": [] is refused as well.
    if (d.attackInfo.empty()) throw RecordError("attackInfo", "is empty, expected at least one strike");
}

}  // namespace StickDuel
