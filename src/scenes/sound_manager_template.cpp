// The sound manager as a template: its two sources and every clip it plays. The start-up loader
// makes the instance that lasts; a scene that places its own copy sees that copy remove itself.
#include "audio/sound_manager.h"
#include "platform/app/resources.h"
#include "platform/object/game_object.h"

namespace {
AudioClipPtr Sound(const std::string& name) { return AudioClip::Load("Sounds/" + name); }
AudioClipPtr Music(const std::string& name) { return AudioClip::Load("Music/" + name); }
// The variants of a list cue, authored as NAME1 … NAMEcount.
std::vector<AudioClipPtr> Variants(const std::string& name, int count) {
    // Missing numbers are skipped instead of leaving a null entry, so the list may be shorter than
    // count and its indices need not match the file numbers. With count 4 and no third clip, the
    // result holds three clips and number 4 sits at index 2.
    std::vector<AudioClipPtr> clips;
    for (int i = 1; i <= count; ++i)
        if (AudioClipPtr c = Sound(name + std::to_string(i))) clips.push_back(std::move(c));
    return clips;
}

// Every call loads the whole set through AudioClip::Load, and the pointers are then held by the
// new SoundManager. Fields filled by Sound or Music take the result untested, so unlike the lists
// they can hold null.
GameObject* BuildSoundManager(Transform* parent) {
    GameObject* go = GameObject::Create("SoundManager", parent);
    auto* effects = go->AddComponent<AudioSource>();
    auto* music = go->AddComponent<AudioSource>();
    // This flag is the only setting in which the two sources differ here.
    music->music = true;
    auto* sm = go->AddComponent<SoundManager>();
    sm->playOneShotAudio = effects;
    sm->backgroundAudio = music;
    // The count is an upper limit: a fifth clip on disk stays unused until the number here is
    // raised.
    sm->enemyDeadClips = Variants("enemyDeadClips", 4);
    sm->playerDeadClips = Variants("playerDeadClips", 2);
    sm->coinsPickup = Variants("coinsPickup", 3);
    sm->mainMenuBackgroundClip = Music("mainMenuBackgroundClip");
    sm->fightEnemiesBackgroundClip = Music("fightEnemiesBackgroundClip");
    sm->bossFightBackgroundClip = Music("bossFightBackgroundClip");
    sm->clickSound = Sound("clickSound");
    sm->bossDeadClips = Variants("bossDeadClips", 2);
    sm->Volume = 1;
    sm->winGame = Sound("winGame");
    sm->loseGame = Sound("loseGame");
    sm->boss01AttackClips = Variants("boss01AttackClips", 3);
    sm->boss02AttackClips = Variants("boss02AttackClips", 3);
    sm->boss01AttackSpecialClip = Sound("boss01AttackSpecialClip");
    sm->boss02AttackSpecialClip = Sound("boss02AttackSpecialClip");
    sm->readyGoClip = Sound("readyGoClip");
    sm->readyGoClip1 = Sound("readyGoClip1");
    sm->mainsploosh = Sound("mainsploosh");
    sm->boss01Appear = Sound("boss01Appear");
    sm->boss02Appear = Sound("boss02Appear");
    sm->boss2Hahah = Sound("boss2Hahah");
    sm->waveTapCorrect = Sound("waveTapCorrect");
    sm->waveTapFail = Sound("waveTapFail");
    sm->waveQuickly = Sound("waveQuickly");
    sm->wave1Good = Sound("wave1Good");
    sm->wave2Nice = Sound("wave2Nice");
    sm->wave3Impressive = Sound("wave3Impressive");
    sm->Wind = Sound("Wind");
    return go;
}

// Constructed during static initialisation, before any scene is built. The string is the key by
// which the template is looked up, so a change here must be made at the lookup too.
TemplateRegistrar soundManager("Managers/SoundManager", &BuildSoundManager);
}  // namespace
