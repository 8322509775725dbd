/*
 * Reads weapon records from JSON and keeps each weapon's lock in the preference store. Every
 * from_json binds JSON keys to members through a field table with its limits, and the readers
 * nest: a WeaponInfo holds a WeaponAnimation and a WeaponBossAnimation, and a WeaponAnimation
 * holds AttackInfo strikes. The WeaponInfo methods at the end cache nothing: lock and equipped
 * state are looked up by ID on each call, so copies of a record agree.
 */
#include "core/store_keys.h"
#include "platform/app/pref_store.h"
#include "platform/base/random.h"
#include "platform/base/record_fields.h"
#include "shop/attack_info.h"
#include "shop/most_price.h"
#include "shop/weapon_animation.h"
#include "shop/weapon_boss_animation.h"
#include "shop/weapon_info.h"
#include "shop/weapon_manager.h"

namespace {
// Strikes, deaths or clips of one weapon: a handful each.
constexpr size_t MostAnimations = 100;
}  // namespace

void from_json(const Json& j, AttackInfo& a) {
    static const RecordFields<AttackInfo> fields = {
        Field::Text("Animation", &AttackInfo::Animation),
        Field::Number("Distance", &AttackInfo::Distance, 0, WeaponInfo::MostReach),
        Field::Custom<AttackInfo>("Direction",
                                  [](const Json& v, AttackInfo& out) {
                                      // The shape is tested before v[0] and v[1] are read, so a
                                      // single number, an object or a list of three never reaches
                                      // the indexing below.
                                      if (!v.is_array() || v.size() != 2) Field::Refuse(v, "[x, y]");
                                      out.Direction = {static_cast<float>(Field::NumberValue(v[0], -1000, 1000)),
                                                       static_cast<float>(Field::NumberValue(v[1], -1000, 1000))};
                                  }),
    };
    fields.Read(j, a);
}

void from_json(const Json& j, WeaponAnimation& a) {
    using A = WeaponAnimation;
    // The table is static, so it is built on the first call and reused for every later record. The
    // strikes in Attacks, UpAttack and DownAttack are AttackInfo values and so keep the Distance
    // and Direction limits set above.
    static const RecordFields<A> fields = {
        Field::Text("Idle", &A::Idle),
        Field::Texts("Deads", &A::Deads, MostAnimations),
        Field::Records("Attacks", &A::Attacks, MostAnimations),
        Field::Record("UpAttack", &A::UpAttack),
        Field::Record("DownAttack", &A::DownAttack),
    };
    fields.Read(j, a);
}

void from_json(const Json& j, WeaponBossAnimation& a) {
    using A = WeaponBossAnimation;
    static const RecordFields<A> fields = {
        Field::Text("hit", &A::hit),
        Field::Text("attack_01", &A::attack_01),
        Field::Text("attack_02", &A::attack_02),
        Field::Text("attack_03", &A::attack_03),
    };
    fields.Read(j, a);
}

void from_json(const Json& j, WeaponInfo& w) {
    using W = WeaponInfo;
    // ID must be present because the lock key, the equipped-weapon entry and the card's name are
    // all made from it. The floor under StrikeSpeed keeps RECOVERY_TIME / StrikeSpeed finite: at
    // 0.25 a miss costs four times the normal recovery, at 4 a quarter of it.
    static const RecordFields<W> fields = {
        Field::Flag("InitLock", &W::InitLock),
        Field::Text("Icon", &W::Icon),
        Field::Text("Icon_Current", &W::Icon_Current),
        Field::Text("Icon_Lock", &W::Icon_Lock),
        Field::Text("ID", &W::ID, true).Required(),
        Field::Text("DisplayName", &W::DisplayName),
        Field::Text("Description", &W::Description),
        Field::Text("TrailPosition1", &W::TrailPosition1),
        Field::Text("TrailPosition2", &W::TrailPosition2),
        Field::Whole("Price", &W::Price, 0, MostPrice),
        // A negative reach would leave the fighter unable to strike anything.
        Field::Number("Range", &W::Range, 0, W::MostReach),
        Field::Number("StrikeSpeed", &W::StrikeSpeed, W::SlowestStrike, W::QuickestStrike),
        Field::Record("Animations", &W::Animations),
        Field::Record("bossAttackAnimation", &W::bossAttackAnimation),
        Field::Texts("attackClips", &W::attackClips, MostAnimations, true),
        Field::Flag("UsingTrailder", &W::UsingTrailder),
    };
    fields.Read(j, w);
}

// Both conditions must hold. With nothing stored, GetInt gives 1, so InitLock alone decides; a
// stored 0 unlocks whatever InitLock says; and a weapon with InitLock false stays unlocked even
// after SetIsLock(true).
bool WeaponInfo::IsLock() const { return PrefStore::GetInt(StoreKeys::WeaponLockPrefix + ID, 1) == 1 && InitLock; }
void WeaponInfo::SetIsLock(bool locked) const { PrefStore::SetInt(StoreKeys::WeaponLockPrefix + ID, locked ? 1 : 0); }
bool WeaponInfo::IsCurrent() const {
    // An empty store reads as the default ID, so weapon "0" counts as equipped before any choice
    // has been saved.
    return PrefStore::GetString(StoreKeys::CurrentWeapon, WeaponManager::DEFAULT_WEAPON) == ID;
}
const std::string& WeaponInfo::GetSound() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string none;
    if (attackClips.empty()) return none;  // an authoring fault; stay silent rather than fail mid-strike
    // The empty list has to be ruled out first, as there would be no valid index to draw. The
    // returned reference points into attackClips and lasts only as long as that list is unchanged.
    return attackClips[static_cast<size_t>(Random::Range(0, static_cast<int>(attackClips.size())))];
}
