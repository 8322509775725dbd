/*
 * Reads the stick duel's animations and strikes from JSON and turns strike types back into text.
 * The readers nest: AnimationData reads its list through StickAttackInfo, which reads its two
 * types through TypeCode.
 */
#include "prototypes/stick_animation_data.h"

#include <stdexcept>

#include "platform/base/json_fields.h"

namespace StickDuel {

namespace {
// Authored by name ("Up", "Down", "Side") or by number.
int TypeCode(const Json& j) {
    // A number passes through as it is: 7 becomes an AttackType with no enumerator, which
    // AttackTypeName writes as "7".
    if (j.is_number_integer()) return j.get<int>();
    const std::string s = j.get<std::string>();
    if (s == "Up") return 0;
    if (s == "Down") return 1;
    if (s == "Side") return 2;
    throw std::invalid_argument("unknown attack type \"" + s + "\" (Up, Down, Side)");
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
    return std::to_string(static_cast<int>(type));
}

void from_json(const Json& j, AttackType& t) { t = static_cast<AttackType>(TypeCode(j)); }
void from_json(const Json& j, AttackPositionType& t) { t = static_cast<AttackPositionType>(TypeCode(j)); }

void from_json(const Json& j, StickAttackInfo& a) {
    // at() throws when the key is absent, so a strike must name its animation.
    a.animationName = j.at("animationName").get<std::string>();
    ReadOptional(j, "attackType", a.attackType);
    ReadOptional(j, "attackPositionType", a.attackPositionType);
}

void from_json(const Json& j, EnemyAttackInfo& a) {
    a.animationName = j.at("animationName").get<std::string>();
    ReadOptional(j, "attackType", a.attackType);
}

void from_json(const Json& j, AnimationData& d) {
    ReadOptional(j, "ID", d.ID);
    ReadOptional(j, "skinName", d.skinName);
    // The stance and the strike list are required too, though the list may be empty.
    d.Idle = j.at("Idle").get<std::string>();
    d.attackInfo = j.at("attackInfo").get<std::vector<StickAttackInfo>>();
}

}  // namespace StickDuel
