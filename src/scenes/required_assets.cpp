// The asset folders the game is made of: without a record in any one of them it cannot be played,
// so the start fails naming them (see RequiredFolder).
#include "platform/app/resources.h"
#include "shop/skill_manager.h"
#include "shop/skin_manager.h"
#include "shop/weapon_manager.h"

namespace {
const RequiredFolder waves("Waves");
const RequiredFolder weapons(WeaponManager::RESOURCE_PATH);
const RequiredFolder skins(SkinManager::RESOURCE_PATH);
const RequiredFolder skills(SkillManager::RESOURCE_PATH);
const RequiredFolder skeletons("Skeletons");
const RequiredFolder sounds("Sounds");
const RequiredFolder music("Music");
const RequiredFolder boss("Boss");
}  // namespace
